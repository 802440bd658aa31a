/*
 * Moves the profile between memory and the preferences by walking one table of key, member pointer
 * and group. std::visit picks the Reader or Writer overload for a field's type, so Load, SaveAll
 * and Change need no code per field. Load reads a single group, while SaveAll and Change write
 * inside one WriteTogether call.
 */
#include "data/PlayerProfile.h"

#include <array>

#include "data/PlayerDataKey.h"
#include "platform/Preferences.h"

namespace Kestrune::Zentavo {

using Key = PlayerDataKey;
using P = PlayerProfile;
using enum PlayerProfile::Group;

namespace {

// A field without a row here is neither loaded nor saved, and Change does not notice it. The size
// is spelled out and must equal the number of rows: too small does not compile, too large leaves
// entries with a null key.
constexpr std::array<PlayerProfile::Field, 32> kFields{{
    {Key::uuid, &P::uuid, Mirrored},
    {Key::playerName, &P::playerName, Mirrored},
    {Key::isChangedName, &P::isChangedName, Mirrored},
    {Key::totalCoinNum, &P::totalCoinNum, Mirrored},
    {Key::totalLevelNum, &P::totalLevelNum, Mirrored},
    {Key::totalSolveNum, &P::totalSolveNum, Mirrored},
    {Key::todayNum, &P::todayNum, Mirrored},
    {Key::signTime, &P::signTime, Mirrored},
    {Key::boxLevelNum, &P::boxLevelNum, Mirrored},
    {Key::totalStarNum, &P::totalStarNum, Mirrored},
    {Key::isRankReward, &P::isRankReward, Mirrored},
    {Key::rouletteNum, &P::rouletteNum, Local},
    {Key::rouletteDateTime, &P::rouletteDateTime, Local},
    {Key::coinFreeNum, &P::coinFreeNum, Local},
    {Key::coinDateTime, &P::coinDateTime, Local},
    {Key::isMusicOn, &P::isMusicOn, Local},
    {Key::isSoundOn, &P::isSoundOn, Local},
    {Key::isRankJoin, &P::isRankJoin, Local},
    {Key::taskValue, &P::taskValue, Local},
    {Key::isTaskReward, &P::isTaskReward, Local},
    {Key::isDailyReward, &P::isDailyReward, Local},
    {Key::dailyDateTime, &P::dailyDateTime, Local},
    {Key::loginDateTime, &P::loginDateTime, Local},
    {Key::boxStarNum, &P::boxStarNum, Local},
    {Key::isFirstStarBox, &P::isFirstStarBox, Local},
    {Key::isComment, &P::isComment, Local},
    {Key::isFirstLogin, &P::isFirstLogin, FirstStart},
    {Key::listFirstChildIndex, &P::listFirstChildIndex, Local},
    {Key::newPlayerDate, &P::newPlayerDate, FirstStart},
    {Key::task01Key, &P::task01Key, Local},
    {Key::task01Value, &P::task01Value, Local},
    {Key::wonLevelPending, &P::wonLevelPending, Local},
}};

// Reads one field by the rule of its type.
struct Reader {
  PlayerProfile& profile;
  const char* key;
  void operator()(int P::*member) const { profile.*member = P::GetIntByKey(key); }
  void operator()(bool P::*member) const { profile.*member = P::GetBoolByKey(key); }
  void operator()(std::string P::*member) const { profile.*member = P::GetStringByKey(key); }
};

// Writes one field; a flag as 1 or 0.
struct Writer {
  const PlayerProfile& profile;
  const char* key;
  void operator()(int P::*member) const { Platform::Preferences::Get().SetInt(key, profile.*member); }
  void operator()(bool P::*member) const {
    Platform::Preferences::Get().SetInt(key, profile.*member ? 1 : 0);
  }
  void operator()(std::string P::*member) const {
    Platform::Preferences::Get().SetString(key, profile.*member);
  }
};

}  // namespace

std::span<const PlayerProfile::Field> PlayerProfile::Fields() {
  return kFields;
}

int PlayerProfile::GetIntByKey(const char* key) {
  return Platform::Preferences::Get().GetInt(key, 0);
}

std::string PlayerProfile::GetStringByKey(const char* key) {
  return Platform::Preferences::Get().GetString(key, "");
}

bool PlayerProfile::GetBoolByKey(const char* key) {
  const Platform::Preferences& store = Platform::Preferences::Get();
  // Only a stored 1 counts as true; a 2 reads as false, so Writer must keep storing flags as 1 or
  // 0.
  return store.HasKey(key) && store.GetInt(key, 0) == 1;
}

void PlayerProfile::Load(Group group) {
  for (const Field& field : kFields) {
    // Fields of other groups keep their values in memory, but a field of this group whose key is
    // missing is reset to 0, "" or false.
    if (field.group == group) std::visit(Reader{*this, field.key}, field.member);
  }
}

void PlayerProfile::Change(const std::function<void(PlayerProfile&)>& edit) {
  // The full copy is what tells afterwards which fields `edit` touched.
  const PlayerProfile before = *this;
  edit(*this);
  Platform::Preferences::Get().WriteTogether([this, &before] {
    for (const Field& field : kFields) {
      // Compares with the copy, not with the store. If coins go from 120 to 170 and nothing else
      // differs, one key is written. A field assigned directly before the call looks unchanged and
      // is not stored unless `edit` changes it too.
      const bool changed =
          std::visit([this, &before](auto member) { return this->*member != before.*member; }, field.member);
      if (changed) std::visit(Writer{*this, field.key}, field.member);
    }
  });
}

// Unlike Change, this also writes fields that still hold their defaults, so every key exists
// afterwards. MainUI::IsRegisteredUser relies on that when it asks whether newPlayerDate has a
// key.
void PlayerProfile::SaveAll() const {
  Platform::Preferences::Get().WriteTogether([this] {
    for (const Field& field : kFields) std::visit(Writer{*this, field.key}, field.member);
  });
}

}  // namespace Kestrune::Zentavo
