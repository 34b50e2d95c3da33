#include "menus/change_properties_language.h"

#include <string_view>

#include "menus/text_language.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
struct Label { std::string_view name; const char* english; const char* russian; };
constexpr Label kLabels[] = {
    {"Health", "Health", "Здоровье"},
    {"Shooting Rate", "Shooting Rate", "Скорость стрельбы"},
    {"Damage", "Damage", "Урон"},
};
}  // namespace

void ChangePropertiesLanguage::onActivate() {
  auto* text = object().getComponent<Text>();
  if (!text) return;
  bool russian = isRussian(game());
  for (auto& l : kLabels)
    if (l.name == object().name()) text->setText(russian ? l.russian : l.english);
}

}  // namespace eg
