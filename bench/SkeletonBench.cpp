#include <benchmark/benchmark.h>

#include <memory>

#include "platform/DisplayList.h"
#include "platform/SceneManager.h"
#include "platform/Skeleton.h"
#include "platform/Templates.h"
#include "platform/UiGraph.h"
#include "platform/UiRoot.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;

// The open-chest scene's chest: one frame of "open2" (its busiest animation, played over and over)
// and the drawing of the screen it is on.
void BM_ChestSkeletonOneFrame(benchmark::State& state) {
  HeadlessApp app;
  auto prototype = Templates::LoadFile("Skeletons/ChestSkeleton.json");
  auto* graph = UiRoot::Get().Add(std::make_unique<UiGraph>());
  graph->SetPosition({140, 700});
  graph->SetSize({800, 800});
  SceneNode* node = SceneManager::Get().Instantiate(*prototype);
  node->SetLocalScale({100, 100, 1});
  graph->SetHostedNode(node);
  auto* skeleton = node->GetBehaviour<SkeletonAnimation>();
  skeleton->onComplete = [skeleton](const std::string&) { skeleton->SetAnimation("open2", false); };
  skeleton->SetAnimation("open2", false);
  for (auto _ : state) {
    skeleton->Advance(1.0f / 60);
    DisplayList list = UiRoot::Get().BuildDisplayList();
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_ChestSkeletonOneFrame)->Unit(benchmark::kMicrosecond);

// The pose alone: sampling every track of "open2" and composing the bones.
void BM_ChestSkeletonPose(benchmark::State& state) {
  HeadlessApp app;
  auto prototype = Templates::LoadFile("Skeletons/ChestSkeleton.json");
  SkeletonAnimation skeleton(*prototype->GetBehaviour<SkeletonAnimation>());
  skeleton.onComplete = [&skeleton](const std::string&) { skeleton.SetAnimation("open2", false); };
  skeleton.SetAnimation("open2", false);
  for (auto _ : state) {
    skeleton.Advance(1.0f / 60);
    benchmark::DoNotOptimize(skeleton.BoneTransforms().data());
  }
}
BENCHMARK(BM_ChestSkeletonPose)->Unit(benchmark::kMicrosecond);

}  // namespace
