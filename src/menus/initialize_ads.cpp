/*
 * Passes the ads settings to the service with this object as listener, logs the outcome, and
 * withdraws the listener when destroyed.
 */
#include "menus/initialize_ads.h"

#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/services/settings.h"

namespace eg {

void InitializeAds::onCreate() {
  gameId = game().settings().adsGameId;
  testMode = game().settings().adsTestMode;
  game().ads().initialize(gameId, testMode, this);
}

// The cast gives the address of the whole object, which can differ from that of its listener base.
void InitializeAds::onDestroy() { game().ads().forget(dynamic_cast<const void*>(this)); }

void InitializeAds::onInitializationComplete() { logInfo("Advertising initialization complete."); }

void InitializeAds::onInitializationFailed(AdsInitError error, const std::string& message) {
  logInfo(std::string("Advertising initialization failed: ") + toString(error) + " - " + message);
}

}  // namespace eg
