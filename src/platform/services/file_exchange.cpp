// Files the player moves in and out of the game by hand. A browser keeps the data folder to
// itself, so there a file is offered as a download and taken from an upload the page asks for;
// a desktop player reaches the data folder directly, and these do nothing.
#include "platform/services/app.h"

#include "platform/base/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eg {

bool AppServices::canExchangeFiles() const {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

bool AppServices::offerDownload(const std::filesystem::path& file, const std::string& name) {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({
    try {
      var data = FS.readFile(UTF8ToString($0));
      var url = URL.createObjectURL(new Blob([data], { type: 'application/json' }));
      var a = document.createElement('a');
      a.href = url;
      a.download = UTF8ToString($1);
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
      return 1;
    } catch (e) {
      return 0;
    }
  }, file.string().c_str(), name.c_str()) != 0;
#else
  (void)file;
  (void)name;
  return false;
#endif
}

bool AppServices::askForUpload(const std::filesystem::path& file) {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    var path = UTF8ToString($0);
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.addEventListener('change', function () {
      var f = input.files && input.files[0];
      if (!f || f.size > 1048576) return;   // no game writes a store this large
      f.arrayBuffer().then(function (buf) {
        FS.writeFile(path, new Uint8Array(buf));
        Module.egUploads = (Module.egUploads || 0) + 1;
      });
    });
    input.click();
  }, file.string().c_str());
  return true;
#else
  (void)file;
  return false;
#endif
}

int AppServices::uploadsReceived() const {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({ return Module.egUploads || 0; });
#else
  return 0;
#endif
}

}  // namespace eg
