// Input scripts: any text parses to events or to errors with line numbers.
#include "app/input_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eg::InputScript script;
  std::vector<std::string> errors;
  const bool ok = eg::parseScript(eg::fuzz::text(data, size), "fuzz.txt", script, errors);
  if (ok != errors.empty()) std::abort();
  (void)script.highestFinger();
  return 0;
}
