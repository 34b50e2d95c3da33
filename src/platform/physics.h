#pragma once
// 2D physics on Box2D: rigid bodies, colliders, layers, contact/overlap events and queries.
// One world unit is one Box2D metre. Events reach behaviours after each step; Box2D is never
// changed while its world is locked (requests made in callbacks are applied after the step).
#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace eg {

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody : public Component {
 public:
  // Scene data.
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeX = false, freezeY = false, freezeRotation = false;
  bool simulated = true;
  bool continuous = false;   // fast movers (bullets)
  void describe(Fields& f) override;

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;          // degrees per second
  void setAngularVelocity(float degPerSecond);
  void addForce(Vec2 f);
  void addImpulse(Vec2 impulse);
  void addTorque(float torque);
  // Target for the next physics step; the last request in a step wins, and reading the
  // position during that step still gives the old one. Works for kinematic bodies.
  void movePosition(Vec2 target);
  void moveRotation(float deg);
  Vec2 position() const;
  BodyType type() const { return bodyType; }
  void setType(BodyType t);
  void setGravityScale(float g);
  void setLinearDrag(float d);
  void setConstraints(bool freezeX, bool freezeY, bool freezeRotation);
  void clearConstraints() { setConstraints(false, false, false); }
  void setSimulated(bool on);
  bool isSimulated() const { return simulated; }

  struct Impl;
  Impl* impl() const { return impl_.get(); }
  Rigidbody();
  ~Rigidbody() override;
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  std::unique_ptr<Impl> impl_;
};

class Collider : public Component {
 public:
  Vec2 offset;
  bool isTrigger = false;
  bool enabled = true;
  float friction = 0.4f;
  float bounciness = 0;
  void describe(Fields& f) override;

  void setEnabled(bool on);
  bool isEnabled() const { return enabled; }
  void setTrigger(bool on);
  Rigidbody* attachedRigidbody() const;

  struct Impl;
  Impl* impl() const { return impl_.get(); }
  Collider();
  ~Collider() override;
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 protected:
  std::unique_ptr<Impl> impl_;
};

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  void describe(Fields& f) override;
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  void describe(Fields& f) override;
};

// Box2D has no capsule: two circles and a box on one body.
class CapsuleCollider : public Collider {
 public:
  Vec2 size{1, 2};
  bool horizontal = false;
  void describe(Fields& f) override;
};

// Up to 8 vertices, counter-clockwise, as a flat list x0, y0, x1, y1, ...
class PolygonCollider : public Collider {
 public:
  std::vector<float> points;
  void describe(Fields& f) override;
};

class PhysicsWorld {
 public:
  PhysicsWorld(Game& game, Scene& scene);
  ~PhysicsWorld();

  // One fixed step: move-to-position targets, the Box2D step, then begin/continue/end events.
  void step(float dt);

  // Queries against layer masks; triggers count, disabled colliders do not.
  bool overlapCircle(Vec2 center, float radius, LayerMask mask) const;
  void overlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out) const;
  Collider* overlapPoint(Vec2 point, LayerMask mask) const;   // topmost by drawing order first
  void overlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider*>& out) const;

  void setGravity(Vec2 g);
  Vec2 gravity() const;
  bool isLocked() const;   // inside a step or a callback

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eg
