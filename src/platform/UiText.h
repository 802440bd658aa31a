#pragma once

#include <string>
#include <string_view>

#include "platform/UiObject.h"

namespace Platform {

// A text field. SetText shows its text literally, whatever it holds (a player's name, a server's
// answer). SetMarkup is for our own texts (language files, templates) and applies the markup
// "[size=N]…[/size]", "[color=#rrggbb]…[/color]", "[b]…[/b]" and the inline picture
// "<img src='ui://Package/picture' width='W' height='H'/>".
class UiText : public UiObject {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  void SetMarkup(std::string_view markup);
  bool IsMarkup() const { return markup_; }

  float fontSize = 44;
  Color color{1, 1, 1, 1};
  bool bold = false;
  TextBlock::Align align = TextBlock::Align::Left;
  TextBlock::VerticalAlign verticalAlign = TextBlock::VerticalAlign::Middle;
  bool wrap = false;
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;

  // The runs as they will be drawn.
  std::vector<TextRun> Runs() const;

 protected:
  void DrawSelf(DisplayList& out, const Affine2D& transform, float alpha, bool grayed) const override;
  // A draw item of these runs in the field's box and style.
  DrawItem TextItem(std::vector<TextRun> runs, const Affine2D& transform, float alpha, bool grayed) const;

 private:
  std::string text_;
  bool markup_ = false;
};

// A text field the player types into; typed text comes from the backend while it has the focus.
class UiTextInput : public UiText {
 public:
  // Fires after every change of the text by the player.
  UiEvent onChanged;
  std::string promptText;
  size_t maxLength = 0;

  // Editing by the player: inserts text at the end, or removes the last character.
  void Type(std::string_view typed);
  void Backspace();
  bool Focused() const { return focused_; }
  void SetFocused(bool focused) { focused_ = focused; }

 protected:
  void DrawSelf(DisplayList& out, const Affine2D& transform, float alpha, bool grayed) const override;

 private:
  void Changed();
  bool focused_ = false;
};

}  // namespace Platform
