// The command line: NUL-separated arguments parse to options or to one reason.
#include <vector>

#include "app/options.h"
#include "fuzz_support.h"

// Puts a fixed program name before the split words, as argv[0], then aborts if the parser's result
// and its error text disagree.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string all(eg::fuzz::text(data, size));
  std::vector<std::string> words{"earthguard"};
  size_t start = 0;
  // Running one past the end pushes the last word too, so empty text still gives one empty
  // argument.
  for (size_t i = 0; i <= all.size(); ++i)
    if (i == all.size() || all[i] == '\0') {
      words.push_back(all.substr(start, i - start));
      start = i + 1;
    }
  std::vector<const char*> argv;
  for (auto& w : words) argv.push_back(w.c_str());
  eg::Options o;
  std::string error;
  const bool ok = eg::parseOptions(int(argv.size()), argv.data(), o, error);
  if (ok == !error.empty()) std::abort();
  if (ok && (o.config.width > 8192 || o.config.height > 8192)) std::abort();
  return 0;
}
