/*
 * Runs two popups, the settings and the rating prompt. Each is built on its first Show, which
 * looks up its children, attaches handlers and fills texts from the language file, and is reused
 * afterwards; state that can change between showings is therefore set again in Show. The switches
 * hand their new value to MainUI, while the two store buttons record their outcome through
 * ui.Change before the window closes.
 */
#include "shell/SettingsWindow.h"

#include "data/ConfigText.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/UiController.h"
#include "platform/UiText.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// Percent-encodes everything but unreserved characters, so that the text stays one URL component.
std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    // A plain char may be negative for bytes above 127; std::isalnum does not accept that, and the
    // shift below would give a negative index.
    const auto byte = static_cast<unsigned char>(c);
    // The @ passes besides the unreserved characters, which leaves a mail address as it is
    // written.
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~' || c == '@') {
      escaped += c;
    } else {
      // Each byte becomes two hex digits, high half first: a space, 0x20, turns into %20, and the
      // two UTF-8 bytes of é into %C3%A9.
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 15];
    }
  }
  return escaped;
}

// Sets the texts of a window's fields from one section of the language file.
void SetTexts(const UiObject* content, std::string_view section,
              std::initializer_list<std::pair<const char*, const char*>> texts) {
  for (const auto& [name, key] : texts) {
    std::string value = LanguageReader::GetText(section, key);
    // A name may belong to a text field or to a button, which takes the text as its title; a name
    // found as neither is skipped.
    if (auto* text = TransformHelper::GFindChildAs<UiText>(content, name)) {
      text->SetText(value);
    } else if (auto* button = TransformHelper::GFindChildAs<UiButton>(content, name)) {
      button->SetTitle(value);
    }
  }
}

}  // namespace

void SettingsWindow::Build() {
  ui.windows->Build(window, "Main", "PopUpSetting");
  UiComponent* content = window->ContentPane();
  musicSwitch = TransformHelper::GFindChildAs<UiButton>(content, "btnSwitch01");
  soundSwitch = TransformHelper::GFindChildAs<UiButton>(content, "btnSwitch02");
  contact = TransformHelper::GFindChildAs<UiButton>(content, "btnContact");
  if (musicSwitch != nullptr) musicSwitch->onChanged.Add([this] { ui.ChangeMusic(musicSwitch->Selected()); });
  if (soundSwitch != nullptr) soundSwitch->onChanged.Add([this] { ui.ChangeSound(soundSwitch->Selected()); });
  if (contact != nullptr) {
    contact->onClick.Add([this] {
      ui.PlayButtonClip();
      ContactUs();
    });
  }
  SetTexts(content, "SettingWin",
           {{"titleLabel", "setting01"},
            {"textLabel01", "setting02"},
            {"textLabel02", "setting03"},
            {"textLabel03", "setting04"}});
}

void SettingsWindow::Show() {
  ui.PlayButtonClip();
  if (window == nullptr) Build();
  if (musicSwitch != nullptr) musicSwitch->SetSelected(ui.isMusicOn);
  if (soundSwitch != nullptr) soundSwitch->SetSelected(ui.isSoundOn);
  window->Show();
}

void SettingsWindow::ContactUs() {
  const std::string product = DeviceInfo::Get().ProductName();
  // Without Escape, an & or a space in the product name would break the link: a name such as A & B
  // is sent as A%20%26%20B.
  const std::string uri =
      FormatText("mailto:{0}?subject={1}", {Escape(ConfigText::AppEmail()), Escape(product)});
  DeviceInfo::Get().OpenUrl(uri);
  Log::Write(uri + "--" + product);
}

void RatingWindow::Build() {
  ui.windows->Build(window, "Main", "PopUpComment");
  UiComponent* content = window->ContentPane();
  const auto button = [content](std::string_view name) {
    return TransformHelper::GFindChildAs<UiButton>(content, name);
  };
  if (auto* coins = TransformHelper::GFindChildAs<UiText>(content, "numtLabel")) {
    coins->SetText(std::to_string(ConfigText::CommentCoin()));
  }
  if (UiButton* comment = button("btnComment"))
    comment->onClick.Add([this](UiEventContext& c) { ToStore(c, true); });
  if (UiButton* next = button("btnNext")) next->onClick.Add([this](UiEventContext& c) { ToStore(c, false); });
  if (UiButton* later = button("btnLater")) {
    later->onClick.Add([this](UiEventContext& c) {
      ui.PlayButtonClip();
      ui.windows->Close(c);
      AnalyticsService::Get().Event("Playagain");
    });
  }
  // The close button closes the window through its usual handler.
  if (UiButton* close = button("closeBtn"))
    close->onClick.Add([] { AnalyticsService::Get().Event("ClickClockReview"); });
  SetTexts(content, "CommentWin",
           {{"textLabel01", "comment02"},
            {"textLabel02", "comment03"},
            {"btnNext", "comment04"},
            {"btnComment", "comment05"},
            {"btnLater", "comment06"}});
}

void RatingWindow::Show() {
  if (window == nullptr) Build();
  UiComponent* content = window->ContentPane();
  // The window may have been left on another page at its last showing, so it goes back to the
  // first.
  if (UiController* page = content->GetController("c1")) page->SetSelectedIndex(0);
  SetTexts(content, "CommentWin", {{"titleLabel", "comment01"}});
  window->Show();
  AnalyticsService::Get().Event("GoodPlayPopup");
}

// Handles both store buttons. With a CommentCoin of 20 the gift button adds 20 coins and sets
// isComment; the other sets only isComment, so the mark does not tell whether a gift was paid.
void RatingWindow::ToStore(UiEventContext& context, bool withGift) {
  ui.PlayButtonClip();
  DeviceInfo::Get().OpenUrl(ConfigText::GameWebPageUrl());
  // The gift and the mark that the player went are stored together.
  ui.Change([this, withGift](PlayerProfile& p) {
    if (withGift) ui.AddCoins(p, ConfigText::CommentCoin());
    p.isComment = true;
  });
  ui.windows->Close(context);
  AnalyticsService::Get().Event("ClickReview");
}

}  // namespace Kestrune::Zentavo
