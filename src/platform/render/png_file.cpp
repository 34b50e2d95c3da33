/*
 * Encodes a surface as a PNG into a string through a small SDL stream, and hands the bytes to
 * writeOutputFile only when the whole picture is encoded. A failed encoding therefore never
 * reaches the target file.
 */
#include "platform/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/assets/file_write.h"

namespace eg {

namespace {

// An SDL stream that appends whatever is written to a string.
size_t SDLCALL appendTo(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  // SDL expects the number of items written, not bytes; a smaller number would mean a failed
  // write.
  return count;
}
Sint64 SDLCALL sizeOf(SDL_RWops* rw) { return Sint64(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
Sint64 SDLCALL seekNowhere(SDL_RWops* rw, Sint64 offset, int whence) {
  // Only "where am I" is answered: the end, where every write goes.
  if (offset == 0 && whence != RW_SEEK_SET) return sizeOf(rw);
  // SDL_SetError returns -1, which is also how a seek reports failure.
  return SDL_SetError("a PNG in memory is written in order");
}
size_t SDLCALL readNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SDLCALL closeStream(SDL_RWops* rw) {
  // Only the stream is freed: the string belongs to savePng.
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool savePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  if (!surface) {
    error = file.string() + ": nothing to save";
    return false;
  }
  std::string png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = file.string() + ": " + SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = sizeOf;
  rw->seek = seekNowhere;
  rw->read = readNothing;
  rw->write = appendTo;
  rw->close = closeStream;
  rw->hidden.unknown.data1 = &png;
  // The last argument makes SDL_image close the stream, so closeStream frees rw and nothing here
  // may use it afterwards.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    error = file.string() + ": cannot encode the PNG: " + IMG_GetError();
    return false;
  }
  return writeOutputFile(file, png, error);
}

}  // namespace eg
