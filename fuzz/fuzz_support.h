#pragma once
// Shared by the fuzz targets: a scratch folder of this process, headless SDL, the game's
// behaviours. Each target defines LLVMFuzzerTestOneInput; without libFuzzer, replay_main.cpp
// feeds it the files of a corpus.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/game_registry.h"
#include "platform/base/log.h"

namespace eg::fuzz {

inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    useGameBehaviours();
    auto p = std::filesystem::temp_directory_path() / ("eg-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratch(), ec);
    });
    return p;
  }();
  return dir;
}

inline std::filesystem::path writeFile(const std::filesystem::path& file, std::string_view data) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(data.data(), std::streamsize(data.size()));
  return file;
}

inline std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace eg::fuzz
