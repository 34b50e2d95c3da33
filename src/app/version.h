#pragma once
// The game's version as --version prints it: the release number and, when built from a git
// checkout, the commit ("1.0.0 (commit 0123456789ab)").
#include <string>

namespace eg {

// Defined by the game binary alone (its build looks up the commit).
std::string versionText();

}  // namespace eg
