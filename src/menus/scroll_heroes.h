#pragma once
// Drags the shop's strip of heroes sideways and springs it back into its resting range.
#include "platform/scene/behaviour.h"

namespace eg {

class ScrollHeroes : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onPress() override;
  void onDrag(Vec2 screen) override;
  void everyFrame() override;

  GameObject* products = nullptr;
  // The cues that more heroes wait beyond the window's left and right edges (optional).
  GameObject* moreLeft = nullptr;
  GameObject* moreRight = nullptr;
  Vec3 offset;

  // The strip rests anywhere between these x; beyond them it springs back at this speed.
  static constexpr float kLeftmost = -43;
  static constexpr float kRightmost = 0;
  static constexpr float kSpringSpeed = 30;
  // How far from an end of its range the strip shows the cue for that side (units).
  static constexpr float kCueMargin = 0.5f;

 private:
  Vec3 touchPoint(Vec2 screen) const;
  void showCues(float x);
};

}  // namespace eg
