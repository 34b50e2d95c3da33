#pragma once
// Storage behind Assets::sprite/anim/sound. Each service reads its own files on first use:
// sprites and animation sets by the render service, sounds by the audio service.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/anim.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/render/render.h"

namespace eg {

struct Assets::Catalogues {
  bool spritesLoaded = false, animsLoaded = false, soundsLoaded = false;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
  std::map<std::string, std::unique_ptr<AnimSet>, std::less<>> anims;
  std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> sounds;
  std::vector<std::string> spriteErrors, animErrors, soundErrors;   // "file: /json/path: message"
};

// Read the catalogues once (errors go to the vectors above). Defined by the services.
void loadSpriteCatalogue(Assets& assets);
void loadAnimCatalogue(Assets& assets);
void loadSoundCatalogue(Assets& assets);

}  // namespace eg
