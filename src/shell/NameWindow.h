#pragma once

#include <string>
#include <string_view>

#include "platform/Json.h"
#include "platform/Sequence.h"
#include "platform/UiButton.h"
#include "platform/UiController.h"
#include "platform/UiText.h"
#include "shell/MyWindow.h"

namespace Kestrune::Zentavo {

class MainUI;

// The window in which a player chooses a name once: the typing page, the confirmation page and, below
// the ranking's entry level, the page that says when a name can be chosen. It sends the name to the
// game server itself; only the server's acceptance changes the stored name.
class NameWindow {
 public:
  explicit NameWindow(MainUI& ui);

  // Opens on the typing page, or on the level page below the ranking's entry level.
  void Open();
  // Enables "btnOk" exactly while the typed name is acceptable; the tip under the field says why not.
  void OnInputChanged();
  // The tip under the field for `typed`: the rule, or what it breaks (characters, length, the name
  // already held).
  std::string TipFor(std::string_view typed) const;
  void OnOk();
  // Sends `name` to the game server; only its acceptance changes the name.
  Platform::Sequence ChangeName(std::string name);

  // True when `str` holds a character other than ASCII digits and letters, "-", "_" and the
  // ideographs U+4E00 to U+9FA5 (or is not UTF-8 at all).
  static bool IsSpecialChar(std::string_view str);
  // True when `str` is empty, holds a character outside 7-bit ASCII or a "?", or is longer than
  // ConfigText::NameCharNum.
  static bool IsExceedLength(std::string_view str);
  // Whether `str` may be sent as the new name.
  bool IsAcceptableName(std::string_view str) const;

  // The window and its parts; the server's last answer to a name.
  MyWindow* editWin = nullptr;
  Platform::UiTextInput* editInput = nullptr;
  Platform::UiText* editText = nullptr;
  Platform::UiText* editTip = nullptr;
  Platform::UiController* editController = nullptr;
  Platform::UiButton* editButton = nullptr;
  Platform::Json editNameJson;

 private:
  void Build();

  MainUI& ui;
};

}  // namespace Kestrune::Zentavo
