#include "menus/simple_translator.h"

#include "menus/text_language.h"
#include "platform/render/ui.h"

namespace eg {

void SimpleTranslator::describe(Fields& f) {
  f("russianText", russianText).required();
  f("englishText", englishText).required();
}

void SimpleTranslator::onActivate() {
  if (auto* text = object().getComponent<Text>()) text->setText(isRussian(game()) ? russianText : englishText);
}

}  // namespace eg
