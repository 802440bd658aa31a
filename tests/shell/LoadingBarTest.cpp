#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "platform/UiLookup.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;

// The loading bar stands for the start-up going forward: over the loading scene's page and the main
// scene's page after it, its filled end never moves back.
TEST(LoadingBarTest, FillsForwardThroughTheWholeStartUp) {
  HeadlessApp app;
  Kestrune::Zentavo::StartApp(0);
  float reached = 0;
  int framesShown = 0;
  for (int frame = 0; frame < 600 && UiLookup::Find("btnPlay") == nullptr; ++frame) {
    app.Step();
    const UiObject* fill = UiLookup::Find("barFill");
    if (fill == nullptr || !fill->VisibleInHierarchy()) continue;
    const float end = fill->LocalToGlobal({fill->Width(), 0}).x;
    EXPECT_GE(end, reached) << "frame " << frame;
    reached = std::max(reached, end);
    ++framesShown;
  }
  EXPECT_GT(framesShown, 30) << "the loading page stands for the loading scene's second";
  EXPECT_NE(UiLookup::Find("btnPlay"), nullptr) << "the main page comes";
}

}  // namespace
