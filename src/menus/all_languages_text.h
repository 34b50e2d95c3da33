#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace eg {

// A UI text that speaks every language at once: the key's text from each string table, joined
// by a separator (the language window's prompt, read before anyone has chosen).
class AllLanguagesText : public Behaviour {
 public:
  std::string key;
  std::string separator = "  ·  ";
  void describe(Fields& f) override;
  void onActivate() override;
  // The joined text, for the text and for the asset checker.
  static std::string joined(const class StringTables& tables, const std::string& key, const std::string& separator);
};

}  // namespace eg
