/*
 * Checks that a SceneSingleton is created on demand, found when a scene places one, kept across
 * scene loads and never replaced by a later one. Scenes are registered as functions that build
 * nodes; a test loads them by name and steps the app before it looks at the result.
 */
#include <gtest/gtest.h>

#include "platform/SceneManager.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/SceneSingleton.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::SceneSingleton;

class Service : public SceneSingleton<Service> {
 public:
  // Tells one SingletonAwake call from several, which the pointer alone could not show.
  int wakes = 0;

 protected:
  void SingletonAwake() override { ++wakes; }
};

class SceneSingletonTest : public ::testing::Test {
 protected:
  // The member app is built before this body runs, so the scenes are registered with the app
  // already there.
  SceneSingletonTest() {
    SceneManager::Get().Register("First",
                                 [] { SceneManager::Get().CreateNode("placed")->AddBehaviour<Service>(); });
    SceneManager::Get().Register("Second",
                                 [] { SceneManager::Get().CreateNode("again")->AddBehaviour<Service>(); });
    SceneManager::Get().Register("Empty", [] {});
  }
  HeadlessApp app;
};

TEST_F(SceneSingletonTest, InstanceCreatesOneOnANewNodeWhenNoneExists) {
  Service* service = Service::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(Service::Instance(), service);
  EXPECT_EQ(service->wakes, 1);
  EXPECT_EQ(SceneManager::Get().Roots().size(), 1u);
}

TEST_F(SceneSingletonTest, AnInstancePlacedInASceneIsFoundAndSurvivesSceneLoads) {
  SceneManager::Get().Load("First");
  app.Step();
  Service* placed = Service::Instance();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Node().Name(), "placed");

  // This scene places no Service, so the instance found afterwards must have survived from the
  // first scene.
  SceneManager::Get().Load("Empty");
  app.Step();
  EXPECT_EQ(Service::Instance(), placed);
  EXPECT_FALSE(placed->Node().IsDestroyed());
}

TEST_F(SceneSingletonTest, TheFirstInstanceWinsAndALaterOneIsDestroyedAsItWakes) {
  SceneManager::Get().Load("First");
  app.Step();
  Service* first = Service::Instance();
  SceneManager::Get().Load("Second");
  app.Step();
  EXPECT_EQ(Service::Instance(), first);
  EXPECT_EQ(first->wakes, 1);
  // One more step lets the destruction of the later node finish before the roots are searched for
  // it.
  app.Step();
  for (const auto& root : SceneManager::Get().Roots()) EXPECT_NE(root->Name(), "again");
}

}  // namespace
