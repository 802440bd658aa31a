/*
 * Builds trees of UI objects from the JSON component files of a package, and finds the picture
 * files that they name. AddPackage has to register a package first; CreateObject then fetches the
 * parsed definition and a Builder turns it into objects, with a further Builder for each nested
 * component. Parsed files and resolved picture URLs are kept in a Registry held by RunStorage. A
 * member of the wrong type or range is logged and replaced by a fallback, while a structural fault
 * throws PackageError, which CreateObject logs before it returns null.
 */
#include "platform/UiPackage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/JsonInput.h"
#include "platform/Log.h"
#include "platform/PrintableText.h"
#include "platform/Resources.h"
#include "platform/RunStorage.h"
#include "platform/UiButton.h"
#include "platform/UiController.h"
#include "platform/UiGraph.h"
#include "platform/UiList.h"
#include "platform/UiLoader.h"
#include "platform/UiProgressBar.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "platform/WholeInteger.h"

namespace Platform {

namespace {

// A fault in a component file; the message names what is wrong.
struct PackageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Packages map to their components, and those to parsed JSON. Map nodes stay in place when others
// are added, which lets Definition hand out pointers into this cache. The transparent comparison
// allows lookups by string_view without making a string.
struct Registry {
  std::map<std::string, std::map<std::string, Json, std::less<>>, std::less<>> packages;
  // Picture URLs already looked up, so that drawing does not ask the file system every frame.
  std::map<std::string, std::string, std::less<>> resolved;
};

// The outermost component has depth 0, so depth 16 is still built and 17 is refused. This is what
// ends a component that contains itself.
constexpr int kMaxNesting = 16;

std::string Folder(std::string_view package) {
  return "UI/" + std::string(package);
}

// The pointer leads into `json` and is good as long as that value lives. A value that is no object
// gives null too.
const Json* Member(const Json& json, const char* key) {
  const auto it = json.find(key);
  return it == json.end() ? nullptr : &*it;
}

// Limits on what a component may ask for: positions and sizes in design pixels (a size bounds the
// pictures drawn for it), scales, counts and page numbers.
constexpr float kMaxCoordinate = 100000;
constexpr float kMaxSize = 8192;
constexpr float kMaxScale = 100;
constexpr int kMaxCount = 1000;
constexpr float kMaxFontSize = 1000;
constexpr float kMaxSeconds = 3600;
constexpr int kMaxTextLength = 100000;

// A picture's natural size as layout may use it: unknown (zero) when not a size up to kMaxSize.
Vec2 Capped(Vec2 size) {
  // NaN fails both comparisons and so counts as unknown. One bad side discards both: 100 x 9000
  // becomes 0 x 0.
  const auto fits = [](float v) { return v >= 0 && v <= kMaxSize; };
  return fits(size.x) && fits(size.y) ? size : Vec2{};
}

// The size of an SVG or PNG picture in pixels, read from its header; zero when unknown.
Vec2 PictureSize(const std::string& path) {
  const auto bytes = Resources::ReadText(path);
  if (!bytes) return {};
  // A PNG holds its width at byte 16 and its height at byte 20, both big-endian, so the header
  // must reach past byte 23. The bytes 0, 0, 1, 44 give 256 + 44 = 300.
  if (bytes->size() > 24 && bytes->compare(1, 3, "PNG") == 0) {
    auto be32 = [&](size_t at) {
      // Read as unsigned, since a plain char of 128 or more could turn negative and spoil the
      // shifts.
      const auto* b = reinterpret_cast<const unsigned char*>(bytes->data() + at);
      return static_cast<float>((uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) |
                                b[3]);
    };
    return Capped({be32(16), be32(20)});
  }
  const size_t svg = bytes->find("<svg");
  if (svg == std::string::npos) return {};
  // Only the opening tag is searched, so attributes of inner elements do not count. Without a
  // closing bracket the length is huge and substr stops at the end of the text.
  const std::string tag = bytes->substr(svg, bytes->find('>', svg) - svg);
  auto attribute = [&](const char* name) -> float {
    // The leading space keeps "width" from matching the end of a longer name such as
    // "stroke-width". strtof stops at the first character that is no part of a number, so "64px"
    // gives 64.
    const std::string key = std::string(" ") + name + "=\"";
    const size_t at = tag.find(key);
    return at == std::string::npos ? 0 : std::strtof(tag.c_str() + at + key.size(), nullptr);
  };
  const size_t box = tag.find("viewBox=\"");
  // The viewBox wins over width and height: "0 0 64 32" gives 64 x 32. The 9 skips the characters
  // of the key up to its opening quote. If four numbers cannot be read, the two attributes are
  // used.
  if (box != std::string::npos) {
    float x, y, w, h;
    if (std::sscanf(tag.c_str() + box + 9, "%f %f %f %f", &x, &y, &w, &h) == 4) return Capped({w, h});
  }
  return Capped({attribute("width"), attribute("height")});
}

// Turns one component definition into objects. It carries the package that bare names belong to
// and the JsonInput that names the current place in log lines, so a component from another file
// needs a Builder of its own.
class Builder {
 public:
  Builder(std::string_view package, std::string_view component)
      : package_(package),
        input_("UI package " + std::string(package) + ", component " + std::string(component) + " (" +
               Folder(package) + "/" + std::string(component) + ".json)") {}

