// Feeds any bytes to the readers of the server's answers and of the configuration document, the
// way the game reads them: parse, test the envelope, read every member, keep and copy the document;
// and every document of the protocol, as the game and the server read it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "protocol/JsonParser.h"
#include "protocol/Messages.h"

using Kestrune::Zentavo::JsonParser;
using Platform::Json;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const Json doc = JsonParser::Parse(text);
  (void)JsonParser::Get_code(doc);
  if (JsonParser::IsConfigReadable(doc)) {
    // A readable document is the one the start-up keeps and copies.
    const Json kept = doc;
    (void)kept.dump();
  }
  (void)JsonParser::Get_time(doc);
  (void)JsonParser::Get_rank_reward_list(doc);
  (void)JsonParser::Get_task_info(doc);
  if (const auto entries = JsonParser::Get_rank_list(doc)) {
    for (const auto& entry : *entries) (void)JsonParser::ReadText(&entry[1]);
  }
  if (const auto own = JsonParser::Get_self_rank(doc); own && !own->empty())
    (void)JsonParser::ReadInt(&(*own)[3]);
  (void)JsonParser::Get_status(doc);
  (void)JsonParser::Get_is_get_rank(doc);
  // The upload answer's members are read straight from "data".
  for (const char* member :
       {"uuid", "coin", "stage", "signDay", "signTime", "self_rank", "time", "is_get_rank"}) {
    (void)JsonParser::ReadInt(JsonParser::Find(doc, {JsonParser::data, member}));
  }
  (void)JsonParser::ReadInt(JsonParser::Find(doc, {JsonParser::data, "items", 0}));
  (void)JsonParser::ReadBool(JsonParser::Find(doc, {JsonParser::data, "onlyGold"}));
  (void)JsonParser::ReadText(JsonParser::Find(doc, {JsonParser::data, "name"}));
  // The protocol's documents, read as the game and the server read them; what reads writes again.
  namespace Protocol = Kestrune::Zentavo::Protocol;
  if (const auto config = Protocol::ConfigDocument::Read(doc)) (void)config->ToJson().dump();
  if (const auto ranking = Protocol::RankingDocument::Read(doc)) (void)ranking->ToJson().dump();
  if (const Json* data = Protocol::SuccessData(doc)) {
    if (const auto copy = Protocol::PlayerCopy::Read(*data)) (void)copy->ToJson().dump();
    if (const auto state = Protocol::RankingState::Read(*data)) (void)state->RankData().dump();
    (void)Protocol::SelfRank::Read(*data);
    (void)Protocol::RankReward::Read(*data);
  }
  // The server reads an upload straight from its text.
  if (const auto record = Protocol::UploadRecord::Read(text)) (void)record->ToText();
  (void)Protocol::RankingRequest::Read(doc);
  (void)Protocol::NameChange::Read(doc);
  return 0;
}
