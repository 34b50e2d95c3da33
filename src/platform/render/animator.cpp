// Animator: plays the clip of its "State" from an animation set; the AnimationSystem advances
// every active animator once per frame.
#include <cmath>
#include <cstring>

#include "platform/render/anim.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg {

namespace {
uint32_t g_animators = 0;   // ids for the parts' claims (0 is nobody's)
}

struct Animator::Impl {
  SpriteRenderer* renderer = nullptr;
  const AnimSet* resolvedFor = nullptr;
  // Part objects per clip (in the set's order), resolved once per set.
  std::vector<std::vector<GameObject*>> parts;
  const AnimClip* clip = nullptr;
  const std::vector<GameObject*>* clipParts = nullptr;
  uint32_t id = 0;
  // The clip's single-key tracks hold their parts in their one pose as of this pose epoch.
  bool stillPosed = false;
  uint32_t stillEpoch = 0;
};

void Animator::describe(Fields& f) { f("animSet", animSet)("speed", speed); }

void Animator::onCreate() {
  impl_ = std::make_shared<Impl>();
  if (++g_animators == GameObject::kManyPosers) g_animators = 1;
  impl_->id = g_animators;
  impl_->renderer = object().getComponent<SpriteRenderer>();
  pickClip();
}

void Animator::onActivate() {
  if (!impl_) onCreate();
  game().animation().add(*this);
}
void Animator::onDeactivate() { game().animation().remove(*this); }
void Animator::onDestroy() { game().animation().remove(*this); }

static bool isState(const char* parameter) { return parameter && std::strcmp(parameter, "State") == 0; }

void Animator::setInteger(const char* parameter, int value) {
  if (!isState(parameter)) {
    logWarning(std::string("Animator on \"") + object().name() + "\": no parameter \"" + (parameter ? parameter : "") + "\"");
    return;
  }
  if (value == state_) return;
  state_ = value;
  clipTime_ = 0;
  pickClip();
}

int Animator::getInteger(const char* parameter) const { return isState(parameter) ? state_ : 0; }

void Animator::setAnimSet(const AnimSet* set) {
  animSet = set;
  clipTime_ = 0;
  pickClip();
}

void Animator::pickClip() {
  if (!impl_) return;
  Impl& m = *impl_;
  if (m.resolvedFor != animSet) {
    m.resolvedFor = animSet;
    m.parts.clear();
    if (animSet)
      for (auto& [state, clip] : animSet->clips) {
        auto& list = m.parts.emplace_back();
        for (auto& t : clip.tracks) {
          GameObject* p = object().findPath(t.part);
          if (!p)
            logWarning("Animator on \"" + object().name() + "\": set \"" + animSet->name + "\" moves a missing part \"" + t.part + "\"");
          else
            p->claimPose(m.id);
          list.push_back(p);
        }
      }
  }
  m.clip = nullptr;
  m.clipParts = nullptr;
  m.stillPosed = false;
  if (!animSet) return;
  size_t i = 0;
  for (auto& [state, clip] : animSet->clips) {
    if (state == state_) { m.clip = &clip; m.clipParts = &m.parts[i]; break; }
    ++i;
  }
}

void Animator::advance(float dt) {
  if (!impl_) return;
  // A set swapped by writing the field directly is picked up here.
  if (impl_->resolvedFor != animSet) { clipTime_ = 0; pickClip(); }
  if (!impl_->clip) return;
  clipTime_ += dt * speed;
  const AnimClip& c = *impl_->clip;
  if (!c.frames.empty() && impl_->renderer) {
    long n = long(c.frames.size());
    long i = long(std::floor(std::max(0.0f, clipTime_) * c.frameRate));
    i = c.loop ? i % n : std::min(i, n - 1);
    impl_->renderer->sprite = c.frames[size_t(i)];
  }
  if (c.tracks.empty()) return;
  float t = clipTime_;
  if (c.loop && c.length > 0) {
    t = std::fmod(t, c.length);
    if (t < 0) t += c.length;
  } else {
    t = std::min(t, c.length);
  }
  Impl& m = *impl_;
  const auto& parts = *m.clipParts;
  // A single-key track poses its part once; after that only a write by someone else (which
  // moves the epoch on) can take the part out of that pose, so a crowd standing still costs no
  // look at its parts.
  const uint32_t epoch = GameObject::poseEpoch();
  const bool stillInPlace = m.stillPosed && m.stillEpoch == epoch;
  for (size_t k = 0; k < c.tracks.size(); ++k) {
    const AnimTrack& tr = c.tracks[k];
    if (stillInPlace && tr.keys.size() == 1) continue;
    GameObject* p = parts[k];
    if (!p) continue;
    AnimKey pose = sampleTrack(tr, t);
    // A part already in its pose is left alone: writing it would mark it and its children moved.
    if (tr.hasPosition && Vec2(p->localPosition().x, p->localPosition().y) != pose.position)
      p->poseLocalPosition({pose.position, p->localPosition().z}, m.id);
    if (tr.hasAngle && p->localAngle() != pose.angle) p->poseLocalAngle(pose.angle, m.id);
    if (tr.hasScale && p->localScale() != pose.scale) p->poseLocalScale(pose.scale, m.id);
  }
  m.stillPosed = true;
  m.stillEpoch = epoch;
}

void AnimationSystem::add(Animator& a) {
  if (a.systemIndex_ >= 0) return;
  a.systemIndex_ = int(active_.size());
  active_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) {
  if (a.systemIndex_ < 0) return;
  size_t i = size_t(a.systemIndex_);
  active_[i] = active_.back();
  active_[i]->systemIndex_ = int(i);
  active_.pop_back();
  a.systemIndex_ = -1;
}

void AnimationSystem::update(float scaledFrameTime) {
  for (size_t i = 0; i < active_.size(); ++i) {
    Animator* a = active_[i];
    if (!a->object().isDestroying()) a->advance(scaledFrameTime);
  }
}

}  // namespace eg
