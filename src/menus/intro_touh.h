#pragma once
// The intro's page arrows.
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class IntroController;

class IntroTouh : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onFirstFrame() override;
  void onTap() override;

  AudioSource* touch = nullptr;

 private:
  IntroController* intro_ = nullptr;
  int8_t step_ = 0;   // +1 right arrow, -1 left arrow, 0 any other name
};

}  // namespace eg
