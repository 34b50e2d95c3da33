#pragma once
// The landing gear both ships carry: a gondola and a support that slide out below the hull, and a
// door that swings down to let the crew out and back up before take-off. Positions are the parts'
// own, in metres below the hull; angles are about the screen normal, 0 <= z < 360.

namespace eg {

class GameObject;

struct LandingGear {
  static constexpr float kGearSpeed = 0.8f;     // m/s, both parts, down and up
  static constexpr float kGondolaDown = -4;     // m
  static constexpr float kSupportDown = -3.6f;  // m
  static constexpr float kGondolaUp = -2;       // m
  static constexpr float kSupportUp = -1.3f;    // m
  static constexpr float kDoorSpeed = 50;       // degrees/s
  // The door swings down (clockwise) from shut until it rests just below kDoorOpen.
  static constexpr float kDoorOpen = 243;       // degrees
  static constexpr float kDoorShutBelow = 5;    // degrees: under this it still counts as shut
  // Swinging up, it stops just past kDoorClosing, at kDoorClosed or a little over.
  static constexpr float kDoorClosing = 240;    // degrees
  static constexpr float kDoorClosed = 1;       // degrees

  GameObject* gondola = nullptr;
  GameObject* support = nullptr;
  GameObject* door = nullptr;

  // A frame's worth of lowering; true once the support is down (it moved no more).
  bool lower(float dt);
  void raise(float dt);
  // A frame's worth of opening; true once the door rests open (it turned no more).
  bool openDoor(float dt);
  void closeDoor(float dt);
  float doorAngle() const;
};

}  // namespace eg
