#include "core/language.h"

#include "core/names.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"

namespace eg {

bool isRussian(Game& game) { return game.prefs().getString(key::GameLanguage) == value::Russian; }

}  // namespace eg
