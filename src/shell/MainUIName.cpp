#include <optional>
#include <regex>
#include <string>

#include "data/ConfigText.h"
#include "shell/MainUI.h"
#include "shell/NameWindow.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// The characters of UTF-8 text, or nothing when the text is not well-formed UTF-8.
std::optional<std::wstring> DecodeUtf8(std::string_view text) {
  std::wstring out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out.push_back(static_cast<wchar_t>(c));
    i += length;
  }
  return out;
}

}  // namespace

bool MainUI::IsSpecialChar(std::string_view str) {
  static const std::wregex special(L"[^0-9a-zA-Z\\-_\u4E00-\u9FA5]");
  const std::optional<std::wstring> characters = DecodeUtf8(str);
  return !characters || std::regex_search(*characters, special);
}

bool MainUI::IsExceedLength(std::string_view str) {
  if (str.empty()) return true;
  const std::optional<std::wstring> characters = DecodeUtf8(str);
  if (!characters) return true;
  // As a 7-bit ASCII encoding would turn every other character into "?".
  for (const wchar_t c : *characters) {
    if (c > 0x7F || c == L'?') return true;
  }
  return characters->size() > static_cast<size_t>(ConfigText::NameCharNum());
}

bool MainUI::IsAcceptableName(std::string_view str) const {
  return !str.empty() && !IsSpecialChar(str) && !IsExceedLength(str) && str != playerName;
}

void MainUI::BtnEdit_OnClick(UiEventContext&) {
  nameWindow->Open();
}

void MainUI::NameInput_OnChanged(UiEventContext&) {
  nameWindow->OnInputChanged();
}

void MainUI::EditBtnOk_OnClick(UiEventContext&) {
  nameWindow->OnOk();
}

Sequence MainUI::ChangeName(std::string name) {
  return nameWindow->ChangeName(std::move(name));
}

}  // namespace Kestrune::Zentavo
