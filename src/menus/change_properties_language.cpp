/*
 * Translates a shop label chosen by its object's name: onActivate() gets the string-table key from
 * keyFor() and writes the player's wording.
 */
#include "menus/change_properties_language.h"

#include <string_view>

#include "core/language.h"
#include "core/names.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
struct Label { std::string_view name; const char* key; };
constexpr Label kLabels[] = {
    {"Health", text::Health},
    {"Shooting Rate", text::ShootingRate},
    {"Damage", text::Damage},
};
}  // namespace

const char* ChangePropertiesLanguage::keyFor(const std::string& name) {
  for (auto& l : kLabels)
    if (l.name == name) return l.key;
  return nullptr;
}

void ChangePropertiesLanguage::onActivate() {
  auto* t = object().getComponent<Text>();
  if (!t) return;
  // The name must match a table entry exactly, case included; otherwise the label keeps its
  // present text.
  if (const char* key = keyFor(object().name())) t->setText(localText(game(), key));
}

}  // namespace eg
