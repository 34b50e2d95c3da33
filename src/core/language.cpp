#include "core/language.h"

#include "platform/loop.h"
#include "platform/prefs.h"

namespace eg {

bool isRussian(Game& game) { return game.prefs().getString("GameLanguage") == "Russian"; }

}  // namespace eg
