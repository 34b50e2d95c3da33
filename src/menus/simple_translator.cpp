/*
 * Sets the object's Text on activation, taking the wording for key from the named language's table
 * and falling back to localText when no language is set or the table or entry is absent.
 */
#include "menus/simple_translator.h"

#include "core/language.h"
#include "platform/assets/assets.h"
#include "platform/assets/strings.h"
#include "platform/render/ui.h"
#include "platform/services/loop.h"

namespace eg {

void SimpleTranslator::describe(Fields& f) {
  f("key", key).required();
  f("value", value)("language", language);
}

void SimpleTranslator::onActivate() {
  auto* t = object().getComponent<Text>();
  if (!t) return;
  const std::string* own = nullptr;
  if (!language.empty())
    if (const StringTable* table = game().assets().strings().table(language)) own = table->find(key);
  t->setText(fillText(own ? *own : localText(game(), key), value));
}

}  // namespace eg
