/*
 * Loads the asset folders into maps and answers lookups from them. The Registry constructor does
 * all the loading, and the getters reach it through Loaded(), so the first lookup pays for every
 * folder. A failed lookup is logged and gives null, which callers must expect.
 */
#include "shell/ResourceManager.h"

#include "platform/Log.h"
#include "platform/RunStorage.h"
#include "platform/Templates.h"
#include "platform/WholeInteger.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

void LoadTemplates(std::string_view folder,
                   std::map<std::string, std::unique_ptr<SceneNode>, std::less<>>& into) {
  for (auto& node : Templates::LoadFolder(folder)) {
    // The name is copied first because the node is moved into the map on the next line, and the
    // message below still needs it.
    const std::string name = node->Name();
    // try_emplace leaves `node` unmoved when the name is taken, so the duplicate is destroyed with
    // the loaded list.
    if (!into.try_emplace(name, std::move(node)).second) {
      Log::Write("Two templates named " + name + " in " + std::string(folder) + "; the first is kept");
    }
  }
}

}  // namespace

ResourceManager::Registry::Registry() {
  LoadTemplates("Prefabs/Block", blockDIC);
  LoadTemplates("Prefabs/Other", otherDIC);
  LoadTemplates("Particles", particleDIC);
  LoadTemplates(SkeletonFolder, skeletonDIC);
  for (auto& clip : AudioDevice::Get().LoadFolder("Music")) {
    const std::string& name = clip->Name();
    // The number is the part before the first underscore: "3_open" gives "3". Without an
    // underscore find returns npos and the whole name is taken, so "12" gives 12.
    const std::string_view number = std::string_view(name).substr(0, name.find('_'));
    const std::optional<int> index = WholeInteger::ParseInt(number);
    if (!index) {
      Log::Write("Sound clip " + name + " does not begin with its number; it is not used");
      continue;
    }
    if (!clipDIC.try_emplace(*index, clip).second) {
      Log::Write("Two sound clips numbered " + std::to_string(*index) + "; the first is kept");
    }
  }
}

const ResourceManager::Registry& ResourceManager::Loaded() {
  return RunStorage::Get<Registry>();
}

// The pointer returned still belongs to the registry's map, so callers must not delete it.
// `folder` serves only the log message.
const SceneNode* ResourceManager::Find(const TemplateMap& map, std::string_view folder,
                                       std::string_view name) {
  const auto it = map.find(name);
  if (it != map.end()) return it->second.get();
  Log::Write("No template " + std::string(name) + " in " + std::string(folder));
  return nullptr;
}

const SceneNode* ResourceManager::GetBlock(std::string_view name) {
  return Find(Loaded().blockDIC, "Prefabs/Block", name);
}
const SceneNode* ResourceManager::GetOther(std::string_view name) {
  return Find(Loaded().otherDIC, "Prefabs/Other", name);
}
const SceneNode* ResourceManager::GetParticle(std::string_view name) {
  return Find(Loaded().particleDIC, "Particles", name);
}
const SceneNode* ResourceManager::GetSkeleton(std::string_view name) {
  return Find(Loaded().skeletonDIC, SkeletonFolder, name);
}

// Shares ownership of the clip, unlike the template getters, so a channel can keep it.
std::shared_ptr<const AudioClip> ResourceManager::GetClip(int index) {
  const auto& clips = Loaded().clipDIC;
  const auto it = clips.find(index);
  if (it != clips.end()) return it->second;
  Log::Write("No sound clip " + std::to_string(index));
  return nullptr;
}

}  // namespace Kestrune::Zentavo
