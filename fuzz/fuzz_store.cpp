// The preference store's file: any bytes open as the values they hold or as a corrupt store that
// is moved aside; a save afterwards always works and reloads the same.
#include "fuzz_support.h"
#include "platform/store/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace eg;
  const auto dir = fuzz::scratch() / "store";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  fuzz::writeFile(dir / "prefs.json", fuzz::text(data, size));
  LogCapture quiet;
  Prefs prefs(dir);
  auto before = prefs.values();
  if (!prefs.setInt("FuzzProbe", 1)) std::abort();
  Prefs reopened(dir);
  before["FuzzProbe"] = 1;
  if (reopened.values() != before) std::abort();
  return 0;
}
