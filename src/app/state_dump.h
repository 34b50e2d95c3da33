#pragma once
// A snapshot of the running game as JSON: scene, time scale, stored preferences, class-wide
// fields, active objects by tag and by name with their world positions, and the world
// rectangle the main camera shows. Written at exit (--dump-state) or by a script.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace eg {

class Game;

nlohmann::json stateDump(Game& game);
// False with the reason when the file cannot be written.
bool writeStateDump(Game& game, const std::filesystem::path& file, std::string& error);

}  // namespace eg
