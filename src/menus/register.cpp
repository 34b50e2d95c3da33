// Behaviours of this folder, by the names scene data uses.
#include "platform/scene/behaviour.h"

namespace eg {

void registerMenuBehaviours(Registry& r);

void registerMenusBehaviours(Registry& r) {
  registerMenuBehaviours(r);
  void registerMenuWindowBehaviours(Registry&); registerMenuWindowBehaviours(r);
  void registerShopBehaviours(Registry&); registerShopBehaviours(r);
  (void)r;
}

}  // namespace eg
