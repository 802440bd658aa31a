// What the page's browser tests ask the running game, exported to JavaScript: where a UI object is
// on the canvas and whether a player could touch it. The answers are JSON in canvas pixels; the page
// turns them into CSS pixels (see web/zentavo-page.js).

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "platform/Json.h"
#include "platform/UiLookup.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"

namespace {

// The last answer, kept until the next call so that JavaScript can copy it.
std::string answer;

Platform::UiObject* FindPath(std::string_view path) {
  size_t slash = path.find('/');
  Platform::UiObject* object = Platform::UiLookup::Find(path.substr(0, slash));
  while (object != nullptr && slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
    slash = path.find('/');
    object = Platform::UiLookup::FindUnder(*object, path.substr(0, slash));
  }
  return object;
}

// Whether a press at the object's centre reaches it: it takes touches, and nothing above it (a
// window's mask, a guide's cover) takes the press first.
bool PressReaches(const Platform::UiObject& object) {
  if (!object.TouchableInHierarchy()) return false;
  const Platform::Vec2 centre = object.LocalToGlobal({object.Width() / 2, object.Height() / 2});
  for (const Platform::UiObject* hit = Platform::UiRoot::Get().HitTestGlobal(centre); hit != nullptr;
       hit = hit->Parent()) {
    if (hit == &object) return true;
  }
  return false;
}

}  // namespace

// The object at `path` ("btnPlay", or "btnPlay/title" for the one of that name inside it) that a
// player would see first (UiLookup), as {"x", "y", "width", "height", "shown", "touchable", "enabled"}
// and, for a text, "text", for a text input also "focused"; or null. "touchable" says that a press at
// its centre would reach it, as a player's finger would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zentavo_find(const char* path) {
  using namespace Platform;
  const UiObject* object = FindPath(path);
  if (object == nullptr) {
    answer = "null";
    return answer.c_str();
  }
  const Rect box = UiLookup::BoxOnScreen(*object);
  Json found{{"x", box.x},
             {"y", box.y},
             {"width", box.width},
             {"height", box.height},
             {"shown", object->VisibleInHierarchy()},
             {"touchable", PressReaches(*object)},
             {"enabled", !object->Grayed()}};
  if (const auto* text = dynamic_cast<const UiText*>(object)) found["text"] = text->Text();
  if (const auto* input = dynamic_cast<const UiTextInput*>(object)) found["focused"] = input->Focused();
  answer = found.dump();
  return answer.c_str();
}
