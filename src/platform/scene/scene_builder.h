#pragma once
// Builds scene objects from scene and template data, checking every value on the way.
//
// Object format: {"name", "tag", "layer", "active", "position": [x, y, z], "angle",
//                 "scale": [x, y], "components": [{"type": "...", field: value, ...}], "children": [...]}
// Template placement: {"template": "@name", object keys to override..., "set": {"Type.field": v,
//                      "Child/Path:Type.field": v}, "children": [...]}
// References: "@name" a template; "A/B" an object by path (from the scene's top level in a scene
// file, from the template's root in a template file; "." is the root itself); sprite, animation
// set and sound names for assets.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eg {

class Scene;
class GameObject;
class Template;
struct SceneData;
struct TemplateData;

class SceneBuilder {
 public:
  // Builds and starts every object of a scene; each problem is appended to errors.
  static void buildScene(Scene& scene, const SceneData& data, std::vector<std::string>& errors);
  // Builds a clone of a template (not started: the caller positions it, then starts it).
  static GameObject& instantiate(Scene& scene, const Template& t, GameObject* parent);
  // Builds without starting, to check a file: nothing runs, every problem is reported.
  static void checkScene(Scene& scratch, const SceneData& data, std::vector<std::string>& errors);
  static void checkTemplate(Scene& scratch, const TemplateData& data, std::vector<std::string>& errors);
};

}  // namespace eg
