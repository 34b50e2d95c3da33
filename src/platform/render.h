#pragma once
// Sprites from SVG, sprite and line renderers, animation sets and the renderer.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace eg {

class Scene;
class Game;

// A sprite asset: an SVG (or part of one) with its size in world units, pivot and optional caption.
// Rasterised once per pixel density by the renderer and cached across scenes.
class Sprite {
 public:
  std::string name;
  std::filesystem::path svg;
  Vec2 size{1, 1};            // world units
  Vec2 pivot{0.5f, 0.5f};     // 0..1 from bottom-left
  std::string caption;        // drawn over the SVG in the game font
  float captionSize = 0.4f;   // world units (text height)
  Color captionColor{1, 1, 1, 1};
  mutable void* cache = nullptr;   // renderer's texture
};

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color{1, 1, 1, 1};   // components above 1 saturate
  bool flipX = false;
  int order = 0;             // drawing order; higher is drawn later
  bool visible = true;
  void describe(Fields& f) override;
};

class LineRenderer : public Component {
 public:
  Vec3 start, end;
  bool worldSpace = true;    // else relative to the object
  float width = 0.05f;
  Color color{1, 1, 1, 1};
  int order = 0;
  bool visible = true;
  void describe(Fields& f) override;
};

// An animation set maps each "State" value to a clip: sprite frames for the object's own
// renderer and keyed position/angle/scale of named child parts, looped at a rate.
class AnimSet;

class Animator : public Component {
 public:
  const AnimSet* animSet = nullptr;
  float speed = 1;
  void describe(Fields& f) override;
  void setInteger(const char* parameter, int value);   // the design uses "State"
  int getInteger(const char* parameter) const;
  void setAnimSet(const AnimSet* set);
  int state() const { return state_; }
  void onActivate() override;
  void onDeactivate() override;

  struct Impl;
 private:
  int state_ = 0;
  float clipTime_ = 0;
  std::shared_ptr<Impl> impl_;
};

class Renderer {
 public:
  // headless: offscreen software renderer; otherwise a resizable window.
  Renderer(Game& game, bool headless);
  ~Renderer();
  void render(Scene& scene);
  bool saveScreenshot(const std::filesystem::path& file);   // last rendered frame as PNG
  void handleWindowEvent(const void* sdlEvent);
  void toggleFullscreen();
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eg
