#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"

namespace eg {

// An alien printer: every 4 to 10 s it prints a foot soldier over three strokes of its head,
// faint at the first, thicker at the second, alive at the third. Its soldiers pay their death
// into the final level.
class Printer : public Behaviour {
 public:
  static constexpr uint8_t kDeathMode = 4;   // its soldiers', as the final level's payments read it

  int8_t side = -1;
  GameObject* printHead = nullptr;
  Template alienPrefab;
  Template alienWithBigGunPrefab;
  bool isOn = false;
  bool power = true;
  Handle spawned;
  bool printHeadDirectionUp = true;
  uint8_t counter = 0;
  bool isSet = false;
  float powerTimer = 0;
  float copyRate = 2;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;

  void MovePrintHead();
  void Print();

 private:
  void tint(Color c);
};

}  // namespace eg
