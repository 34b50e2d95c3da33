// The sprite, animation-set and sound catalogues: the input is one file of each kind in a
// scratch asset folder; every problem is a listed error.
#include "fuzz_support.h"
#include "platform/assets/catalogues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace eg;
  const auto root = fuzz::scratch() / "assets";
  static const bool once = [&] {
    fuzz::writeFile(root / "sprites" / "a.svg",
                    "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4'/></svg>");
    return true;
  }();
  (void)once;
  const auto t = fuzz::text(data, size);
  fuzz::writeFile(root / "sprites" / "f.sprites.json", t);
  fuzz::writeFile(root / "anims" / "f.json", t);
  fuzz::writeFile(root / "sounds" / "f.json", t);
  LogCapture quiet;
  Assets assets(root);
  std::vector<std::string> errors;
  assets.checkCatalogues(errors);
  for (auto& [name, s] : assets.catalogues().sprites)
    if (!(s->size.x > 0 && s->size.x <= 100 && s->size.y > 0 && s->size.y <= 100)) std::abort();
  return 0;
}
