#pragma once
// assets/settings.json: first scene, store page, advertising ids, physics step, layers.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace eg {

class Settings {
 public:
  Settings() = default;
  // Reads the file; problems are appended to errors as "file: path: message".
  static Settings load(const std::filesystem::path& file, std::vector<std::string>& errors);

  std::string firstScene = "Menu";
  std::string storePageUrl;          // https only; opened by the share button
  std::string adsGameId;             // 7 digits
  bool adsTestMode = true;
  std::string adsMode = "ok";        // ok | offline | nofill | showfail (local ads service)
  bool developerMode = false;
  float physicsStep = 0.02f;
  int maxPhysicsStepsPerFrame = 8;
  float gravity = -9.81f;

  // Up to 16 layers (Box2D category bits). Index = layer number.
  std::vector<std::string> layers{"Default"};
  // collides[a] has bit b set when layers a and b collide.
  std::array<uint32_t, 16> collides{};

  int layerIndex(const std::string& name) const;  // -1 when unknown
  bool layersCollide(int a, int b) const { return (collides[a] >> b) & 1u; }
};

}  // namespace eg
