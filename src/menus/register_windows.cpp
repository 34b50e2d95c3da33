// The translators, the sound switch and the guide-window behaviours.
#include "menus/add_progress.h"
#include "menus/all_languages_text.h"
#include "menus/bound_keys_text.h"
#include "menus/change_properties_language.h"
#include "menus/faq_position.h"
#include "menus/next_button.h"
#include "menus/ok_button.h"
#include "menus/save_file_button.h"
#include "menus/settings_rows.h"
#include "menus/simple_translator.h"
#include "menus/sound_button.h"
#include "menus/start_time.h"
#include "menus/text_language.h"
#include "platform/scene/behaviour.h"

namespace eg {

// Registers the translators, the sound switch, the window buttons and the settings rows, each
// under a string equal to its class name.
void registerMenuWindowBehaviours(Registry& r) {
  r.add<TextLanguage>("TextLanguage");
  r.add<SimpleTranslator>("SimpleTranslator");
  r.add<AllLanguagesText>("AllLanguagesText");
  r.add<ChangePropertiesLanguage>("ChangePropertiesLanguage");
  r.add<SoundButton>("SoundButton");
  r.add<NextButton>("NextButton");
  r.add<OkButton>("OkButton");
  r.add<FAQPosition>("FAQPosition");
  r.add<StartTime>("StartTime");
  r.add<AddProgress>("AddProgress");
  r.add<BoundKeysText>("BoundKeysText");
  r.add<SaveFileButton>("SaveFileButton");
  // From here on the types come from menus/settings_rows.h. PrefStep and PrefBar look for a
  // PrefSlider on their parent object and do nothing without one, so a slider row needs these
  // three registrations together.
  r.add<PrefSlider>("PrefSlider");
  r.add<PrefStep>("PrefStep");
  r.add<PrefBar>("PrefBar");
  r.add<PrefToggle>("PrefToggle");
  r.add<ControlsPreview>("ControlsPreview");
  r.add<KeyBindingButton>("KeyBindingButton");
  r.add<RestoreKeysButton>("RestoreKeysButton");
}

}  // namespace eg