  // Members read by the rule of JsonInput: an absent one gives `fallback`, and so does one of the
  // wrong type or out of its range, after one log line naming the file, the child and the member.
  float Number(const Json& json, const char* key, float fallback, float low = -kMaxCoordinate,
               float high = kMaxCoordinate) const {
    return input_.Number(json, key, low, high).value_or(fallback);
  }

  int Integer(const Json& json, const char* key, int fallback, int low, int high) const {
    return input_.Int(json, key, low, high).value_or(fallback);
  }

  bool Flag(const Json& json, const char* key, bool fallback) const {
    return input_.Bool(json, key).value_or(fallback);
  }

  std::string Text(const Json& json, const char* key, std::string fallback = {}) const {
    return input_.String(json, key).value_or(std::move(fallback));
  }

  // The members of an array member; none when it is absent or no array.
  const Json& List(const Json& json, const char* key) const {
    // Static because a reference is returned. In the other case the reference leads into `json`,
    // which must therefore outlive its use; the same holds for Members.
    static const Json none = Json::array();
    const Json* list = input_.Array(json, key);
    return list != nullptr ? *list : none;
  }

  // An object member; an empty one when it is absent or no object.
  const Json& Members(const Json& json, const char* key) const {
    static const Json none = Json::object();
    const Json* members = input_.Object(json, key);
    return members != nullptr ? *members : none;
  }

  // A number or [x, y]; nothing, with a log line, when the value is neither or out of range.
  std::optional<Vec2> Pair(const Json& value, const char* what, float low = -kMaxCoordinate,
                           float high = kMaxCoordinate) const {
    const auto fits = [&](const Json& v) {
      return v.is_number() && v.get<double>() >= low && v.get<double>() <= high;
    };
    // A single number serves for both axes, so a scale of 2 means {2, 2}.
    if (fits(value)) return Vec2{value.get<float>(), value.get<float>()};
    if (value.is_array() && value.size() == 2 && fits(value[0]) && fits(value[1])) {
      return Vec2{value[0].get<float>(), value[1].get<float>()};
    }
    input_.Reject(std::string("\"") + what + "\"", "[x, y] of numbers from " +
                                                       std::to_string(static_cast<int>(low)) + " to " +
                                                       std::to_string(static_cast<int>(high)));
    return std::nullopt;
  }

  Vec2 Pair(const Json& json, const char* key, Vec2 fallback, float low = -kMaxCoordinate,
            float high = kMaxCoordinate) const {
    const Json* value = Member(json, key);
    // An absent member gives the fallback silently; one that is present but unusable is logged by
    // the other overload first.
    return value == nullptr ? fallback : Pair(*value, key, low, high).value_or(fallback);
  }

