/*
 * Turns a text and its style into runs and puts them into the display list as one text item. The
 * runs are built anew at each draw: plain text gives one run, markup is parsed into several.
 * UiTextInput edits through SetText, so typed brackets stay plain characters, and reports each
 * real change through onChanged.
 */
#include "platform/UiText.h"

#include <optional>

#include "platform/DecimalNumber.h"
#include "platform/Time.h"
#include "platform/UiPackage.h"

namespace Platform {

namespace {

// The part of the look that markup can change within a text; alignment, wrapping and outline hold
// for the whole item.
struct Style {
  float fontSize;
  Color color;
  bool bold;
};

// Font and picture sizes of markup, in design pixels; a language file may carry markup, and a size
// past this would have the renderer rasterise without bound.
constexpr float kMaxMarkupSize = 1000;

// A size given in markup; nothing when it is no number from 0 to kMaxMarkupSize.
std::optional<float> Number(std::string_view text) {
  // A size out of range is refused, not clamped: 1500 gives nothing, just like a word.
  const std::optional<double> value = DecimalNumber::Parse(text, 0, kMaxMarkupSize);
  if (!value) return std::nullopt;
  return static_cast<float>(*value);
}

// The value of attribute `name` in an element such as <img src='…' width='40'/>.
std::string_view Attribute(std::string_view element, std::string_view name) {
  const std::string key = std::string(name) + "=";
  // A match must follow a space, so that the end of a longer name is not taken for it. In <img
  // data-src='a' src='b'/>, the search for src skips the first match, which follows a hyphen, and
  // finds b.
  size_t at = element.find(key);
  while (at != std::string_view::npos && at > 0 && element[at - 1] != ' ') at = element.find(key, at + 1);
  if (at == std::string_view::npos) return {};
  size_t start = at + key.size();
  if (start >= element.size()) return {};
  const char quote = element[start];
  if (quote == '\'' || quote == '"') {
    const size_t end = element.find(quote, start + 1);
    // A quote that is never closed gives an empty value.
    return end == std::string_view::npos ? std::string_view{} : element.substr(start + 1, end - start - 1);
  }
  // An unquoted value ends at a space, slash or closing bracket, so a value that contains one of
  // these needs quotes.
  const size_t end = element.find_first_of(" />", start);
  return element.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Splits our own texts into runs: [size=N], [color=#rrggbb], [b] (each closed by its [/…]) and <img …/>.
std::vector<TextRun> ParseMarkup(std::string_view text, Style base) {
  std::vector<TextRun> runs;
  // Open tags form a stack with the base style at the bottom, and the top one styles the text
  // being read.
  std::vector<Style> styles{base};
  std::string pending;
  // Must run before the stack changes, because the pending text takes the style on top at this
  // moment. "A[b]B[/b]" thus gives a plain A and a bold B.
  auto flush = [&] {
    if (pending.empty()) return;
    runs.push_back({pending, {}, {}, styles.back().fontSize, styles.back().color, styles.back().bold});
    pending.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '[') {
      const size_t close = text.find(']', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        Style next = styles.back();
        bool known = true;
        bool opening = true;
        // A size that Number refuses leaves the tag unknown, so "[size=1500]" appears in the text
        // as written.
        if (tag.starts_with("size=") && Number(tag.substr(5))) {
          next.fontSize = *Number(tag.substr(5));
        } else if (tag.starts_with("color=#")) {
          // The copy supplies the terminating zero that c_str() needs and a view into the text
          // lacks.
          next.color = Color::FromHex(std::string(tag.substr(6)).c_str());
        } else if (tag == "b") {
          next.bold = true;
        } else if (tag == "/size" || tag == "/color" || tag == "/b") {
          // A closing tag of any kind takes off the style opened last, so tags have to be nested
          // properly.
          opening = false;
        } else {
          known = false;
        }
        if (known) {
          flush();
          if (opening) {
            styles.push_back(next);
          } else if (styles.size() > 1) {
            styles.pop_back();
          }
          i = close + 1;
          continue;
        }
      }
    } else if (text.substr(i).starts_with("<img ")) {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view element = text.substr(i, close - i + 1);
        flush();
        TextRun picture;
        picture.image = UiPackage::ResolveUrl(Attribute(element, "src"));
        const float size = styles.back().fontSize;
        // A missing or refused dimension falls back to the current font size: at size 24, an
        // element with only width='40' becomes 40 by 24.
        picture.imageSize = {Number(Attribute(element, "width")).value_or(size),
                             Number(Attribute(element, "height")).value_or(size)};
        picture.fontSize = size;
        runs.push_back(std::move(picture));
        i = close + 1;
        continue;
      }
    }
    // Copying byte by byte keeps UTF-8 intact, since the bytes of a longer character never equal
    // '[' or '<'. Unknown tags and unclosed elements also end up here.
    pending += text[i];
    ++i;
  }
  flush();
  return runs;
}

}  // namespace

void UiText::SetText(std::string_view text) {
  text_ = text;
  markup_ = false;
}

void UiText::SetMarkup(std::string_view markup) {
  text_ = markup;
  markup_ = true;
}

std::vector<TextRun> UiText::Runs() const {
  const Style base{fontSize, color, bold};
  if (markup_) return ParseMarkup(text_, base);
  if (text_.empty()) return {};
  return {TextRun{text_, {}, {}, fontSize, color, bold}};
}

DrawItem UiText::TextItem(std::vector<TextRun> runs, const Affine2D& transform, float alpha,
                          bool grayed) const {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.transform = transform;
  item.alpha = alpha;
  item.grayed = grayed;
  // The rectangle starts at the object's own origin; the transform places it on the screen.
  item.rect = {0, 0, Width(), Height()};
  item.text.runs = std::move(runs);
  item.text.align = align;
  item.text.verticalAlign = verticalAlign;
  item.text.wrap = wrap;
  item.text.outline = outline;
  item.text.outlineWidth = outlineWidth;
  return item;
}

void UiText::DrawSelf(DisplayList& out, const Affine2D& transform, float alpha, bool grayed) const {
  std::vector<TextRun> runs = Runs();
  if (!runs.empty()) out.items.push_back(TextItem(std::move(runs), transform, alpha, grayed));
}

void UiTextInput::Type(std::string_view typed) {
  std::string text = Text() + std::string(typed);
  if (maxLength > 0) {
    // Counted in characters, not bytes, so that a cut never splits one.
    size_t characters = 0, bytes = 0;
    // The lead byte tells how many bytes a character takes. With maxLength 3, "aébc" counts 1 + 2
    // + 1 bytes and is cut to "aéb".
    while (bytes < text.size() && characters < maxLength) {
      const auto lead = static_cast<unsigned char>(text[bytes]);
      bytes += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      ++characters;
    }
    // An incomplete last character would carry the count past the end, and resize would then pad
    // the text with zero bytes.
    text.resize(std::min(bytes, text.size()));
  }
  // Typing into a full input changes nothing and so raises no event.
  if (text == Text()) return;
  SetText(text);
  Changed();
}

void UiTextInput::Backspace() {
  std::string text = Text();
  if (text.empty()) return;
  // Continuation bytes have the top bits 10 and are stepped over back to the lead byte, so "é",
  // two bytes long, disappears in one stroke.
  size_t cut = text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  SetText(text);
  Changed();
}

void UiTextInput::Changed() {
  // Called after the new text is stored, so handlers read the changed text.
  UiEventContext context;
  context.sender = this;
  context.initiator = this;
  onChanged.Call(context);
}

void UiTextInput::DrawSelf(DisplayList& out, const Affine2D& transform, float alpha, bool grayed) const {
  std::vector<TextRun> runs = Runs();
  if (runs.empty() && !promptText.empty()) {
    // The prompt stands in for an empty text at half the text's opacity and is never stored as
    // text; the caret may still follow it.
    runs = {TextRun{promptText, {}, {}, fontSize, color.WithAlpha(color.a * 0.5f), bold}};
  }
  // The caret blinks after the text, twice a second.
  if (focused_ && static_cast<int>(Time::RunningTime() * 2) % 2 == 0)
    runs.push_back(TextRun{"|", {}, {}, fontSize, color, false});
  if (!runs.empty()) out.items.push_back(TextItem(std::move(runs), transform, alpha, grayed));
}

}  // namespace Platform
