#include "menus/text_language.h"

#include <string_view>

#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
struct Label { std::string_view name; const char* english; const char* russian; };
constexpr Label kLabels[] = {
    {"EnemyInformation", "ALIEN FORCES", "ИНОПЛАНЕТЯНЕ"},
    {"EnemyInformationAnotherPlanet", "ALIEN FORCES", "ИНОПЛАНЕТЯНЕ"},
    {"EnemyInformationInSpace", "ALIEN FLEET", "ИНОПЛАНЕТНЫЙ ФЛОТ"},
    {"EnemyInformationAsteroids", "ASTEROID BELT", "ПОЯС АСТЕРОИДОВ"},
    {"WinText", "LEVEL COMPLETED!", "УРОВЕНЬ ПРОЙДЕН!"},
    {"WinTextAsteroids", "ASTEROID BELT PASSED!", "ПОЯС АСТЕРОИДОВ ПРОЙДЕН!"},
    {"GameOver", "GAME OVER!", "ИГРА ПРОИГРАНА!"},
};
}  // namespace


const char* TextLanguage::wording(const std::string& name, bool russian) {
  for (auto& l : kLabels)
    if (l.name == name) return russian ? l.russian : l.english;
  return nullptr;
}

void TextLanguage::describe(Fields& f) { f("row", row); }

void TextLanguage::onActivate() {
  auto* text = object().getComponent<Text>();
  if (!text) return;
  if (const char* w = wording(row.empty() ? object().name() : row, isRussian(game()))) text->setText(w);
}

}  // namespace eg
