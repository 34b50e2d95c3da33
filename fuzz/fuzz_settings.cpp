// assets/settings.json: any bytes load as settings the loop can run, with every problem listed.
#include <cmath>

#include "fuzz_support.h"
#include "platform/services/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto file = eg::fuzz::writeFile(eg::fuzz::scratch() / "settings.json", eg::fuzz::text(data, size));
  std::vector<std::string> errors;
  eg::Settings s = eg::Settings::load(file, errors);
  if (!(s.physicsStep > 0) || !std::isfinite(s.physicsStep) || !std::isfinite(s.gravity)) std::abort();
  if (s.maxPhysicsStepsPerFrame < 1 || s.layers.empty() || s.layers.size() > 16) std::abort();
  return 0;
}
