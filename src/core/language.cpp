/*
 * Reads the preference on each call, so a change applies immediately.
 */
#include "core/language.h"

#include "core/names.h"
#include "platform/loop.h"
#include "platform/prefs.h"

namespace eg {

bool isRussian(Game& game) { return game.prefs().getString(key::GameLanguage) == value::Russian; }

}  // namespace eg
