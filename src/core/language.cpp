/*
 * Finds texts and sprite variants through the language name in the preferences. The name is read
 * anew on each lookup, so a change shows the next time a text is set, not in texts already on
 * screen.
 */
#include "core/language.h"

#include "core/names.h"
#include "platform/assets/assets.h"
#include "platform/assets/strings.h"
#include "platform/render/render.h"
#include "platform/services/app.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"

namespace eg {

namespace {
std::string chosenLanguage(Game& game) { return game.prefs().getString(key::GameLanguage); }
}  // namespace

std::string firstStartLanguage(Game& game) {
  const StringTables& all = game.assets().strings();
  if (const StringTable* t = all.forLocales(game.app().preferredLocales())) return t->language;
  // Without a fallback table there is still a name to store.
  return all.fallback() ? all.fallback()->language : std::string(value::English);
}

const StringTable* playersTable(Game& game) { return game.assets().strings().tableOrFallback(chosenLanguage(game)); }

std::string localText(Game& game, std::string_view key) {
  const StringTables& all = game.assets().strings();
  const StringTable* t = all.tableOrFallback(chosenLanguage(game));
  const std::string* s = t ? t->find(key) : nullptr;
  // A table may lack single keys, so the fallback is asked per key as well as per language.
  if (!s && all.fallback()) s = all.fallback()->find(key);
  return s ? *s : std::string(key);
}

std::string localText(Game& game, std::string_view key, std::string_view value) { return fillText(localText(game, key), value); }

const std::string* textInChosenLanguage(Game& game, std::string_view key) {
  // Uses table, not tableOrFallback: an unknown language gives null, and so does a key its table
  // lacks.
  const StringTable* t = game.assets().strings().table(chosenLanguage(game));
  return t ? t->find(key) : nullptr;
}

const Sprite* inPlayersLanguage(Game& game, const Sprite* sprite) {
  if (!sprite || sprite->variants.empty()) return sprite;
  const StringTable* t = playersTable(game);
  return t ? sprite->inLanguage(t->language) : sprite;
}

}  // namespace eg
