/*
 * Runs two endless routines side by side, one for voices and one for mouth pictures. Each draws a
 * new random wait every round, so sound and picture are not synchronised.
 */
#include "bosses/king_speaking.h"

#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/base/random.h"

namespace eg {

void KingSpeaking::describe(Fields& f) { f("mouth", mouth)("speaking", speaking); }

void KingSpeaking::onFirstFrame() {
  // Null entries and objects without an AudioSource are dropped, so voices_ can be shorter than
  // speaking, even empty.
  for (GameObject* o : speaking)
    if (o)
      if (auto* a = o->getComponent<AudioSource>()) voices_.push_back(a);
  start("ChangeSpeak", ChangeSpeak());
  start("ChangeState", ChangeState());
}

Routine KingSpeaking::ChangeSpeak() {
  for (;;) {
    // An empty list would make the upper bound -1, hence the check; the wait still runs.
    if (!voices_.empty()) voices_[size_t(game().random().range(0, int(voices_.size()) - 1))]->play();
    speakRate = game().random().range(0.5f, 1.5f);
    co_await seconds(speakRate);
  }
}

Routine KingSpeaking::ChangeState() {
  for (;;) {
    if (!mouth.empty()) OneActive(mouth, game().random().range(0, int(mouth.size()) - 1));
    stateRate = game().random().range(0.02f, 0.2f);
    co_await seconds(stateRate);
  }
}

// Null entries are skipped; a number outside the list switches every object off.
void KingSpeaking::OneActive(const std::vector<GameObject*>& objects, int number) {
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i]) objects[i]->setActive(int(i) == number);
}

}  // namespace eg
