/*
 * Serves the game's texts from one JSON document held in run storage. Constructing Loaded picks
 * the file by device language, falls back to English and parses the result. GetText then walks
 * section and key in that document, which is an object even when loading failed.
 */
#include "shell/LanguageReader.h"

#include "data/ConfigurationReader.h"
#include "platform/JsonInput.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/RunStorage.h"

namespace Kestrune::Zentavo {

using Platform::Json;

std::string UseAndroidHelper::GetLanguageStr() {
  const Platform::LocaleInfo& locale = Platform::LocaleInfo::Get();
  const std::string language = locale.Language();
  if (language != "zh") return language;
  // Country "HK", for example, gives "zh_CN", since only "TW" is singled out.
  return locale.Country() == "TW" ? "zh_TW" : "zh_CN";
}

std::string LanguageReader::GetPathByLanguage() {
  const std::string code = UseAndroidHelper::GetLanguageStr();
  Platform::Log::Write("Language:  " + code + ".json");
  return std::string(path) + code + ".json";
}

LanguageReader::Loaded::Loaded() {
  std::string file = GetPathByLanguage();
  auto text = ConfigurationReader::GetConfigFile(file);
  if (!text || text->empty()) {
    file = path;
    file += "en.json";
    text = ConfigurationReader::GetConfigFile(file);
  }
  std::string source = "Language file ";
  source += file;
  // Missing text and a failed parse both become a null Json, which the next check replaces with an
  // empty object.
  jsonData = text ? Platform::JsonInput(source).Parse(*text).value_or(Json()) : Json();
  if (!jsonData.is_object()) {
    Platform::Log::Write("No usable language file; texts are empty");
    jsonData = Json::object();
  }
}

const Json& LanguageReader::Document() {
  return Platform::RunStorage::Get<Loaded>().jsonData;
}

std::string LanguageReader::GetText(std::string_view mainkey, std::string_view key) {
  const Json& document = Document();
  const auto section = document.find(std::string(mainkey));
  if (section != document.end() && section->is_object()) {
    const auto text = section->find(std::string(key));
    // A number or nested object under the key counts as missing too.
    if (text != section->end() && text->is_string()) return text->get<std::string>();
  }
  Platform::Log::Write("No text " + std::string(mainkey) + "/" + std::string(key) + " in the language file");
  return {};
}

}  // namespace Kestrune::Zentavo