  // "#rrggbb" or "#rrggbbaa"; `fallback` otherwise.
  Color ColorOf(const Json& json, const char* key, Color fallback) const {
    const std::string hex = Text(json, key);
    if (hex.empty()) return fallback;
    // Seven characters are the mark and three pairs of digits, nine add a pair for alpha.
    if (hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) {
      input_.Reject(std::string("\"") + key + "\"", "#rrggbb or #rrggbbaa");
      return fallback;
    }
    return Color::FromHex(hex.c_str());
  }

  // Works in a fixed order: the object itself, its controllers, children, transitions, and then
  // the selected pages. `depth` counts the components around this one. On a throw the half-built
  // tree is freed by its unique_ptr.
  std::unique_ptr<UiComponent> Component(const Json& json, int depth) {
    if (!json.is_object()) throw PackageError("a component must be a JSON object");
    if (depth > kMaxNesting) throw PackageError("components nest too deep (a component contains itself?)");
    const std::string extension = Text(json, "extension");
    std::unique_ptr<UiComponent> component;
    if (extension == "button") {
      auto button = std::make_unique<UiButton>();
      // value() returns a copy, whose life the const reference extends to the end of the block.
      const Json& options = json.value("button", Json::object());
      const std::string mode = Text(options, "mode", "common");
      if (mode != "common" && mode != "check")
        throw PackageError("button mode must be \"common\" or \"check\"");
      button->mode = mode == "check" ? UiButton::Mode::Check : UiButton::Mode::Common;
      button->relatedController = Text(options, "relatedController");
      // -1 lies below the lowest page number and stands for a button without a page in its file.
      button->relatedPage = Integer(options, "relatedPage", -1, -1, kMaxCount);
      component = std::move(button);
    } else if (extension == "progressBar") {
      component = std::make_unique<UiProgressBar>();
    } else if (extension.empty()) {
      component = std::make_unique<UiComponent>();
    } else {
      throw PackageError("unknown extension \"" + extension + "\"");
    }
    component->SetSize(Pair(json, "size", {0, 0}, 0, kMaxSize));
    component->SetPivot(Pair(json, "pivot", {0, 0}));
    // The fallback is what the new object already has, so a type's own default survives when the
    // file says nothing.
    component->SetOpaque(Flag(json, "opaque", component->Opaque()));
    component->SetClipsChildren(Flag(json, "clip", false));
    const Json& controllers = List(json, "controllers");
    for (const Json& controller : controllers) {
      const std::string name = Text(controller, "name");
      if (name.empty()) throw PackageError("a controller needs a \"name\"");
      std::vector<std::string> pages;
      for (const Json& page : List(controller, "pages")) {
        // A page name that is no string is kept as its JSON text, so the number 1 becomes "1".
        pages.push_back(page.is_string() ? page.get<std::string>() : page.dump());
      }
      // A controller must have at least one page, because the selection below starts from index 0.
      if (pages.empty()) throw PackageError("controller \"" + name + "\" has no pages");
      component->AddController(std::make_unique<UiController>(*component, name, std::move(pages)));
    }
    // Children come before transitions, because Transition looks up its targets among them and
    // throws when one is missing.
    for (const Json& child : List(json, "children")) Child(*component, child, depth);
    for (const Json& transition : List(json, "transitions")) Transition(*component, transition);
    // Pages are selected last, when the children and their gears are in place. The index pairs
    // each definition with its controller by order; this works because the loop above adds exactly
    // one controller per entry or throws.
    for (size_t i = 0; const Json& controller : controllers) {
      component->Controllers()[i++]->SetSelectedIndex(Integer(controller, "selected", 0, 0, kMaxCount));
    }
    if (auto* bar = dynamic_cast<UiProgressBar*>(component.get())) {
      const Json& options = json.value("progress", Json::object());
      bar->SetMax(Number(options, "max", 100));
      bar->SetValue(Number(options, "value", 0));
    }
    return component;
  }

