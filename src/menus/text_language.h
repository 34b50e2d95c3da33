#pragma once
#include <string>

#include "core/language.h"
#include "platform/scene/behaviour.h"

namespace eg {

// Gives a level label its wording in the player's language, chosen by the object's name, each
// time the label is switched on, so a label shown after a language switch speaks the new language.
class TextLanguage : public Behaviour {
 public:
  // The table row when the label's object has a name of its own (the HUD's game-over text).
  std::string row;

  void describe(Fields& f) override;
  void onActivate() override;
  // The string-table key for a label name, or null for a name outside the table.
  static const char* keyFor(const std::string& name);
};

}  // namespace eg
