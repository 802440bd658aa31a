/*
 * Runs the settings window, the rating window and the contact mail. Both windows are built on
 * first use, when their fields are looked up and their handlers attached, and later openings
 * refresh only what can have changed. The switches pass their state to ChangeMusic and
 * ChangeSound. The rating buttons share SetCommented, whose flag keeps PopWindow from asking
 * again.
 */
#include "data/ConfigText.h"
#include "data/PlayerDataKey.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UiController.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

namespace {

// Percent-encodes everything but unreserved characters, so that the text stays one URL component.
std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    // A plain char may be negative, which std::isalnum does not accept and which would make the
    // shift below index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    // "@" is kept as well, so that a mail address stays readable.
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~' || c == '@') {
      escaped += c;
    } else {
      escaped += '%';
      // The high four bits come first: "&" is 0x26 and becomes "%26".
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 15];
    }
  }
  return escaped;
}

// Sets the texts of a window's fields from one section of the language file.
void SetTexts(const Platform::UiObject* content, std::string_view section,
              std::initializer_list<std::pair<const char*, const char*>> texts) {
  for (const auto& [name, key] : texts) {
    std::string value = LanguageReader::GetText(section, key);
    // A name may belong to a text field or to a button, whose title is then set. A name found as
    // neither is passed over.
    if (auto* text = TransformHelper::GFindChildAs<Platform::UiText>(content, name)) {
      text->SetText(value);
    } else if (auto* button = TransformHelper::GFindChildAs<Platform::UiButton>(content, name)) {
      button->SetTitle(value);
    }
  }
}

}  // namespace

void MainUI::BtnSetting_OnClick(Platform::UiEventContext&) {
  PlayButtonClip();
  // Building happens once, so that each handler is attached a single time and one tap does not run
  // it twice.
  if (settingWin == nullptr) {
    ShowMyWindow(settingWin, "Main", "PopUpSetting");
    Platform::UiComponent* content = settingWin->ContentPane();
    settingSwith01 = TransformHelper::GFindChildAs<Platform::UiButton>(content, "btnSwitch01");
    settingSwith02 = TransformHelper::GFindChildAs<Platform::UiButton>(content, "btnSwitch02");
    settingContact = TransformHelper::GFindChildAs<Platform::UiButton>(content, "btnContact");
    if (settingSwith01 != nullptr)
      settingSwith01->onChanged.Add([this](Platform::UiEventContext& c) { SettingSwith01_OnChanged(c); });
    if (settingSwith02 != nullptr)
      settingSwith02->onChanged.Add([this](Platform::UiEventContext& c) { SettingSwith02_OnChanged(c); });
    if (settingContact != nullptr)
      settingContact->onClick.Add([this](Platform::UiEventContext& c) { SettingContact_OnClick(c); });
    SetTexts(content, "SettingWin",
             {{"titleLabel", "setting01"},
              {"textLabel01", "setting02"},
              {"textLabel02", "setting03"},
              {"textLabel03", "setting04"}});
  }
  // Set at every opening, because the stored choice may differ from what the switch last showed.
  if (settingSwith01 != nullptr) settingSwith01->SetSelected(isMusicOn);
  if (settingSwith02 != nullptr) settingSwith02->SetSelected(isSoundOn);
  settingWin->Show();
}

void MainUI::SettingSwith01_OnChanged(Platform::UiEventContext&) {
  // The handler is attached only when the switch was found, so the pointer needs no test here.
  ChangeMusic(settingSwith01->Selected());
}

void MainUI::SettingSwith02_OnChanged(Platform::UiEventContext&) {
  ChangeSound(settingSwith02->Selected());
}

void MainUI::SettingContact_OnClick(Platform::UiEventContext&) {
  PlayButtonClip();
  ContactUs();
}

