#pragma once
// Loads and shows the rewarded video of one scene and applies its reward: the doubled coins of
// a level's end, or a hero bought in the shop. Lives on the main camera of the menu and of every
// level.
#include <string>

#include "platform/ads/ads.h"
#include "platform/scene/behaviour.h"

namespace eg {

class Text;

class ShowAd : public Behaviour, public AdsLoadListener, public AdsShowListener {
 public:
  void describe(Fields& f) override;
  void onFirstFrame() override;
  void onDestroy() override;

  void LoadAd();
  void ShowLoadedAd();
  // Back to the menu through the loader, with time running again.
  void LoadMenu();
  Routine LoadWithDelay();
  // In a level a failed load is tried again later instead of ending the level.
  Routine RetryLoad();

  void onAdLoaded(const std::string& adUnitId) override;
  void onAdFailedToLoad(const std::string& adUnitId, AdsLoadError error, const std::string& message) override;
  void onShowFailure(const std::string& adUnitId, AdsShowError error, const std::string& message) override;
  void onShowComplete(const std::string& adUnitId, AdsCompletion state) override;

  std::string adId = "rewardedVideo";
  bool adLoaded = false;
  int addCoinsAmount = 0;
  std::string heroID;
  bool isLevel = true;
  GameObject* buyButton = nullptr;
  GameObject* otherButton = nullptr;
  GameObject* selectButton = nullptr;
  Template loader;
  Text* countLabel = nullptr;
  GameObject* errorMessage = nullptr;
  int currentCredits = 0;
  // Unscaled seconds between a level's failed load and the next try.
  float retryDelay = 3;

  bool returningToMenu() const { return returning_; }

 private:
  void showError(bool on);
  bool returning_ = false;   // the loader to the menu has been cloned
};

}  // namespace eg
