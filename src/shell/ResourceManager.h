#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/SceneNode.h"

namespace Kestrune::Zentavo {

// The registry of the app's loadable assets, filled once on first use: template objects of
// "Prefabs/Block", "Prefabs/Other", "Particles" and "Skeletons" by name, and the sound clips of
// "Music" by the number at the start of their names.
class ResourceManager {
 public:
  static const Platform::SceneNode* GetBlock(std::string_view name);
  static const Platform::SceneNode* GetOther(std::string_view name);
  static const Platform::SceneNode* GetParticle(std::string_view name);
  static const Platform::SceneNode* GetSkeleton(std::string_view name);
  static std::shared_ptr<const Platform::AudioClip> GetClip(int index);

  // The folder of the skeletal animations.
  static constexpr std::string_view SkeletonFolder = "Skeletons";

 private:
  using TemplateMap = std::map<std::string, std::unique_ptr<Platform::SceneNode>, std::less<>>;
  struct Registry {
    Registry();
    TemplateMap blockDIC;
    TemplateMap otherDIC;
    TemplateMap particleDIC;
    TemplateMap skeletonDIC;
    std::map<int, std::shared_ptr<const Platform::AudioClip>> clipDIC;
  };
  static const Registry& Loaded();
  static const Platform::SceneNode* Find(const TemplateMap& map, std::string_view folder,
                                         std::string_view name);
};

}  // namespace Kestrune::Zentavo
