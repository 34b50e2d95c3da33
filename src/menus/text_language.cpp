/*
 * Finds a label's string-table key by name in a fixed table and, on activation, puts the localised
 * wording into the object's Text component. Without that component, or with a name outside the
 * table, nothing is changed.
 */
#include "menus/text_language.h"

#include <string_view>

#include "core/names.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
struct Label { std::string_view name; const char* key; };
constexpr Label kLabels[] = {
    {"EnemyInformation", text::AlienForces},
    {"EnemyInformationAnotherPlanet", text::AlienForces},
    {"EnemyInformationInSpace", text::AlienFleet},
    {"EnemyInformationAsteroids", text::AsteroidBelt},
    {"WinText", text::LevelCompleted},
    {"WinTextAsteroids", text::AsteroidBeltPassed},
    {"GameOver", text::GameOver},
};
}  // namespace

const char* TextLanguage::keyFor(const std::string& name) {
  for (auto& l : kLabels)
    if (l.name == name) return l.key;
  return nullptr;
}

void TextLanguage::describe(Fields& f) { f("row", row); }

void TextLanguage::onActivate() {
  auto* t = object().getComponent<Text>();
  if (!t) return;
  // A non-empty row takes the place of the object's name in the lookup.
  if (const char* key = keyFor(row.empty() ? object().name() : row)) t->setText(localText(game(), key));
}

}  // namespace eg
