/*
 * Lets the player choose a name and sends it to the server. Open picks the page by level, typing
 * enables or disables the button through IsAcceptableName, and OnOk moves from typing to
 * confirming to ChangeName. The profile changes only after the server has answered with success.
 * The input field holds the typed name between the pages, so OnOk reads it afresh at each press.
 */
#include "shell/NameWindow.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <string>

#include "data/ConfigText.h"
#include "data/ServerClock.h"
#include "net/WebRequestHelper.h"
#include "platform/Log.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"
#include "shell/AfterLevelSequence.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// The pages of the window's "status".
constexpr int kTypingPage = 0;
constexpr int kConfirmPage = 1;
// Shown to players below the ranking's entry level; OnOk merely closes the window from it.
constexpr int kLevelPage = 3;

std::string EditText(std::string_view key) {
  return LanguageReader::GetText("EditWin", key);
}

// The characters of UTF-8 text, or nothing when the text is not well-formed UTF-8.
std::optional<std::wstring> DecodeUtf8(std::string_view text) {
  std::wstring out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the sequence's length. A stray continuation byte such as 0x80
    // matches no case and yields 0, which refuses the text.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // The mask drops the length bits: for C3 A9, 0xC3 & 0x1F is 3, and the next byte makes it (3
    // << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    // Each length has a smallest value, so an overlong form such as C0 80, which decodes to 0, is
    // refused, as are surrogates.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out.push_back(static_cast<wchar_t>(c));
    i += length;
  }
  return out;
}

}  // namespace

NameWindow::NameWindow(MainUI& ui) : ui(ui) {}

std::string NameWindow::TipFor(std::string_view typed) const {
  if (typed.empty() || IsAcceptableName(typed)) return EditText("edit04");
  // Chinese characters pass IsSpecialChar but fail IsExceedLength, so without this test they would
  // get the tip about length.
  const bool foreign = std::any_of(typed.begin(), typed.end(), [](char c) { return (c & 0x80) != 0; });
  if (foreign || IsSpecialChar(typed)) return EditText("edit10");
  if (IsExceedLength(typed))
    return FormatText(EditText("edit09"), {std::to_string(ConfigText::NameCharNum())});
  // What remains is a well-formed name of allowed length that equals the current one.
  return EditText("edit11");
}

// Runs on the first opening only, so the handlers are attached once. Fields missing from the
// content stay null, which is why the other methods test them.
void NameWindow::Build() {
  ui.windows->Build(editWin, ui.packageName, "PopUpEditName");
  UiComponent* content = editWin->ContentPane();
  editButton = TransformHelper::GFindChildAs<UiButton>(content, "btnOk");
  editInput = TransformHelper::GFindChildAs<UiTextInput>(content, "nameInput");
  editText = TransformHelper::GFindChildAs<UiText>(content, "nameLabel");
  editTip = TransformHelper::GFindChildAs<UiText>(content, "tipdLabel");
  editController = content != nullptr ? content->GetController("status") : nullptr;
  if (editButton != nullptr) {
    editButton->onClick.Add([this] { OnOk(); });
    editButton->SetTitleMarkup(LanguageReader::GetText("Common", "common04"));
  }
  if (editInput != nullptr) {
    editInput->onChanged.Add([this] { OnInputChanged(); });
    editInput->promptText = EditText("edit01");
  }
  // The window is left only through "btnOk".
  if (auto* closeBtn = TransformHelper::GFindChildByName(content, "closeBtn")) closeBtn->SetVisible(false);
  const std::pair<const char*, std::string> texts[] = {
      {"titleLabel01", EditText("edit01")},
      {"textLabel01", EditText("edit02")},
      {"titleLabel02", EditText("edit05")},
      {"textLabel02", EditText("edit06")},
      {"titleLabel03", EditText("edit01")},
      {"textLabel04", FormatText(EditText("edit08"), ui.clock->rankUserLevel)}};
  for (const auto& [name, text] : texts) {
    if (auto* field = TransformHelper::GFindChildAs<UiText>(content, name)) field->SetMarkup(text);
  }
  if (editText != nullptr) editText->SetMarkup(EditText("edit07"));
}

void NameWindow::Open() {
  ui.PlayButtonClip();
  if (editWin == nullptr) Build();
  if (ui.totalLevelNum < ui.clock->rankUserLevel) {
    if (editController != nullptr) editController->SetSelectedIndex(kLevelPage);
  } else {
    if (editController != nullptr) editController->SetSelectedIndex(kTypingPage);
    if (editInput != nullptr) editInput->SetText("");
    // The button and tip are set for the empty text here, without relying on a change event from
    // SetText.
    if (editButton != nullptr) editButton->SetEnabled(false);
    if (editTip != nullptr) editTip->SetText(TipFor(""));
  }
  editWin->Show();
}

