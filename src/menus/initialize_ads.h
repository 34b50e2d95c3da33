#pragma once
// Starts the advertising service once, with the game's id and test-mode flag from the settings.
#include <string>

#include "platform/ads/ads.h"
#include "platform/scene/behaviour.h"

namespace eg {

class InitializeAds : public Behaviour, public AdsInitListener {
 public:
  void onCreate() override;
  void onDestroy() override;
  void onInitializationComplete() override;
  void onInitializationFailed(AdsInitError error, const std::string& message) override;

  std::string gameId;
  bool testMode = false;
};

}  // namespace eg
