// The hero shop and the rewarded advertising.
#include "menus/ad_buttons.h"
#include "menus/buy_hero.h"
#include "menus/choice_mark.h"
#include "menus/initialize_ads.h"
#include "menus/scroll_heroes.h"
#include "menus/select_hero.h"
#include "menus/show_ad.h"
#include "platform/scene/behaviour.h"

namespace eg {

// Ties each shop behaviour to the string it is registered under. The string is given separately
// from the type, so renaming a class here does not change its registered name.
void registerShopBehaviours(Registry& r) {
  r.add<BuyHero>("BuyHero");
  r.add<SelectHero>("SelectHero");
  r.add<ScrollHeroes>("ScrollHeroes");
  r.add<ChoiceMark>("ChoiceMark");
  r.add<InitializeAds>("InitializeAds");
  r.add<ShowAd>("ShowAd");
  r.add<AdButtons>("AdButtons");
}

}  // namespace eg
