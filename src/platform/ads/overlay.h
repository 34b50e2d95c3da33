#pragma once
// The full-screen rewarded "video" of the local advertising service, drawn with SDL primitives:
// a dark backdrop, a little animated scene, a countdown, a skip button and, in test mode, a label.
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace eg {

struct AdOverlayState {
  float elapsed = 0;      // seconds of the video played
  float duration = 5;     // its length
  bool testMode = true;
};

class AdOverlay {
 public:
  AdOverlay() = default;
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  void draw(SDL_Renderer* r, int width, int height, const AdOverlayState& state);

  enum class Hit { None, Skip, Video };
  // Screen fractions from the top-left corner.
  static Hit hitTest(float fx, float fy);

  // Frees the text textures (they belong to the renderer that drew them).
  void release();

 private:
  struct Label {
    std::string text;
    int pixelSize = 0;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  void drawLabel(Label& l, const std::string& text, int pixelSize, int cx, int cy, unsigned rgba);
  void drawVideo(int x, int y, int w, int h, float t);

  SDL_Renderer* owner_ = nullptr;
  Label testLabel_, countdown_, skip_, title_;
};

}  // namespace eg
