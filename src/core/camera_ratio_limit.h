#pragma once
#include "platform/scene/behaviour.h"
#include "platform/render/camera.h"

namespace eg {

// Keeps the picture inside the screen's safe area and at most 16:9, centred with bars at the
// sides on wider screens. Refits whenever the screen or its safe area changes size (a resized
// window).
class CameraAspectRatio : public Behaviour {
 public:
  // Narrower screens show the whole 16:9 width and more above and below it, instead of less at
  // the sides: for scenes laid out edge to edge at 16:9 (the menu), which would otherwise lose
  // their side buttons.
  bool wholePicture = false;

  void describe(Fields& f) override;
  void onCreate() override;
  void everyFrame() override;

  // The viewport for a screen of that size with that safe area (pixels, origin top-left).
  static Rect viewportFor(float screenW, float screenH, Rect safe);
  // The camera's half-height there, from the scene's own (the 16:9 one).
  static float halfHeightFor(Rect safe, float halfHeight, bool wholePicture);

 private:
  void fit();
  Camera* cam_ = nullptr;
  float halfHeight_ = 5;
  Rect fittedSafe_{0, 0, 0, 0};
  int fittedW_ = 0, fittedH_ = 0;
};

}  // namespace eg
