#include "scenery/blink.h"

#include "platform/services/loop.h"

namespace eg {

void Blink::describe(Fields& f) { f("eyesBlink", eyesBlink).required(); }

void Blink::onFirstFrame() {
  random_.reseed(object());
  start("BlinkFunction", BlinkFunction());
}

// A face switched off and on again (a soldier turning round) goes on blinking.
void Blink::onActivate() {
  if (started() && !isRunning("BlinkFunction")) start("BlinkFunction", BlinkFunction());
}

Routine Blink::BlinkFunction() {
  for (;;) {
    co_await seconds(blinkRate);
    if (eyesBlink) eyesBlink->setActive(!blink);
    bool closed = !blink;
    blink = !blink;
    blinkRate = closed ? 0.1f : random_.range(1.0f, 3.0f);
  }
}

}  // namespace eg
