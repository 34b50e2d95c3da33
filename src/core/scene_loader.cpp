/*
 * Starts a background load on its first frame and follows it from a coroutine that updates the bar
 * and the percentage once a frame until the load is done or fails.
 */
#include "core/scene_loader.h"

#include <cmath>

#include "platform/scene/loading.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/render/ui.h"

namespace eg {

void SceneLoader::describe(Fields& f) {
  f("sceneName", sceneName)("loadingImage", loadingImage).required();
  f("loadingText", loadingText).required();
}

// Waiting for the first frame gives whoever cloned the template time to set sceneName.
void SceneLoader::onFirstFrame() { start("LoadingScene", LoadingScene()); }

Routine SceneLoader::LoadingScene() {
  if (sceneName.empty()) {
    logError("SceneLoader on \"" + object().name() + "\": no sceneName to load");
    co_return;
  }
  op_ = game().loading().loadAsync(sceneName);
  if (!op_) {
    logError("SceneLoader: loading \"" + sceneName + "\" could not start");
    co_return;
  }
  // Frames, not game time: the loader also runs while the game is paused.
  while (!op_->done()) {
    // A failed load ends the routine here, since waiting for done() alone might never finish.
    if (op_->failed()) {
      logError("SceneLoader: scene \"" + sceneName + "\" failed to load");
      co_return;
    }
    showProgress(op_->progress());
    co_await nextFrame();
  }
}

void SceneLoader::showProgress(float progress) {
  // The loader reports up to 0.9, so 0.45 shows as 50% and 0.9 as 100%.
  const float p = std::clamp(progress / 0.9f, 0.0f, 1.0f);
  if (loadingImage) loadingImage->fillAmount = p;
  const int percent = int(std::lround(p * 100));
  // The text is rebuilt only when the whole percent changes. The initial -1 lets 0% through.
  if (loadingText && percent != shownPercent_) {
    shownPercent_ = percent;
    loadingText->setText(std::to_string(percent) + "%");
  }
}

}  // namespace eg
