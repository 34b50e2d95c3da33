#pragma once
#include <memory>
#include <string>

#include "platform/scene/behaviour.h"

namespace eg {

class Image;
class LoadOperation;
class Text;

// The loader template's behaviour: loads one named scene in the background and shows the
// progress as a filling bar and a percentage. Whoever clones the template sets sceneName in the
// same frame.
class SceneLoader : public Behaviour {
 public:
  std::string sceneName;
  Image* loadingImage = nullptr;
  Text* loadingText = nullptr;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  Routine LoadingScene();

  // The running load; null before the first frame or when it could not start.
  const std::shared_ptr<LoadOperation>& operation() const { return op_; }
  // Shows a progress value as reported by the loader (0 .. 0.9).
  void showProgress(float progress);

 private:
  std::shared_ptr<LoadOperation> op_;
  int shownPercent_ = -1;
};

}  // namespace eg
