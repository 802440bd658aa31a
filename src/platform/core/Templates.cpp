/*
 * Builds scene-node trees from JSON templates. LoadFile reads and parses one file, takes its
 * folder as the base for relative paths and hands the JSON to ParseNode, which attaches the parts
 * of a node and recurses into its children. A hard error comes back as a null node with a message
 * in `error` and drops the whole tree, not just the faulty branch. Behaviour factories sit in a
 * Registry held by RunStorage and must be registered before a template naming them is parsed.
 */
#include "platform/Templates.h"

#include <cmath>
#include <map>

#include "platform/JsonInput.h"
#include "platform/Log.h"
#include "platform/Particles.h"
#include "platform/Picture.h"
#include "platform/PrintableText.h"
#include "platform/Resources.h"
#include "platform/RunStorage.h"
#include "platform/Skeleton.h"
#include "platform/TouchArea.h"

namespace Platform {

namespace {

struct Registry {
  std::map<std::string, Templates::Factory, std::less<>> factories;
};

// Coordinates, sizes and angles beyond any scene of the game.
constexpr double kMaxMagnitude = 1e6;

// Reads [x, y] or [x, y, z] into a vector; members that are absent keep their value.
bool ReadNumbers(const Json& json, float* out, size_t count, std::string& error, std::string_view what) {
  // The upper bound also protects `out`, which has room for `count` floats.
  if (!json.is_array() || json.size() < 2 || json.size() > count) {
    error = std::string(what) + " must be an array of 2" + (count == 3 ? " or 3" : "") + " numbers";
    return false;
  }
  for (size_t i = 0; i < json.size(); ++i) {
    // The range is checked as a double, before the value is narrowed to float.
    if (!json[i].is_number() || std::abs(json[i].get<double>()) > kMaxMagnitude) {
      error = std::string(what) + " must hold numbers from -1000000 to 1000000";
      return false;
    }
    out[i] = json[i].get<float>();
  }
  return true;
}

bool ReadVec2(const Json& json, const char* key, Vec2& out, std::string& error) {
  if (!json.contains(key)) return true;
  // Works on a copy preset from `out`: a failure at the second number leaves `out` untouched,
  // though ReadNumbers has already stored the first.
  float values[2] = {out.x, out.y};
  if (!ReadNumbers(json[key], values, 2, error, key)) return false;
  out = {values[0], values[1]};
  return true;
}

bool ReadVec3(const Json& json, const char* key, Vec3& out, std::string& error) {
  // An absent key counts as success and keeps the caller's default; a key that is present must be
  // valid.
  if (!json.contains(key)) return true;
  float values[3] = {out.x, out.y, out.z};
  if (!ReadNumbers(json[key], values, 3, error, key)) return false;
  out = {values[0], values[1], values[2]};
  return true;
}

std::string JoinPath(std::string_view folder, std::string_view file) {
  // An empty folder adds no slash: "a.png" stays "a.png", while folder "ui" makes it "ui/a.png".
  if (folder.empty()) return std::string(file);
  return std::string(folder) + "/" + std::string(file);
}

// A bad image, size or pivot fails the whole template, while color and order fall back to defaults
// when `input` yields no value. The picture is attached last, so a failure leaves the node without
// one.
bool ParsePicture(const Json& json, std::string_view baseFolder, const JsonInput& input, SceneNode& node,
                  std::string& error) {
  if (!json.is_object() || !json.contains("image") || !json["image"].is_string()) {
    error = "picture needs an \"image\"";
    return false;
  }
  auto picture = std::make_unique<Picture>();
  picture->image = JoinPath(baseFolder, json["image"].get<std::string>());
  if (!ReadVec2(json, "size", picture->size, error) || !ReadVec2(json, "pivot", picture->pivot, error))
    return false;
  if (const std::optional<std::string> color = input.String(json, "color")) {
    picture->color = Color::FromHex(color->c_str());
  }
  picture->order = input.Int(json, "order", -1000, 1000).value_or(0);
  node.Attach(std::move(picture));
  return true;
}

// Declared ahead because Templates::Parse calls it before its definition.
std::unique_ptr<SceneNode> ParseNode(const Json& json, std::string_view baseFolder, const JsonInput& file,
                                     std::string& error);

}  // namespace

void Templates::RegisterBehaviour(std::string name, Factory factory) {
  // Registering a name again replaces the earlier factory.
  RunStorage::Get<Registry>().factories[std::move(name)] = std::move(factory);
}

// For JSON that is already parsed. Unlike LoadFile it logs no failure itself: the caller gets null
// and the reason in `error`.
std::unique_ptr<SceneNode> Templates::Parse(const Json& json, std::string_view baseFolder,
                                            std::string& error) {
  return ParseNode(json, baseFolder, JsonInput("Template"), error);
}

namespace {

// One node and what lies below it; `file` names the template file in log lines.
std::unique_ptr<SceneNode> ParseNode(const Json& json, std::string_view baseFolder, const JsonInput& file,
                                     std::string& error) {
  if (!json.is_object()) {
    error = "a node must be a JSON object";
    return nullptr;
  }
  if (!json.contains("name") || !json["name"].is_string()) {
    error = "a node needs a \"name\"";
    return nullptr;
  }
  auto node = std::make_unique<SceneNode>(json["name"].get<std::string>());
  // Appended to errors found in this node, so the message tells which node of the file to look at.
  const std::string where = " (node \"" + node->Name() + "\")";
  const JsonInput input = file.Within("node " + PrintableText::Quote(node->Name()));
  // Starting from the node's own transform keeps its defaults for whatever the template leaves
  // out, such as z in a two-number position.
  Vec3 position = node->LocalPosition();
  Vec3 scale = node->LocalScale();
  if (!ReadVec3(json, "position", position, error) || !ReadVec3(json, "scale", scale, error)) {
    error += where;
    return nullptr;
  }
  node->SetLocalPosition(position);
  node->SetLocalScale(scale);
  // Rotation and active are lenient: without a usable value they become 0 and true, and the node
  // still loads.
  node->SetLocalRotation(input.Number(json, "rotation", -kMaxMagnitude, kMaxMagnitude).value_or(0.0f));
  node->SetActive(input.Bool(json, "active").value_or(true));

  if (json.contains("picture") && !ParsePicture(json["picture"], baseFolder, input, *node, error)) {
    error += where;
    return nullptr;
  }
  if (json.contains("touchArea")) {
    auto area = std::make_unique<TouchArea>();
    if (!ReadVec2(json["touchArea"], "size", area->size, error) ||
        !ReadVec2(json["touchArea"], "center", area->center, error)) {
      error += where;
      return nullptr;
    }
    node->Attach(std::move(area));
  }
  if (json.contains("particles")) {
    auto effect = std::make_unique<ParticleEffect>();
    if (!effect->settings.Read(json["particles"], baseFolder, input, error)) {
      error += where;
      return nullptr;
    }
    node->Attach(std::move(effect));
  }
  if (json.contains("skeleton")) {
    auto data = std::make_shared<SkeletonData>();
    if (!data->Read(json["skeleton"], baseFolder, error)) {
      error = "skeleton: " + error + where;
      return nullptr;
    }
    node->AddBehaviour<SkeletonAnimation>(std::move(data));
  }
  // Stands in for a missing array, so both loops below simply run zero times.
  static const Json none = Json::array();
  const Json* behaviours = input.Array(json, "behaviours");
  for (const Json& name : behaviours != nullptr ? *behaviours : none) {
    const auto& factories = RunStorage::Get<Registry>().factories;
    // An entry that is not a string is mapped to end(), so it takes the same error path as an
    // unregistered name.
    const auto found = name.is_string() ? factories.find(name.get<std::string>()) : factories.end();
    if (found == factories.end()) {
      error = "unknown behaviour " +
              (name.is_string() ? PrintableText::Quote(name.get<std::string>()) : "of no name") + where;
      return nullptr;
    }
    node->Attach(found->second());
  }
  const Json* children = input.Array(json, "children");
  for (const Json& childJson : children != nullptr ? *children : none) {
    // Children receive `file` rather than `input`, so their log context starts at the template and
    // not at this parent. A child's error is passed up without adding `where`, which keeps
    // ancestors from piling up in the message.
    auto child = ParseNode(childJson, baseFolder, file, error);
    if (!child) return nullptr;
    node->AddChild(std::move(child));
  }
  return node;
}

}  // namespace

std::unique_ptr<SceneNode> Templates::LoadFile(std::string_view path) {
  const auto text = Resources::ReadText(path);
  std::string error;
  std::unique_ptr<SceneNode> node;
  if (!text) {
    error = "cannot be read";
  } else {
    if (const std::optional<Json> json = JsonInput::Parse(*text, error)) {
      // "ui/menu.json" gives the base folder "ui"; a bare "menu.json" gives an empty one, which
      // JoinPath handles.
      const size_t slash = path.rfind('/');
      node = ParseNode(*json, slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash),
                       JsonInput("Template " + std::string(path)), error);
    }
  }
  // Unreadable, unparsable and rejected files all arrive here with a null node, so each failure is
  // logged once.
  if (!node) Log::Write("Template " + std::string(path) + " skipped: " + error);
  return node;
}

std::vector<std::unique_ptr<SceneNode>> Templates::LoadFolder(std::string_view folder) {
  std::vector<std::unique_ptr<SceneNode>> templates;
  for (const std::string& file : Resources::ListFolder(folder, ".json")) {
    // A file that fails is left out and the rest still load, so the result can be shorter than the
    // folder listing and indexes do not match it.
    if (auto node = LoadFile(file)) templates.push_back(std::move(node));
  }
  return templates;
}

}  // namespace Platform
