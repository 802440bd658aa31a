/*
 * Checks that skeletons are read from JSON, posed over time, drawn through a UI graph, and refused
 * with an exact message when malformed. Most tests parse a small skeleton, choose an animation
 * with SetAnimation, move it with Advance and then compare bone transforms, slot poses or the
 * reports of the callbacks. Expected positions follow from composing each bone with its parent, so
 * they change together when the shared arm is edited. Advance is called directly with chosen
 * times, so these tests need no app unless they draw, read the log or load files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/DisplayList.h"
#include "platform/SceneManager.h"
#include "platform/Skeleton.h"
#include "platform/Templates.h"
#include "platform/UiGraph.h"
#include "platform/UiRoot.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;

// A root bone turned a quarter, a child twice as large, and a grandchild; one picture on the grandchild.
const char* const kArm = R"({
  "bones": [
    {"name": "root", "position": [1, 0], "rotation": 90},
    {"name": "upper", "parent": "root", "position": [2, 0], "scale": [2, 2]},
    {"name": "hand", "parent": "upper", "position": [1, 0]}
  ],
  "slots": [
    {"name": "glove", "bone": "hand", "image": "glove.svg", "size": [0.5, 1], "pivot": [0.5, 1], "offset": [0.25, 0]}
  ],
  "animations": {
    "wave": {"duration": 1, "bones": {"hand": {"rotation": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}},
    "pulse": {
      "duration": 1,
      "events": [{"time": 0.5, "name": "beat"}, {"time": 0, "name": "begin"}],
      "slots": {"glove": {"image": [{"time": 0.5, "value": "fist.svg"}, {"time": 0.75, "value": ""}]}}
    }
  }
})";

// A failed read is reported with its message but does not stop the test, and the data is returned
// anyway. The folder given here ends up in front of the image names, so glove.svg becomes
// Skeletons/glove.svg.
std::shared_ptr<SkeletonData> ReadSkeleton(const std::string& text) {
  auto data = std::make_shared<SkeletonData>();
  std::string error;
  EXPECT_TRUE(data->Read(Json::parse(text), "Skeletons", error)) << error;
  return data;
}

// The tolerance absorbs the float error of sines, cosines and chained transforms.
void ExpectPoint(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

TEST(SkeletonTest, BoneTransformsComposeThroughTheHierarchy) {
  SkeletonAnimation skeleton(ReadSkeleton(kArm));
  // The reference is kept across the Advance below, and the last check reads the new pose through
  // it.
  const auto& bones = skeleton.BoneTransforms();
  ASSERT_EQ(bones.size(), 3u);
  ExpectPoint(bones[0].Apply({0, 0}), {1, 0});
  // The root's quarter turn carries the child up the y axis.
  ExpectPoint(bones[1].Apply({0, 0}), {1, 2});
  // The child's scale doubles the hand's distance, and the turn still points it up.
  ExpectPoint(bones[2].Apply({0, 0}), {1, 4});
  // One unit along the hand's x is doubled by the parent's scale and turned up by the root: (1, 4)
  // + (0, 2) = (1, 6).
  ExpectPoint(bones[2].Apply({1, 0}), {1, 6});
  // The slot's offset lies in the hand's space, so it is scaled and turned with it.
  ExpectPoint(skeleton.SlotTransform(0).Apply({0, 0}), {1, 4.5f});

  skeleton.SetAnimation("wave", false);
  skeleton.Advance(1);
  // At the end of the wave the hand has turned 90 degrees more, 180 in all, so the same point lies
  // two units to the left: (1, 4) + (-2, 0) = (-1, 4).
  ExpectPoint(bones[2].Apply({1, 0}), {-1, 4});
}

TEST(SkeletonTest, ASlotIsDrawnAtItsBoneInTheHostingGraph) {
  HeadlessApp app;
  auto* graph = UiRoot::Get().Add(std::make_unique<UiGraph>());
  // With this place and a size of 400 the graph's centre is (300, 400), the origin of the hosted
  // node.
  graph->SetPosition({100, 200});
  graph->SetSize({400, 400});
  SceneNode* node = SceneManager::Get().CreateNode("arm");
  node->AddBehaviour<SkeletonAnimation>(ReadSkeleton(kArm));
  // One skeleton unit becomes 100 pixels, so the slot at (1, 4.5) lies 100 right of the centre and
  // 450 above it. The y axis of the display list points down, hence the subtraction below.
  node->SetLocalScale({100, 100, 1});
  graph->SetHostedNode(node);

  // Kept in a variable because the search below holds a pointer to one of its items.
  const DisplayList list = UiRoot::Get().BuildDisplayList();
  const DrawItem* glove = nullptr;
  for (const DrawItem& item : list.items) {
    if (item.kind == DrawItem::Kind::Image && item.image == "Skeletons/glove.svg") glove = &item;
  }
  // Fatal, since the next check dereferences the pointer.
  ASSERT_NE(glove, nullptr);
  // The pivot (bottom centre) sits on the slot's place: 1 unit right and 4.5 up of the graph's centre.
  ExpectPoint(
      glove->transform.Apply({glove->rect.x + glove->rect.width / 2, glove->rect.y + glove->rect.height}),
      {300 + 100, 400 - 450});
}

// The time is where the single Advance lands, in seconds, and the rotation is what the bone must
// show there, in degrees.
struct EaseCase {
  const char* ease;
  float time;
  float rotation;
};

class SkeletonEaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(SkeletonEaseTest, KeysAreInterpolatedWithTheEaseOfTheirSegment) {
  const EaseCase& c = GetParam();
  // The keys are 0 degrees at 1 s, 100 at 3 s and 50 at 4 s. Only the first key names an ease, and
  // it governs the segment up to the second. The bone's own rotation of 7 must not show, as the
  // animation has keys for it, even before the first of them.
  const std::string text =
      std::string(R"({"bones": [{"name": "b", "rotation": 7}], "animations": {"a": {"bones": {"b": {
      "rotation": [{"time": 1, "value": 0, "ease": ")") +
      c.ease + R"("}, {"time": 3, "value": 100}, {"time": 4, "value": 50}]}}}}})";
  SkeletonAnimation skeleton(ReadSkeleton(text));
  ASSERT_TRUE(skeleton.SetAnimation("a", false));
  // One jump from the start is enough: the pose depends on the time reached, not on the number of
  // advances.
  skeleton.Advance(c.time);
  EXPECT_NEAR(skeleton.BoneTransforms()[0].RotationDegrees(), c.rotation, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Eases, SkeletonEaseTest,
                         ::testing::Values(EaseCase{"linear", 0.5f, 0},   // before the first key: held
                                           EaseCase{"linear", 2.5f, 75},  // three quarters of the way
                                           EaseCase{"quadIn", 2, 25},   // half the time, a quarter of the way
                                           EaseCase{"quadOut", 2, 75},  // half the time, three quarters
                                           EaseCase{"sineInOut", 2, 50},  // symmetric
                                           EaseCase{"quadIn", 3.5f, 75},  // the next segment has its own ease
                                           EaseCase{"quadIn", 9, 50}));   // after the last key: held

TEST(SkeletonTest, PropertiesWithoutKeysKeepTheSetupPoseAndColoursAreEased) {
  auto data = ReadSkeleton(R"({"bones": [{"name": "b", "position": [3, 4], "scale": [2, 2]}],
    "slots": [{"name": "s", "bone": "b", "image": "a.svg", "color": "#ffffff"}],
    "animations": {"fade": {"bones": {"b": {"rotation": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}},
      "slots": {"s": {"color": [{"time": 0, "value": "#ffffffff"}, {"time": 1, "value": "#00000000"}]}}}}})");
  SkeletonAnimation skeleton(data);
  skeleton.SetAnimation("fade", false);
  skeleton.Advance(0.5f);
  // The animation keys rotation alone, so position and scale come from the bone's setup values.
  ExpectPoint(skeleton.BoneTransforms()[0].Apply({0, 0}), {3, 4});
  ExpectPoint(skeleton.BoneTransforms()[0].ScaleFactors(), {2, 2});
  // Halfway from opaque white to transparent black, colour and alpha alike have fallen to 0.5.
  EXPECT_NEAR(skeleton.SlotPoses()[0].color.a, 0.5f, 1e-5);
  EXPECT_NEAR(skeleton.SlotPoses()[0].color.r, 0.5f, 1e-5);
}

// Records what a skeleton reports, in order.
class SkeletonReportsTest : public ::testing::Test {
 protected:
  SkeletonReportsTest() : skeleton(ReadSkeleton(kArm)) {
    // The callbacks hold the fixture's address, which stays valid because the skeleton is a member
    // of it.
    skeleton.onStart = [this](const std::string& a) { reports.push_back("start " + a); };
    skeleton.onComplete = [this](const std::string& a) { reports.push_back("complete " + a); };
    skeleton.onEvent = [this](const std::string& a, const std::string& e) {
      // Writes the track time in eighths of a second, rounded to the nearest: 0.5 s reads as 4.
      reports.push_back(e + " " + a + " at " +
                        std::to_string(static_cast<int>(skeleton.TrackTime() * 8 + 0.5f)));
    };
  }

  // Frames of an eighth of a second, which add up without rounding.
  void Frames(int count) {
    // An eighth is a power of two and exact in a float, so eight frames give exactly 1 and key
    // times are hit without drift.
    for (int i = 0; i < count; ++i) skeleton.Advance(0.125f);
  }

  SkeletonAnimation skeleton;
  std::vector<std::string> reports;
};

TEST_F(SkeletonReportsTest, ANonLoopingAnimationCompletesOnceAndHoldsItsEnd) {
  skeleton.SetAnimation("wave", false);
  EXPECT_TRUE(reports.empty()) << "the start is reported with the first advance";
  // Thirty frames are 3.75 s, well past the one-second duration, so a second completion would show
  // up here.
  Frames(30);
  EXPECT_EQ(reports, (std::vector<std::string>{"start wave", "complete wave"}));
  // The track time stops at the duration instead of running on.
  EXPECT_FLOAT_EQ(skeleton.TrackTime(), 1);
  ExpectPoint(skeleton.BoneTransforms()[2].Apply({1, 0}), {-1, 4});
}

TEST_F(SkeletonReportsTest, EventsComeOncePerPassAtTheirTime) {
  skeleton.SetAnimation("pulse", true);
  // Eighteen frames are 2.25 s, two passes and a quarter. The first frame reports the start and
  // the event at 0 together, when the time is already one eighth. On frames 8 and 16 the pass
  // completes and the next one begins at once, so its first event reads 0. The events come in
  // order of time, though the JSON lists them the other way round.
  Frames(18);
  EXPECT_EQ(reports, (std::vector<std::string>{"start pulse", "begin pulse at 1", "beat pulse at 4",
                                               "complete pulse", "begin pulse at 0", "beat pulse at 4",
                                               "complete pulse", "begin pulse at 0"}));
  reports.clear();
  // One long frame passes three whole passes: each still reports its events and its end.
  skeleton.Advance(3);
  // The time goes from 0.25 to 3.25 s, past the ends at 1, 2 and 3 and the beats at 0.5, 1.5 and
  // 2.5.
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "complete pulse"), 3);
  EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                          [](const std::string& r) { return r.starts_with("beat"); }),
            3);
}

TEST_F(SkeletonReportsTest, SlotPicturesChangeAtTheirKeys) {
  skeleton.SetAnimation("pulse", false);
  // A lambda, so that each call reads the pose as it is then.
  const auto image = [&] { return *skeleton.SlotPoses()[0].image; };
  EXPECT_EQ(image(), "Skeletons/glove.svg") << "before its first key a slot shows its setup picture";
  // Five frames reach 0.625 s, between the keys at 0.5 and 0.75; two more reach 0.875 s, past the
  // second. A picture is held until the next key, never blended.
  Frames(5);
  EXPECT_EQ(image(), "Skeletons/fist.svg");
  Frames(2);
  EXPECT_EQ(image(), "") << "an empty key hides the slot";
}

TEST_F(SkeletonReportsTest, AListenerMaySetTheNextAnimationOrRemoveItself) {
  skeleton.onComplete = [this](const std::string& a) {
    reports.push_back("complete " + a);
    // The listener drops itself while it is running and then still uses its captured pointer, so
    // the skeleton must keep the called function alive until it returns.
    skeleton.onComplete = nullptr;
    skeleton.SetAnimation("pulse", false);
  };
  skeleton.SetAnimation("wave", false);
  // The wave takes 8 frames. The new animation reports its start with frame 9, already one eighth
  // in, and finishes on frame 16 unreported, since the listener is gone.
  Frames(25);
  EXPECT_EQ(reports, (std::vector<std::string>{"start wave", "complete wave", "start pulse",
                                               "begin pulse at 1", "beat pulse at 4"}));
  // A finished animation remains the current one.
  EXPECT_EQ(skeleton.CurrentAnimation(), "pulse");
}

TEST_F(SkeletonReportsTest, AnUnknownAnimationChangesNothing) {
  // Needed here because the refusal is read back from the app's log.
  HeadlessApp app;
  skeleton.SetAnimation("wave", true);
  Frames(3);
  EXPECT_FALSE(skeleton.SetAnimation("dance", false));
  EXPECT_TRUE(app.Logged("The skeleton has no animation dance"));
  EXPECT_EQ(skeleton.CurrentAnimation(), "wave");
  // Three frames of the wave: the refused call neither restarted nor cleared it.
  EXPECT_FLOAT_EQ(skeleton.TrackTime(), 0.375f);
}

struct MalformedCase {
  // Valid JSON in every case, since it is parsed before the read; just the content is wrong for a
  // skeleton.
  const char* json;
  const char* error;
};

class SkeletonMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(SkeletonMalformedTest, IsRefusedSayingWhere) {
  SkeletonData data;
  std::string error;
  EXPECT_FALSE(data.Read(Json::parse(GetParam().json), "", error));
  // The whole message is compared, so a change of wording in the reader has to be repeated in the
  // cases.
  EXPECT_EQ(error, GetParam().error);
}

// Messages count bones, slots and keys from 1. A field of the wrong type is reported by position,
// as in bone 1, while a broken reference uses the name, as in bone "a". The parent case does
// define "b", but after its child: order matters, not just presence. Errors inside an animation
// name the path down to the key.
INSTANTIATE_TEST_SUITE_P(
    Files, SkeletonMalformedTest,
    ::testing::Values(
        MalformedCase{R"([])", R"("skeleton" must be an object)"},
        MalformedCase{R"({"bones": []})", R"(a skeleton needs an array of "bones")"},
        MalformedCase{R"({"bones": [{"name": 3}]})", R"(bone 1: "name" must be a string)"},
        MalformedCase{R"({"bones": [{"name": "a", "position": [1]}]})",
                      R"(bone 1: "position" must be [x, y])"},
        MalformedCase{R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
                      R"(bone "a": its parent "b" must come before it)"},
        MalformedCase{R"({"bones": [{"name": "a"}, {"name": "a"}]})", R"(two bones named "a")"},
        MalformedCase{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})",
                      R"(slot "s": no bone "x")"},
        MalformedCase{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": 1}]})",
                      R"(slot 1: "color" must be "#rrggbb" or "#rrggbbaa")"},
        MalformedCase{R"({"bones": [{"name": "a"}], "animations": []})",
                      R"("animations" must be an object of animations by name)"},
        MalformedCase{R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {}}}}})",
                      R"(animation "x": no bone "b")"},
        MalformedCase{R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotation": 5}}}}})",
                      R"(animation "x": bone "a": "rotation" must be an array of keys)"},
        MalformedCase{
            R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotation": [{"time": 0}]}}}}})",
            R"(animation "x": bone "a": "rotation" key 1: a key is {"time", "value"})"},
        MalformedCase{R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"position":
            [{"time": 0, "value": [0, 0]}, {"time": 1, "value": "up"}]}}}}})",
                      R"(animation "x": bone "a": "position" key 2: "value" must be [x, y])"},
        MalformedCase{R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotation":
            [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}}}}})",
                      R"(animation "x": bone "a": "rotation" key 2: times must rise from 0)"},
        MalformedCase{R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotation":
            [{"time": 0, "value": 0, "ease": "bounce"}]}}}}})",
                      R"(animation "x": bone "a": "rotation" key 1: unknown ease "bounce")"},
        MalformedCase{
            R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": -1, "name": "e"}]}}})",
            R"(animation "x": an event is {"time" of 0 or more, "name"})"},
        MalformedCase{R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 1,
            "events": [{"time": 2, "name": "e"}]}}})",
                      R"(animation "x": "duration" ends before its last key or event)"}));

TEST(SkeletonFileTest, AMalformedSkeletonFileIsLoggedWithItsNameAndSkipped) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto root =
      std::filesystem::temp_directory_path() / ("zentavo-skeletons-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Skeletons");
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the app reads it.
  std::ofstream(root / "Skeletons/Good.json")
      << R"({"name": "Good", "skeleton": {"bones": [{"name": "root"}]}})";
  std::ofstream(root / "Skeletons/Bad.json") << R"({"name": "Bad", "skeleton": {"bones": [{"name": "root"}],
      "slots": [{"name": "lid", "bone": "hinge"}]}})";
  {
    // The app lives in this inner block, so it is gone before the folder is removed.
    HeadlessApp::Options options;
    options.extraAssetRoots = {root};
    HeadlessApp app(std::move(options));
    const auto templates = Templates::LoadFolder("Skeletons");
    std::vector<std::string> names;
    for (const auto& node : templates) names.push_back(node->Name());
    // Counted by name instead of comparing the whole list, so other templates found in that folder
    // do not matter.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Good"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Bad"), 0);
    // The bad file costs only itself: its message carries the path, the reason and the node.
    EXPECT_TRUE(app.Logged(
        "Template Skeletons/Bad.json skipped: skeleton: slot \"lid\": no bone \"hinge\" (node \"Bad\")"));
  }
  std::filesystem::remove_all(root);
}

}  // namespace
