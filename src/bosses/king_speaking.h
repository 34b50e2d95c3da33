#pragma once
#include <vector>

#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;

// The king's babble: a random voice sound every 0.5 to 1.5 s and a random mouth picture every
// 0.02 to 0.2 s, for as long as he exists.
class KingSpeaking : public Behaviour {
 public:
  std::vector<GameObject*> mouth;
  std::vector<GameObject*> speaking;   // objects carrying the voice sounds
  float speakRate = 0;
  float stateRate = 0;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  Routine ChangeSpeak();
  Routine ChangeState();
  // Exactly the object at number is active.
  static void OneActive(const std::vector<GameObject*>& objects, int number);

 private:
  std::vector<AudioSource*> voices_;
};

}  // namespace eg