 private:
  // Applies the members that all child types share. Child calls it after the type-specific part,
  // so for a nested component these values are laid over those from its own file.
  void Common(UiObject& object, const Json& json) {
    object.SetName(Text(json, "name"));
    object.SetPosition(Pair(json, "xy", {0, 0}));
    // Size and pivot are touched only when given, so an instance otherwise keeps those of its
    // definition. Scale, rotation and alpha have no such check and fall back to 1, 0 and 1.
    if (Member(json, "size")) object.SetSize(Pair(json, "size", object.Size(), 0, kMaxSize));
    if (Member(json, "pivot")) object.SetPivot(Pair(json, "pivot", {0, 0}));
    object.SetScale(Pair(json, "scale", {1, 1}, -kMaxScale, kMaxScale));
    object.SetRotation(Number(json, "rotation", 0));
    object.SetAlpha(Number(json, "alpha", 1));
    object.SetVisible(Flag(json, "visible", true));
    object.SetTouchable(Flag(json, "touchable", object.Touchable()));
    object.SetGrayed(Flag(json, "grayed", false));
    const std::string anchor = Text(json, "anchor", "design");
    // An unknown anchor name counts as "design", without a log line.
    object.SetAnchor(anchor == "screen"   ? UiObject::Anchor::Screen
                     : anchor == "bottom" ? UiObject::Anchor::Bottom
                                          : UiObject::Anchor::Design);
    for (const Json& gearJson : List(json, "gears")) {
      UiObject::Gear gear;
      gear.controller = Text(gearJson, "controller");
      // ApplyGears matches gears by controller name, so a gear without one could not be matched to
      // a named controller.
      if (gear.controller.empty()) throw PackageError("a gear needs a \"controller\"");
      for (const Json& page : List(gearJson, "display")) {
        // An unusable page is logged and left out; the other pages of the gear still count.
        if (const std::optional<int> number =
                input_.IntValue(page, "a gear's \"display\" page", 0, kMaxCount)) {
          gear.displayPages.push_back(*number);
        }
      }
      const Json& positions = Members(gearJson, "xy");
      // JSON keys are strings, so the page number is parsed from the key. With {"0": [10, 20],
      // "2": [10, 80]} the object moves on pages 0 and 2 and stays where it is on page 1.
      for (const auto& [page, position] : positions.items()) {
        const std::optional<int> number = WholeInteger::ParseInt(page, 0, kMaxCount);
        const std::optional<Vec2> at = number ? Pair(position, "xy") : std::nullopt;
        // Pair logs a bad position itself, so only a bad page number is reported here and each
        // faulty entry gets one line.
        if (!number) input_.Reject("a gear's \"xy\" page " + PrintableText::Quote(page), "a page number");
        if (at) gear.positions.emplace_back(*number, *at);
      }
      object.Gears().push_back(std::move(gear));
    }
  }

  // Shared by text and input children. Font size and colours fall back to the object's own values,
  // and unknown alignment names to left and middle.
  void TextStyle(UiText& text, const Json& json) {
    text.fontSize = Number(json, "fontSize", text.fontSize, 0, kMaxFontSize);
    text.color = ColorOf(json, "color", text.color);
    text.bold = Flag(json, "bold", false);
    const std::string align = Text(json, "align", "left");
    text.align = align == "center"  ? TextBlock::Align::Center
                 : align == "right" ? TextBlock::Align::Right
                                    : TextBlock::Align::Left;
    const std::string valign = Text(json, "valign", "middle");
    text.verticalAlign = valign == "top"      ? TextBlock::VerticalAlign::Top
                         : valign == "bottom" ? TextBlock::VerticalAlign::Bottom
                                              : TextBlock::VerticalAlign::Middle;
    text.wrap = Flag(json, "wrap", false);
    text.outline = ColorOf(json, "outline", text.outline);
    text.outlineWidth = Number(json, "outlineWidth", 0, 0, kMaxFontSize);
    const std::string content = Text(json, "text");
    // The same "text" member is read either way; "markup" decides whether it is taken as markup or
    // as plain text.
    if (Flag(json, "markup", false)) {
      text.SetMarkup(content);
    } else {
      text.SetText(content);
    }
  }

