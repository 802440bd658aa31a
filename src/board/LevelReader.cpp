#include "board/LevelReader.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/RunStorage.h"

using Platform::Json;

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

}  // namespace

LevelReader::Catalogue::Catalogue() {
  const auto text = Platform::Resources::LoadTextResource("Texts/Map");
  if (!text) {
    Platform::Log::Write("Level catalogue Texts/Map cannot be read");
    return;
  }
  jd = Json::parse(Trim(*text), nullptr, false);
  if (!jd.is_array()) {
    Platform::Log::Write("Level catalogue Texts/Map is not a JSON array");
    jd = Json::array();
    return;
  }
  for (const Json& record : jd) dic[ReadInt(record, "puzzle")] = &record;
}

int LevelReader::ReadInt(const Json& record, const char* member) {
  if (!record.is_object() || !record.contains(member)) return 0;
  // The value's JSON text is read back as a decimal integer, so only plain integers count.
  const std::string text = record[member].dump();
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

const Json& LevelReader::GetLevelJD(int num) {
  static const Json none;
  const auto& catalogue = Platform::RunStorage::Get<Catalogue>();
  const auto it = catalogue.dic.find(num);
  if (it != catalogue.dic.end()) return *it->second;
  Platform::Log::Write("No level " + std::to_string(num) + " in the level catalogue");
  return none;
}
