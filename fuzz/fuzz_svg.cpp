// SVG rasterising as a sprite is: any bytes, at a small size, give a surface or null.
#include <SDL_image.h>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (!rw) return 0;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 48, 32);
  SDL_RWclose(rw);
  if (s) SDL_FreeSurface(s);
  return 0;
}