  std::string PictureUrl(const Json& json, const char* key) {
    const std::string value = Text(json, key);
    if (value.empty() || value.starts_with("ui://")) return value;
    const size_t dot = value.rfind('.');
    return UiPackage::GetItemURL(package_, dot == std::string::npos ? value : value.substr(0, dot));
  }

  // Builds one child, applies the shared members and gives it to the parent. It calls itself for
  // the fixed items of a list and goes through Component for a nested one; only the latter raises
  // the depth.
  void Child(UiComponent& parent, const Json& json, int depth) {
    if (!json.is_object()) throw PackageError("a child must be a JSON object");
    const std::string type = Text(json, "type");
    const std::string name = Text(json, "name");
    // Log lines about the child's members name the child too.
    const JsonInput component = input_;
    input_ = component.Within("child " + PrintableText::Quote(name));
    try {
      std::unique_ptr<UiObject> object;
      if (type == "graph") {
        auto graph = std::make_unique<UiGraph>();
        const std::string shape = Text(json, "shape", "rect");
        graph->shape = shape == "roundRect" ? DrawItem::Shape::RoundRect
                       : shape == "ellipse" ? DrawItem::Shape::Ellipse
                       : shape == "polygon" ? DrawItem::Shape::Polygon
                                            : DrawItem::Shape::Rect;
        // The shape is switched on by the presence of a fill or outline member, even if its colour
        // turns out unusable.
        graph->drawShape = Member(json, "fill") != nullptr || Member(json, "outline") != nullptr;
        graph->fill = ColorOf(json, "fill", Color{0, 0, 0, 0});
        graph->gradient = Member(json, "fillBottom") != nullptr;
        // Falling back to the fill means that an unusable lower colour gives a gradient between
        // two equal colours.
        graph->fillBottom = ColorOf(json, "fillBottom", graph->fill);
        graph->outline = ColorOf(json, "outline", graph->outline);
        graph->outlineWidth = Number(json, "outlineWidth", 0);
        graph->radius = Number(json, "radius", 0);
        // The outline is drawn every frame, so its points are capped like every count.
        static const Json none = Json::array();
        const Json& listed = List(json, "points");
        // A list that is too long is dropped whole, not cut: 1000 points are taken, 1001 give
        // none. A single bad point is merely skipped.
        const bool tooMany = listed.size() > static_cast<size_t>(kMaxCount);
        if (tooMany) input_.Reject("\"points\"", "at most " + std::to_string(kMaxCount) + " points");
        for (const Json& point : tooMany ? none : listed) {
          if (const std::optional<Vec2> at = Pair(point, "points")) graph->points.push_back(*at);
        }
        object = std::move(graph);
      } else if (type == "image" || type == "loader") {
        auto loader = std::make_unique<UiLoader>();
        loader->SetUrl(PictureUrl(json, type == "image" ? "src" : "url"));
        // The default depends on the type, stretch for an image and fit for a loader, but an
        // unknown name means fit for both.
        const std::string fill = Text(json, "fill", type == "image" ? "stretch" : "fit");
        loader->fill = fill == "stretch" ? UiLoader::Fill::Stretch
                       : fill == "none"  ? UiLoader::Fill::None
                                         : UiLoader::Fill::Fit;
        loader->color = ColorOf(json, "color", loader->color);
        // Needs the URL set above. The size is zero when the picture cannot be read or its header
        // gives no usable size.
        loader->naturalSize = PictureSize(UiPackage::ResolveUrl(loader->Url()));
        object = std::move(loader);
      } else if (type == "text") {
        auto text = std::make_unique<UiText>();
        TextStyle(*text, json);
        object = std::move(text);
      } else if (type == "input") {
        auto input = std::make_unique<UiTextInput>();
        TextStyle(*input, json);
        input->promptText = Text(json, "prompt");
        // The range starts at 0 and so does the fallback, so the cast cannot wrap a negative
        // number into a huge length.
        input->maxLength = static_cast<size_t>(Integer(json, "maxLength", 0, 0, kMaxTextLength));
        object = std::move(input);
      } else if (type == "list") {
        auto list = std::make_unique<UiList>();
        const std::string arrangement = Text(json, "arrangement", "column");
        list->arrangement = arrangement == "row"    ? UiList::Arrangement::Row
                            : arrangement == "grid" ? UiList::Arrangement::Grid
                                                    : UiList::Arrangement::Column;
        list->columns = Integer(json, "columns", 1, 1, kMaxCount);
        list->lineGap = Number(json, "lineGap", 0);
        list->columnGap = Number(json, "columnGap", 0);
        list->foldInvisibleItems = Flag(json, "foldInvisible", false);
        const std::string item = Text(json, "item");
        // A bare name gets this package in front: "Row" in package Main becomes "Main/Row". An
        // empty name stays empty, so that "no default item" is not turned into "Main/".
        list->defaultItem =
            item.empty() || item.find('/') != std::string::npos ? item : package_ + "/" + item;
        // Items that the list always holds, such as a fixed column of buttons.
        for (const Json& child : json.value("children", Json::array())) Child(*list, child, depth);
        object = std::move(list);
      } else if (type == "component") {
        const std::string src = Text(json, "src");
        if (src.empty()) throw PackageError("a component child needs a \"src\"");
        // "Common/Button" names a component of package Common, while "Button" alone is looked up
        // in the package being built.
        const size_t slash = src.find('/');
        const std::string package = slash == std::string::npos ? package_ : src.substr(0, slash);
        const std::string component = slash == std::string::npos ? src : src.substr(slash + 1);
        // The pointer stays good while the instance is built, although nested components may add
        // further entries to the cache.
        const Json* definition = Definition(package, component);
        if (definition == nullptr) throw PackageError("no component \"" + src + "\"");
        // The new Builder carries the other package, so bare names inside that definition are
        // resolved there and not here.
        auto instance = Builder(package, component).Component(*definition, depth + 1);
        // Runs after the definition has selected its own pages and values, so those given by this
        // child win.
        Overrides(*instance, json);
        object = std::move(instance);
      } else {
        throw PackageError("unknown type \"" + type + "\"");
      }
      Common(*object, json);
      parent.AddChild(std::move(object));
    } catch (const PackageError& error) {
      // The log context is put back on both ways out, so that later log lines do not name this
      // child.
      input_ = component;
      // Each level puts its child's name in front, so the final message reads as a path: child
      // "panel": child "icon": unknown type "x".
      throw PackageError("child \"" + name + "\": " + error.what());
    }
    input_ = component;
  }

