/*
 * Joins the version literals at compile time and appends the commit only when EG_COMMIT is
 * non-empty.
 */
#include "app/version.h"

#include "build_version.h"

namespace eg {

std::string versionText() {
  std::string text = "earthguard " EG_VERSION;
  if (*EG_COMMIT) text += " (commit " EG_COMMIT ")";
  return text;
}

}  // namespace eg
