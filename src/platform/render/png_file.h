#pragma once
// A surface saved as a PNG file: encoded in memory, then written through OutputFile, so a FIFO
// or a device is refused and a full disk is an error, not an empty file passed as success.
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace eg {

// False with "FILE: reason" in error.
bool savePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace eg