  // Changes only what the child's JSON mentions; the rest stays as the component's definition set
  // it. Members that do not fit the instance's type, such as a title on a progress bar, are passed
  // over.
  void Overrides(UiComponent& instance, const Json& json) {
    if (auto* button = dynamic_cast<UiButton*>(&instance)) {
      if (Member(json, "title")) button->SetTitle(Text(json, "title"));
      if (Member(json, "icon")) button->SetIcon(PictureUrl(json, "icon"));
      if (Member(json, "selected")) button->SetSelected(Flag(json, "selected", false));
    }
    if (auto* bar = dynamic_cast<UiProgressBar*>(&instance)) {
      if (Member(json, "max")) bar->SetMax(Number(json, "max", 100));
      if (Member(json, "value")) bar->SetValue(Number(json, "value", 0));
    }
    for (const auto& [controller, page] : Members(json, "pages").items()) {
      UiController* c = instance.GetController(controller);
      // A wrong controller name stops the build, whereas a wrong page number is logged and leaves
      // the selected page as it was.
      if (c == nullptr) throw PackageError("no controller " + PrintableText::Quote(controller) + " to set");
      if (const std::optional<int> number =
              input_.IntValue(page, "page of " + PrintableText::Quote(controller), 0, kMaxCount)) {
        c->SetSelectedIndex(*number);
      }
    }
  }

