/*
 * Switches a light object on and off in an endless routine, each pass choosing how long the next
 * wait lasts. The routine starts on the first frame and again on activation if it has stopped.
 */
#include "scenery/signal_flickering.h"

#include <algorithm>

#include "core/reduce_flashing.h"
#include "platform/services/loop.h"

namespace eg {

void SignalFlickering::describe(Fields& f) {
  f("redLight", redLight).required();
  f("inverse", inverse)("startRange", startRange)("endRange", endRange);
}

void SignalFlickering::onFirstFrame() {
  random_.reseed(object());
  start("Flickering", Flickering());
}

void SignalFlickering::onActivate() {
  if (started() && !isRunning("Flickering")) start("Flickering", Flickering());
}

Routine SignalFlickering::Flickering() {
  const float shortest = calmInterval(game(), 0);
  for (;;) {
    // blinkRate was set by the previous pass; the calm interval is a lower bound on it, so short
    // waits are stretched and long ones kept.
    co_await seconds(std::max(blinkRate, shortest));
    bool lit = blink;
    if (redLight) redLight->setActive(lit);
    blink = !blink;
    // The half-second wait belongs to the lit phase, or to the dark one when inverse is set; the
    // other phase gets the random length.
    bool brief = inverse ? !lit : lit;
    blinkRate = brief ? 0.5f : random_.range(startRange, endRange);
  }
}

}  // namespace eg
