/*
 * Serves four buttons from one class, the action string choosing the branch in onTap. An import
 * takes two taps: "import" only checks the file and puts up the question, then "yes" reads the
 * file again and replaces the prefs. Where files are exchanged with a browser, the check waits
 * until everyFrame sees the upload counter change.
 */
#include "menus/save_file_button.h"

#include "core/language.h"
#include "core/names.h"
#include "core/player_prefs.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "platform/services/app.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"

namespace eg {

void SaveFileButton::describe(Fields& f) {
  f("action", action).required();
  f("message", message)("choices", choices)("confirm", confirm)("tap", tap)("button", button)
   ("buttonPressed", buttonPressed);
}

void SaveFileButton::onActivate() { onRelease(); }

void SaveFileButton::onPress() {
  if (auto* sr = object().getComponent<SpriteRenderer>(); sr && buttonPressed) sr->sprite = inPlayersLanguage(game(), buttonPressed);
}

void SaveFileButton::onRelease() {
  if (auto* sr = object().getComponent<SpriteRenderer>(); sr && button) sr->sprite = inPlayersLanguage(game(), button);
}

// A null key clears the message.
void SaveFileButton::say(const char* key) {
  if (message) message->setText(key ? localText(game(), key) : std::string());
}

void SaveFileButton::ask(bool asking) {
  if (choices) choices->setActive(!asking);
  if (confirm) confirm->setActive(asking);
}

// The values read here are dropped: this pass only decides between the question and an error
// message.
void SaveFileButton::checkImport() {
  const auto file = game().dataDir() / kFileName;
  std::map<std::string, Prefs::Value> values;
  std::string problem;
  if (!Prefs::readExport(file, values, problem)) {
    logWarning("import of the saved game refused: " + problem);
    // readExport fails for an absent file as well as a bad one, so the file's existence picks the
    // message.
    say(std::filesystem::exists(file) ? text::SaveDamaged : text::SaveMissing);
    return;
  }
  say(nullptr);
  ask(true);
}

// In a browser the picked file arrives a moment after the tap.
void SaveFileButton::everyFrame() {
  if (uploadsSeen_ < 0 || game().app().uploadsReceived() == uploadsSeen_) return;
  // Cleared before the check, so one upload is checked once and not on every later frame.
  uploadsSeen_ = -1;
  checkImport();
}

void SaveFileButton::onTap() {
  if (tap) tap->play();
  const auto file = game().dataDir() / kFileName;
  std::string problem;
  std::map<std::string, Prefs::Value> values;
  if (action == "export") {
    if (game().prefs().exportTo(file, problem)) {
      logInfo("saved game exported to " + file.string());
      if (game().app().canExchangeFiles()) game().app().offerDownload(file, kFileName);
      say(text::SaveExported);
    } else {
      logError("export of the saved game failed: " + problem);
      say(text::SaveFailed);
    }
  } else if (action == "import") {
    if (game().app().canExchangeFiles()) {
      // The count is taken before asking, so even an upload that arrives at once shows as a
      // change.
      uploadsSeen_ = game().app().uploadsReceived();
      game().app().askForUpload(file);
      return;
    }
    checkImport();
  } else if (action == "yes") {
    // The question closes first, so a refusal below leaves the export and import buttons on view
    // beside the message.
    ask(false);
    // Read again: the file may have changed while the question was up.
    if (!Prefs::readExport(file, values, problem) || !game().prefs().replaceAll(std::move(values))) {
      logWarning("import of the saved game refused: " + problem);
      say(text::SaveDamaged);
      return;
    }
    logInfo("saved game imported from " + file.string());
    checkPlayerPrefs(game());
    applyPlayerPrefs(game());
    game().loadScene("Menu");   // everything shown again from the imported game
  } else if (action == "no") {
    ask(false);
  }
}

}  // namespace eg