  // Reads one named animation of `component`, whose children must already be there. Faults are
  // rethrown with the transition's name in front.
  void Transition(UiComponent& component, const Json& json) {
    const std::string name = Text(json, "name");
    if (name.empty()) throw PackageError("a transition needs a \"name\"");
    try {
      auto transition = std::make_unique<UiTransition>(component, name);
      for (const Json& itemJson : List(json, "items")) {
        UiTransition::Item item;
        item.target = Text(itemJson, "target");
        // An empty target skips the lookup; a named one must exist now, so a misspelt name shows
        // up at loading and not when the animation plays.
        if (!item.target.empty() && component.GetChild(item.target) == nullptr) {
          throw PackageError("no child \"" + item.target + "\" to animate");
        }
        static const std::map<std::string, UiTransition::Property, std::less<>> properties = {
            {"x", UiTransition::Property::X},
            {"y", UiTransition::Property::Y},
            {"xy", UiTransition::Property::XY},
            {"scale", UiTransition::Property::Scale},
            {"alpha", UiTransition::Property::Alpha},
            {"rotation", UiTransition::Property::Rotation},
            {"visible", UiTransition::Property::Visible}};
        const auto property = properties.find(Text(itemJson, "property"));
        if (property == properties.end()) {
          // dump prints a value of any type, so the message can show a number or, for an absent
          // member, null.
          throw PackageError("unknown property " +
                             PrintableText::Quote(itemJson.value("property", Json()).dump()));
        }
        item.property = property->second;
        item.time = Number(itemJson, "time", 0, 0, kMaxSeconds);
        item.duration = Number(itemJson, "duration", 0, 0, kMaxSeconds);
        auto value = [&](const char* key) -> Vec2 {
          const Json* v = Member(itemJson, key);
          if (v == nullptr) return {};
          // Booleans become 1 or 0 in x, so "visible" can use the same two fields as the numeric
          // properties. A plain number fills both axes through Pair.
          if (v->is_boolean()) return {v->get<bool>() ? 1.0f : 0.0f, 0};
          return Pair(*v, key).value_or(Vec2{});
        };
        item.to = value("to");
        // Without a "from" the item starts at its end value; it does not start from zero.
        item.from = Member(itemJson, "from") ? value("from") : item.to;
        // EaseByName fills in item.ease and reports whether it knows the name; an absent name
        // means quadOut.
        if (!UiTransition::EaseByName(Text(itemJson, "ease", "quadOut"), item.ease)) {
          throw PackageError("unknown ease " + PrintableText::Quote(itemJson.value("ease", Json()).dump()));
        }
        transition->AddItem(std::move(item));
      }
      for (const Json& label : List(json, "labels")) {
        transition->AddLabel(Text(label, "name"), Number(label, "time", 0, 0, kMaxSeconds));
      }
      component.AddTransition(std::move(transition));
    } catch (const PackageError& error) {
      throw PackageError("transition \"" + name + "\": " + error.what());
    }
  }

