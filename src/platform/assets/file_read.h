#pragma once
// Reads a whole file that must be a regular file of bounded size: a FIFO, a device, a folder or
// a huge file in the asset or data folder is refused instead of hanging or exhausting memory.
#include <cstddef>
#include <filesystem>
#include <string>

namespace eg {

// Asset files, scripts and settings are a few kilobytes; this leaves ample room.
constexpr std::size_t kMaxTextFileBytes = 8u << 20;

// False with a short reason ("not a regular file", "larger than 8 MB", ...) in error.
bool readRegularFile(const std::filesystem::path& file, std::string& out, std::string& error,
                     std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace eg
