/*
 * Builds one block per action id, in the listed order, and writes it to the Text on the same
 * object. An unknown id is logged and skipped.
 */
#include "menus/bound_keys_text.h"

#include "core/key_bindings.h"
#include "core/language.h"
#include "platform/base/log.h"
#include "platform/render/ui.h"
#include "platform/services/loop.h"

namespace eg {

void BoundKeysText::describe(Fields& f) {
  f("actions", actions).required();
  f("names", names)("separator", separator);
}

std::string BoundKeysText::text() {
  std::string out;
  for (const std::string& id : actions) {
    const GameAction* a = findAction(id);
    if (!a) {
      logWarning("BoundKeysText on \"" + object().name() + "\": no action \"" + id + "\"");
      continue;
    }
    // With names on, a blank line parts the blocks, as each has two lines; without names each
    // action is one line and a single break is enough.
    if (!out.empty()) out += names ? "\n\n" : "\n";
    if (names) out += actionName(game(), *a) + "\n";
    out += keysText(game(), *a) + separator + padText(game(), *a);
  }
  return out;
}

void BoundKeysText::onActivate() {
  if (auto* t = object().getComponent<Text>()) t->setText(text());
}

}  // namespace eg
