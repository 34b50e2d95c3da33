/*
 * Rebuilds the text at each activation: joined() walks the string tables in their own order, and
 * the result goes to the Text on the same object, if it has one.
 */
#include "menus/all_languages_text.h"

#include <algorithm>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/assets/strings.h"
#include "platform/render/ui.h"
#include "platform/services/loop.h"

namespace eg {

void AllLanguagesText::describe(Fields& f) {
  f("key", key).required();
  f("separator", separator);
}

std::string AllLanguagesText::joined(const StringTables& tables, const std::string& key, const std::string& separator) {
  std::string out;
  std::vector<const std::string*> said;
  for (const StringTable& t : tables.tables()) {
    const std::string* s = t.find(key);
    // Wordings are compared by content, so tables saying "OK", "OK", "Da" give "OK" and "Da" once
    // each; a table without the key adds no separator either.
    if (!s || std::any_of(said.begin(), said.end(), [&](const std::string* o) { return *o == *s; })) continue;
    if (!said.empty()) out += separator;
    out += *s;
    said.push_back(s);
  }
  return out;
}

void AllLanguagesText::onActivate() {
  if (auto* t = object().getComponent<Text>()) t->setText(joined(game().assets().strings(), key, separator));
}

}  // namespace eg
