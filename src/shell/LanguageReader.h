#pragma once

#include <string>
#include <string_view>

#include "platform/Json.h"

namespace Kestrune::Zentavo {

// Every text the player reads, by section and key, from the language file of the device's language
// ("LanguageText/<code>.json"), or from "en.json" when there is no such file or it is empty. The file
// is chosen and read once per run.
class LanguageReader {
 public:
  static constexpr std::string_view path = "LanguageText/";

  // The text under `mainkey` / `key`; empty (and a log line) when the file has none.
  static std::string GetText(std::string_view mainkey, std::string_view key);
  // The whole document in use.
  static const Platform::Json& Document();

 private:
  static std::string GetPathByLanguage();
  struct Loaded {
    Loaded();
    Platform::Json jsonData;
  };
};

// The language code of the device, as the language files are named.
class UseAndroidHelper {
 public:
  // The device's language code; for Chinese "zh_TW" in Taiwan and "zh_CN" everywhere else.
  static std::string GetLanguageStr();
};

}  // namespace Kestrune::Zentavo