 public:
  // The parsed file of a component, read on first use; null when the package or file is missing.
  static const Json* Definition(std::string_view package, std::string_view component) {
    // The name becomes part of a file path below, so slashes and dots are refused first.
    if (!UiPackage::IsPlainName(component))
      throw PackageError("no component name " + PrintableText::Quote(component));
    auto& packages = RunStorage::Get<Registry>().packages;
    const auto found = packages.find(package);
    // Only packages registered by AddPackage are searched, even if the folder of another one
    // exists.
    if (found == packages.end()) return nullptr;
    auto& components = found->second;
    if (const auto cached = components.find(component); cached != components.end()) return &cached->second;
    const std::string file = Folder(package) + "/" + std::string(component) + ".json";
    const auto text = Resources::ReadText(file);
    // A missing file is not remembered, so the next call asks for it again. A file that fails to
    // parse is not cached either and throws each time.
    if (!text) return nullptr;
    std::string error;
    std::optional<Json> json = JsonInput::Parse(*text, error);
    if (!json) throw PackageError(error);
    return &components.emplace(std::string(component), std::move(*json)).first->second;
  }

 private:
  std::string package_;
  JsonInput input_;
};

}  // namespace

// Tells whether a name consists of ASCII letters, digits, "_" and "-" alone. The ranges are
// spelled out, so the answer does not depend on the locale. An empty name is refused, because
// all_of would accept it.
bool UiPackage::IsPlainName(std::string_view name) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  };
  return !name.empty() && std::all_of(name.begin(), name.end(), plain);
}

bool UiPackage::AddPackage(std::string_view name) {
  if (!IsPlainName(name)) {
    Log::Write("UI package " + PrintableText::Quote(name) + " is no package name");
    return false;
  }
  // A package counts as present when its folder holds at least one .json file. The files are not
  // parsed here but when Definition first needs them.
  if (Resources::ListFolder(Folder(name), ".json").empty()) {
    Log::Write("UI package " + std::string(name) + " not found (no " + Folder(name) + "/)");
    return false;
  }
  // try_emplace keeps an existing entry, so adding a package twice does not drop its parsed
  // components.
  RunStorage::Get<Registry>().packages.try_emplace(std::string(name));
  return true;
}

// The caller owns the result. PackageError, JSON type errors and other standard exceptions end
// here as one log line and a null result, so callers have to check for null.
std::unique_ptr<UiComponent> UiPackage::CreateObject(std::string_view package, std::string_view component) {
  const std::string where = "UI package " + std::string(package) + ", component " + std::string(component) +
                            " (" + Folder(package) + "/" + std::string(component) + ".json): ";
  try {
    const Json* definition = Builder::Definition(package, component);
    if (definition == nullptr) {
      Log::Write(where + "not found");
      return nullptr;
    }
    auto object = Builder(package, component).Component(*definition, 0);
    // The outermost object has no child entry to name it, so it takes the component's name.
    object->SetName(std::string(component));
    return object;
  } catch (const PackageError& error) {
    Log::Write(where + error.what());
  } catch (const Json::exception& error) {
    Log::Write(where + error.what());
  } catch (const std::exception& error) {
    Log::Write(where + error.what());
  }
  return nullptr;
}

// Only joins the parts; whether the item exists shows when ResolveUrl looks for it.
std::string UiPackage::GetItemURL(std::string_view package, std::string_view item) {
  return "ui://" + std::string(package) + "/" + std::string(item);
}

// Gives the path of the picture file, or an empty string for another kind of URL or a picture not
// found.
std::string UiPackage::ResolveUrl(std::string_view url) {
  if (!url.starts_with("ui://")) return {};
  auto& resolved = RunStorage::Get<Registry>().resolved;
  if (const auto cached = resolved.find(url); cached != resolved.end()) return cached->second;
  // Failures are stored as well, so a picture that was missing at the first lookup stays missing
  // as long as this registry lives.
  return resolved[std::string(url)] = Locate(url);
}

std::string UiPackage::Locate(std::string_view url) {
  const std::string_view rest = url.substr(5);
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return {};
  const std::string base = Folder(rest.substr(0, slash)) + "/" + std::string(rest.substr(slash + 1));
  for (const char* extension : {".svg", ".png"}) {
    if (!Resources::Locate(base + extension).empty()) return base + extension;
  }
  return {};
}

}  // namespace Platform