void NameWindow::OnInputChanged() {
  if (editInput == nullptr) return;
  if (editButton != nullptr) editButton->SetEnabled(IsAcceptableName(editInput->Text()));
  if (editTip != nullptr) editTip->SetText(TipFor(editInput->Text()));
}

void NameWindow::OnOk() {
  ui.PlayButtonClip();
  // Without a controller the page counts as kLevelPage, so the button still closes the window. It
  // also means that editController cannot be null on the typing page.
  const int page = editController != nullptr ? editController->SelectedIndex() : kLevelPage;
  const std::string typed = editInput != nullptr ? editInput->Text() : std::string();
  if (page == kTypingPage) {
    if (!IsAcceptableName(typed)) return;
    editController->SetSelectedIndex(kConfirmPage);
    if (editText != nullptr) editText->SetText(typed);
    return;
  }
  if (page == kConfirmPage) {
    // The window closes without waiting for the answer; ChangeName reports a failure through a tip
    // of its own.
    ui.StartSequence(ChangeName(typed));
    if (ui.page->btnRank != nullptr) ui.page->btnRank->SetVisible(true);
    editWin->Hide();
    // Only at the entry level itself is the ranking new to the player, so higher levels get no
    // guide.
    if (ui.totalLevelNum == ui.clock->rankUserLevel) {
      ui.ShowMainPage(MainPageTab::Home);
      ui.afterLevel->ShowRankGuide();
    }
    return;
  }
  editWin->Hide();
}

Sequence NameWindow::ChangeName(std::string name) {
  // The body is made before the wait: GCC 12 destroys a temporary of the awaited expression twice.
  const Protocol::NameChange change{name};
  std::string answer;
  co_await WebRequestHelper::EditName(change.ToText(), answer);
  editNameJson = JsonParser::Parse(answer);
  // An empty or unparsable answer must be caught before its code is read. The profile stays as it
  // was.
  if (answer.empty() || editNameJson.is_discarded()) {
    Log::Write("无网络连接");
    ui.ShowTipsWin(LanguageReader::GetText("CoinWin", "coin04"), true);
    co_return;
  }
  if (JsonParser::Get_code(editNameJson) != Protocol::kSuccessCode) {
    Log::Write("您已经改过名称了");
    ui.ShowTipsWin(EditText("edit07"), true);
    co_return;
  }
  // Setting isChangedName also stops PopWindow from opening this window by itself.
  ui.Change([&name](PlayerProfile& p) {
    p.isChangedName = true;
    p.playerName = name;
  });
  if (ui.page->nameLabe != nullptr) ui.page->nameLabe->SetText(ui.playerName);
  if (ui.page->btnEdit != nullptr) ui.page->btnEdit->SetVisible(false);
  ui.isOnlyGold = false;
}

bool NameWindow::IsSpecialChar(std::string_view str) {
  // The pattern matches one character outside the allowed set, so a single hit refuses the name.
  // Empty text has no hit and needs its own test.
  static const std::wregex special(L"[^0-9a-zA-Z\\-_\u4E00-\u9FA5]");
  const std::optional<std::wstring> characters = DecodeUtf8(str);
  return !characters || std::regex_search(*characters, special);
}

bool NameWindow::IsExceedLength(std::string_view str) {
  // Empty, malformed and non-ASCII text also counts as too long, so true does not always mean too
  // many characters.
  if (str.empty()) return true;
  const std::optional<std::wstring> characters = DecodeUtf8(str);
  if (!characters) return true;
  // As a 7-bit ASCII encoding would turn every other character into "?".
  for (const wchar_t c : *characters) {
    if (c > 0x7F || c == L'?') return true;
  }
  // With a limit of 8, "Player01" passes and "Player_01", with 9 characters, does not.
  return characters->size() > static_cast<size_t>(ConfigText::NameCharNum());
}

// The button, the tip and OnOk all use this one test, so they cannot disagree. Together the two
// checks leave ASCII letters, digits, "-" and "_".
bool NameWindow::IsAcceptableName(std::string_view str) const {
  return !str.empty() && !IsSpecialChar(str) && !IsExceedLength(str) && str != ui.playerName;
}

}  // namespace Kestrune::Zentavo
