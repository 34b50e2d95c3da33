#pragma once
// 2D physics on Box2D: rigid bodies, colliders, layers, contact/overlap events and queries.
// One world unit is one Box2D metre. Events reach behaviours after each step; Box2D is never
// changed while its world is locked (requests made in callbacks are applied after the step).
//
// Bodies and objects: after each step a body's pose is written back to its object (world x, y
// and angle; z is kept). When game code moves an object, its body is teleported before the next
// step (and before a query). A collider whose object has no Rigidbody rides on the nearest
// ancestor's body at its relative pose; with no Rigidbody anywhere above it, it gets a static
// body that follows its object. World scale scales the shapes. Layers are the objects' layers
// with the collision matrix of the settings (layers 16 and up collide with nothing).
//
// Events, per pair of colliders, after each step: begin in the step the pair starts touching,
// continue in every later step while it touches, end in the step after it stops (also when a
// collider is disabled or its object deactivated). Triggers give overlap events, solid pairs
// contact events. Both sides get them: every enabled behaviour on the collider's object and, when
// the collider rides on an ancestor's body, also on the rigidbody's object; `other` is the other
// collider's object. An object that is deactivated or destroyed gets no further events; a
// destroyed collider ends its pairs silently. Kinematic bodies whose colliders are all triggers
// also overlap static and kinematic colliders (Box2D itself only reports pairs with a dynamic body).
#include <memory>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/base/math.h"
#include "platform/scene/scene.h"

namespace eg {

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody : public Component {
 public:
  // Scene data; changed at run time through the setters below.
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
  // position during that step still gives the old one. Works for kinematic bodies. The body gets
  // the velocity that arrives in one step (a teleport beyond 2 units), then its own back.
  void movePosition(Vec2 target);
  void moveRotation(float deg);
  Vec2 position() const;
  BodyType type() const { return bodyType; }
  void setType(BodyType t);
  void setGravityScale(float g);
  void setLinearDrag(float d);
  // Frozen axes: that velocity is zeroed and the coordinate restored after every step.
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
  // After changing offset, size, radius or points at run time (touching pairs go on touching).
  void updateShape();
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
  // The out lists are cleared first. Point queries put the topmost first: higher SpriteRenderer
  // order of the collider's object (objects without one are below all), then later creation.
  Collider* overlapPoint(Vec2 point, LayerMask mask) const;   // topmost by drawing order first
  void overlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider*>& out) const;
  // Only colliders whose object's world z lies in [minDepth, maxDepth] (the camera's clip range).
  Collider* overlapPoint(Vec2 point, LayerMask mask, float minDepth, float maxDepth) const;
  void overlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider*>& out, float minDepth,
                       float maxDepth) const;

  void setGravity(Vec2 g);
  Vec2 gravity() const;
  bool isLocked() const;   // inside a step or a callback

  // --- used by the engine ---
  void noteMoved(GameObject& o);    // game code moved an object with colliders or a rigidbody
  void forgetMoved(GameObject& o);  // its physics parts are going
  void noteLayerChanged();          // an object with colliders went to another layer

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eg
