/*
 * Feeds small JSON node descriptions to the template parser and checks both the node trees that
 * come back and the messages logged on the way. A parsed tree is a dormant prototype: Instantiate
 * makes running copies of it, and the tests compare a copy with its prototype and with a sibling
 * copy. Two kinds of bad input are kept apart: a structural fault makes Parse return null and fill
 * the error string, while a value of the wrong type or range is logged and its default is used. An
 * app object has to be alive around the calls, since it holds the log that the tests read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Particles.h"
#include "platform/Picture.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/TouchArea.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;

// Counts its own wake-ups, so a test can tell a node that was started from one that was only
// parsed or copied.
class Counter : public CloneableBehaviour<Counter> {
 public:
  int awakeCount = 0;

 protected:
  void Awake() override { ++awakeCount; }
};

// With the pivot a quarter in from the left, the body's picture starts at 0.83 - 0.25 * 3.32 = 0
// on x. On y it reaches 0.83 either way, half of 1.66. The shadow starts inactive, which lets a
// test switch it on in one copy and look for leaks in the others.
const char* const kBlock = R"({
  "name": "block",
  "children": [{
    "name": "body",
    "position": [0.83, 0],
    "picture": {"image": "body.svg", "size": [3.32, 1.66], "pivot": [0.25, 0.5]},
    "behaviours": ["Counter"],
    "children": [{"name": "shadow", "active": false, "picture": {"image": "shadow.svg", "order": -1}}]
  }]
})";

class TemplatesTest : public ::testing::Test {
 protected:
  // The name has to be registered before a template mentions it, as an unknown behaviour makes
  // Parse fail. This runs again for each test of the fixture, after the app member has been built.
  TemplatesTest() { Templates::RegisterBehaviour<Counter>("Counter"); }
  HeadlessApp app;
};

TEST_F(TemplatesTest, ACopyIsLiveAndIndependentOfItsTemplate) {
  std::string error;
  // The second argument is the folder that relative image names are resolved against: "body.svg"
  // is expected to come out as "Prefabs/Block/body.svg" further down.
  auto prototype = Templates::Parse(Json::parse(kBlock), "Prefabs/Block", error);
  ASSERT_TRUE(prototype) << error;
  EXPECT_EQ(prototype->FindChild("body")->GetBehaviour<Counter>()->awakeCount, 0) << "a template never runs";

  // Both copies are made before anything is edited, so an edit showing up in the second one would
  // mean that the copies share state.
  SceneNode* first = SceneManager::Get().Instantiate(*prototype);
  SceneNode* second = SceneManager::Get().Instantiate(*prototype);
  SceneNode* body = first->FindChild("body");
  body->SetLocalPosition({9, 9});
  body->GetBehaviour<Picture>()->color = Color::FromHex("#ff0000");
  first->FindChild("body/shadow")->SetActive(true);

  EXPECT_EQ(body->GetBehaviour<Counter>()->awakeCount, 1);
  EXPECT_EQ(body->GetBehaviour<Picture>()->image, "Prefabs/Block/body.svg");
  // The prototype is checked along with the sibling: an edit that reached it would also show in
  // later copies.
  for (const SceneNode* untouched : {prototype.get(), second}) {
    const SceneNode* otherBody = untouched->FindChild("body");
    EXPECT_NEAR(otherBody->LocalPosition().x, 0.83f, 1e-6);
    EXPECT_EQ(otherBody->GetBehaviour<Picture>()->color, Color{});
    EXPECT_FALSE(untouched->FindChild("body/shadow")->ActiveSelf());
  }
}

TEST_F(TemplatesTest, ATouchAreaWithoutASizeTakesTheBoundsOfThePicture) {
  std::string error;
  auto prototype = Templates::Parse(Json::parse(kBlock), "", error);
  SceneNode* copy = SceneManager::Get().Instantiate(*prototype);
  // The area is added to a live copy and given no size, so it has to find the Picture on the same
  // node.
  auto* area = copy->FindChild("body")->AddBehaviour<TouchArea>();
  EXPECT_FLOAT_EQ(area->size.x, 3.32f);
  // The centre is relative to the node: (0.5 - 0.25) * 3.32 = 0.83. It equals the body's x
  // position only by the choice of numbers; in world space the centre lies at 0.83 + 0.83 = 1.66.
  EXPECT_FLOAT_EQ(area->center.x, 0.83f);
  // The body sits at x 0.83 with a quarter of its 3.32 width left of it: the picture spans 0 to 3.32.
  EXPECT_TRUE(area->ContainsWorldPoint({3.2f, 0.8f}));
  EXPECT_FALSE(area->ContainsWorldPoint({-0.2f, 0})) << "left of the picture's left edge";
  // The top edge is at 0.83, so 0.9 is just outside while the 0.8 tested before is just inside.
  EXPECT_FALSE(area->ContainsWorldPoint({1, 0.9f})) << "above its top edge";
}

TEST_F(TemplatesTest, MalformedTemplatesAreRefusedWithAMessageNamingTheNode) {
  struct Case {
    const char* json;
    // A part of the message, not the whole of it. Where a nested node is at fault the message
    // names that child, and the whole tree is refused, not just the branch.
    const char* expected;
  };
  for (const Case& c : {
           Case{R"({"children": []})", "needs a \"name\""},
           Case{R"({"name": "frame", "position": [1]})", "node \"frame\""},
           Case{R"({"name": "hint", "behaviours": ["NoSuchThing"]})", "unknown behaviour \"NoSuchThing\""},
           Case{R"({"name": "p", "children": [{"name": "c", "picture": {}}]})", "node \"c\""},
       }) {
    std::string error;
    EXPECT_EQ(Templates::Parse(Json::parse(c.json), "", error), nullptr) << c.json;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(TemplatesTest, AWrongValueIsOneLogLineAndReadsAsMissing) {
  struct Case {
    const char* json;
    const char* line;
    // Runs on the parsed node itself, without instantiating it, so it sees the values exactly as
    // the parser left them.
    std::function<void(const SceneNode&)> check;
  };
  const auto picture = [](const SceneNode& node) { return node.GetBehaviour<Picture>(); };
  const auto effect = [](const SceneNode& node) { return node.GetBehaviour<ParticleEffect>(); };
  // Defaults depend on what reads the value: a bad "order" becomes 0 for a picture but 10 for a
  // particle effect. Numbers of the right type but out of range, such as 1e9 for "maxParticles",
  // are treated like wrong types and are not clamped to the limit.
  for (const Case& c : {
           Case{
               R"({"name": "a", "picture": {"image": "a.svg", "order": "x"}})",
               "Template, node \"a\": \"order\" must be an integer from -1000 to 1000; it is read as missing",
               [&](const SceneNode& n) { EXPECT_EQ(picture(n)->order, 0); }},
           Case{R"({"name": "a", "picture": {"image": "a.svg", "color": 5}})",
                "Template, node \"a\": \"color\" must be a string; it is read as missing",
                [&](const SceneNode& n) { EXPECT_EQ(picture(n)->color, Color{}); }},
           Case{R"({"name": "a", "rotation": "left"})",
                "Template, node \"a\": \"rotation\" must be a number from -1000000 to 1000000; it is read as "
                "missing",
                [](const SceneNode& n) { EXPECT_EQ(n.LocalRotation(), 0); }},
           Case{R"({"name": "a", "active": "yes"})",
                "Template, node \"a\": \"active\" must be true or false; it is read as missing",
                [](const SceneNode& n) { EXPECT_TRUE(n.ActiveSelf()); }},
           Case{R"({"name": "a", "children": {"name": "b"}})",
                "Template, node \"a\": \"children\" must be an array; it is read as missing",
                [](const SceneNode& n) { EXPECT_EQ(n.Child(0), nullptr); }},
           Case{R"({"name": "a", "particles": {"image": "p.svg", "bursts": [{"time": "soon", "count": 3}]}})",
                "Template, node \"a\", burst 0: \"time\" must be a number from 0 to 3600; it is read as "
                "missing",
                [&](const SceneNode& n) {
                  // The burst survives its bad "time": that field alone falls back to 0, and the
                  // count of 3 beside it is kept. A failing ASSERT here leaves only the lambda,
                  // not the test.
                  ASSERT_EQ(effect(n)->settings.bursts.size(), 1u);
                  EXPECT_EQ(effect(n)->settings.bursts[0].time, 0);
                  EXPECT_EQ(effect(n)->settings.bursts[0].count, 3);
                }},
           Case{R"({"name": "a", "particles": {"image": "p.svg", "maxParticles": 1e9}})",
                "Template, node \"a\": \"maxParticles\" must be an integer from 0 to 2000; it is read as "
                "missing",
                [&](const SceneNode& n) { EXPECT_EQ(effect(n)->settings.maxParticles, 100); }},
           Case{R"({"name": "a", "particles": {"image": "p.svg", "bursts": [{"count": 1000000000}]}})",
                "Template, node \"a\", burst 0: \"count\" must be an integer from 0 to 2000; it is read as "
                "missing",
                [&](const SceneNode& n) { EXPECT_EQ(effect(n)->settings.bursts[0].count, 0); }},
           Case{R"({"name": "a", "particles": {"image": "p.svg", "rate": 1e30}})",
                "Template, node \"a\": \"rate\" must be a number from 0 to 10000; it is read as missing",
                [&](const SceneNode& n) { EXPECT_EQ(effect(n)->settings.rate, 0); }},
           Case{
               R"({"name": "a", "particles": {"image": "p.svg", "order": "x", "loop": 1}})",
               "Template, node \"a\": \"order\" must be an integer from -1000 to 1000; it is read as missing",
               [&](const SceneNode& n) { EXPECT_EQ(effect(n)->settings.order, 10); }},
       }) {
    // Without this, a line logged by an earlier case could satisfy the check for this one.
    app.ClearLog();
    std::string error;
    const auto node = Templates::Parse(Json::parse(c.json), "", error);
    ASSERT_TRUE(node) << c.json << ": " << error;
    EXPECT_TRUE(app.Logged(c.line)) << c.json << "\n"
                                    << (app.LogLines().empty() ? "" : app.LogLines().front());
    c.check(*node);
  }
}

TEST_F(TemplatesTest, AnEffectCannotMakeAFrameEmitWithoutBound) {
  std::string error;
  const auto node = Templates::Parse(
      Json::parse(R"({"name": "a", "particles": {"image": "p.svg", "rate": 10000, "maxParticles": 2000,
                      "bursts": [{"time": 0, "count": 2000}, {"time": 0, "count": 2000}]}})"),
      "", error);
  ASSERT_TRUE(node) << error;
  SceneNode* copy = SceneManager::Get().Instantiate(*node);
  auto* particles = copy->GetBehaviour<ParticleEffect>();
  // Ten steps of a whole second at rate 10000 ask for 100000 particles, plus 4000 from the two
  // bursts. Rate, burst count and maxParticles are all at the top of their accepted ranges, so the
  // cap of 2000 has to hold by itself.
  for (int frame = 0; frame < 10; ++frame) particles->Simulate(1);
  EXPECT_LE(particles->Particles().size(), 2000u);
}

// Uses no fixture because the app needs an extra asset root, which is set in its options before it
// is built.
TEST(TemplatesFolderTest, LoadingAFolderSkipsAndLogsABrokenFileAndKeepsTheRest) {
  const auto root =
      std::filesystem::temp_directory_path() / ("zentavo-templates-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Prefabs/Testing");
  std::ofstream(root / "Prefabs/Testing/a.json") << R"({"name": "frame2"})";
  // The broken file sorts between the two good ones, so loading has to carry on past it. Each
  // stream is a temporary that closes at the end of its statement, so the text is on disk before
  // the folder is read.
  std::ofstream(root / "Prefabs/Testing/b.json") << R"({"name": "broken", )";
  std::ofstream(root / "Prefabs/Testing/c.json") << R"({"name": "frame3"})";
  {
    HeadlessApp::Options options;
    options.extraAssetRoots = {root};
    HeadlessApp app(std::move(options));
    const auto templates = Templates::LoadFolder("Prefabs/Testing");
    ASSERT_EQ(templates.size(), 2u);
    // Results are expected in file name order: a.json first, then c.json, with no empty slot for
    // b.json.
    EXPECT_EQ(templates[0]->Name(), "frame2");
    EXPECT_EQ(templates[1]->Name(), "frame3");
    EXPECT_TRUE(app.Logged("Template Prefabs/Testing/b.json skipped: is not valid JSON"));
  }
  std::filesystem::remove_all(root);
}

}  // namespace
