// SVG rasterising as a sprite is: any bytes, through the game's own path (gradient stops
// rewritten, then SDL_image's nanosvg, which the fuzz build compiles with the instrumentation
// so the fuzzer sees into it), at a small size give a surface or null.
#include <SDL.h>

#include "fuzz_support.h"
#include "platform/render/render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file = eg::fuzz::scratch() / "sprite.svg";
  eg::fuzz::writeFile(file, eg::fuzz::text(data, size));
  eg::Sprite sprite;
  sprite.name = "fuzzed";
  sprite.svg = file;
  sprite.size = {0.5f, 0.33f};   // 48 x 32 pixels at 96 a unit
  if (SDL_Surface* s = eg::Renderer::rasterise(sprite, 96)) SDL_FreeSurface(s);
  return 0;
}