void MainUI::TheFiveComment() {
  // As with the settings window, the fields, handlers and fixed texts are set up on the first
  // opening only.
  if (commentWin == nullptr) {
    ShowMyWindow(commentWin, "Main", "PopUpComment");
    Platform::UiComponent* content = commentWin->ContentPane();
    const auto button = [content](std::string_view name) {
      return TransformHelper::GFindChildAs<Platform::UiButton>(content, name);
    };
    commentBtnComment = button("btnComment");
    commentBtnNext = button("btnNext");
    commentBtnLater = button("btnLater");
    commentBtnClose = button("closeBtn");
    if (auto* coins = TransformHelper::GFindChildAs<Platform::UiText>(content, "numtLabel")) {
      coins->SetText(std::to_string(ConfigText::CommentCoin()));
    }
    if (commentBtnComment != nullptr)
      commentBtnComment->onClick.Add([this](Platform::UiEventContext& c) { CommentBtnComment_OnClick(c); });
    if (commentBtnNext != nullptr)
      commentBtnNext->onClick.Add([this](Platform::UiEventContext& c) { CommentBtnNext_OnClick(c); });
    if (commentBtnLater != nullptr)
      commentBtnLater->onClick.Add([this](Platform::UiEventContext& c) { CommentBtnLater_OnClick(c); });
    if (commentBtnClose != nullptr)
      commentBtnClose->onClick.Add([this](Platform::UiEventContext& c) { CommentBtnClose_OnClick(c); });
    SetTexts(content, "CommentWin",
             {{"textLabel01", "comment02"},
              {"textLabel02", "comment03"},
              {"btnNext", "comment04"},
              {"btnComment", "comment05"},
              {"btnLater", "comment06"}});
  }
  Platform::UiComponent* content = commentWin->ContentPane();
  // The window is kept between openings, so its page is put back to the first one each time.
  if (Platform::UiController* page = content->GetController("c1")) page->SetSelectedIndex(0);
  SetTexts(content, "CommentWin", {{"titleLabel", "comment01"}});
  commentWin->Show();
  Platform::AnalyticsService::Get().Event("GoodPlayPopup");
}

// The rating buttons: each closes the window (the close button closes it through its generic handler).
void MainUI::CommentBtnComment_OnClick(Platform::UiEventContext& context) {
  PlayButtonClip();
  Platform::DeviceInfo::Get().OpenUrl(ConfigText::GameWebPageUrl());
  // The coins are granted on the tap itself; nothing here waits for a rating to be written.
  ReceiveCoin(ConfigText::CommentCoin(), false);
  CloseBtn_OnClick(context);
  SetCommented();
  Platform::AnalyticsService::Get().Event("ClickReview");
}

// The same steps as CommentBtnComment_OnClick, but without the coins.
void MainUI::CommentBtnNext_OnClick(Platform::UiEventContext& context) {
  PlayButtonClip();
  Platform::DeviceInfo::Get().OpenUrl(ConfigText::GameWebPageUrl());
  CloseBtn_OnClick(context);
  SetCommented();
  Platform::AnalyticsService::Get().Event("ClickReview");
}

// Leaves isComment unset, so PopWindow can ask again: a player who puts it off at level 7 may be
// asked at level 12.
void MainUI::CommentBtnLater_OnClick(Platform::UiEventContext& context) {
  PlayButtonClip();
  CloseBtn_OnClick(context);
  Platform::AnalyticsService::Get().Event("Playagain");
}

// Only reports the event. As with the "later" button, isComment stays unset.
void MainUI::CommentBtnClose_OnClick(Platform::UiEventContext&) {
  Platform::AnalyticsService::Get().Event("ClickClockReview");
}

// The field stops the question in this run, the preference keeps the answer for the next one.
void MainUI::SetCommented() {
  isComment = true;
  Platform::Preferences::Get().SetInt(PlayerDataKey::isComment, 1);
}

void MainUI::ContactUs() {
  const std::string product = Platform::DeviceInfo::Get().ProductName();
  // Both parts are escaped before they are joined. A product called "A&B" gives "subject=A%26B"; a
  // bare "&" would end the subject and begin another mail field.
  const std::string uri =
      FormatText("mailto:{0}?subject={1}", {Escape(ConfigText::AppEmail()), Escape(product)});
  Platform::DeviceInfo::Get().OpenUrl(uri);
  Platform::Log::Write(uri + "--" + product);
}

}  // namespace Kestrune::Zentavo
