#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"
#include "platform/SceneNode.h"

namespace Platform {

// Template objects: scene nodes stored as JSON files in resource folders, copied at run time with
// SceneManager::Instantiate. A file holds one node: "name", "position", "rotation", "scale", "active",
// "picture" (image relative to the file, size, pivot, color, order), "touchArea", "particles" (a
// particle effect, see ParticleSettings), "skeleton" (a skeletal animation, see SkeletonData),
// "behaviours" (names registered here) and "children".
class Templates {
 public:
  using Factory = std::function<std::unique_ptr<Behaviour>()>;

  // Makes a behaviour available to template files under `name`.
  static void RegisterBehaviour(std::string name, Factory factory);
  template <class T>
  static void RegisterBehaviour(std::string name) {
    RegisterBehaviour(std::move(name), [] { return std::make_unique<T>(); });
  }

  // The template in one file (a path below the assets); null, with a log line, when it cannot be read.
  static std::unique_ptr<SceneNode> LoadFile(std::string_view path);
  // Every template in a folder, in file name order; a malformed file is logged and skipped.
  static std::vector<std::unique_ptr<SceneNode>> LoadFolder(std::string_view folder);
  // One template from its JSON; `baseFolder` resolves picture paths. Fills `error` on failure.
  static std::unique_ptr<SceneNode> Parse(const Json& json, std::string_view baseFolder, std::string& error);
};

}  // namespace Platform
