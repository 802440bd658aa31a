#pragma once

#include "platform/UiButton.h"
#include "shell/MyWindow.h"

namespace Kestrune::Zentavo {

class MainUI;

// The settings window of the main page: the music and sound switches and the mail to support.
class SettingsWindow {
 public:
  explicit SettingsWindow(MainUI& ui) : ui(ui) {}

  // Builds the window on its first showing; the switches show the stored settings.
  void Show();
  // Opens the mail program with a new mail to the support address.
  static void ContactUs();

  MyWindow* Window() const { return window; }
  Platform::UiButton* MusicSwitch() const { return musicSwitch; }
  Platform::UiButton* SoundSwitch() const { return soundSwitch; }

 private:
  void Build();

  MainUI& ui;
  MyWindow* window = nullptr;
  Platform::UiButton* musicSwitch = nullptr;
  Platform::UiButton* soundSwitch = nullptr;
  Platform::UiButton* contact = nullptr;
};

// The rating prompt: to the store (with a coin gift, or without), later, or closed.
class RatingWindow {
 public:
  explicit RatingWindow(MainUI& ui) : ui(ui) {}

  // Builds the window on its first showing and shows its first page.
  void Show();

  MyWindow* Window() const { return window; }

 private:
  void Build();
  // The player went to the store: each rating button closes the window, and the prompt never
  // comes back once the player went.
  void ToStore(Platform::UiEventContext& context, bool withGift);

  MainUI& ui;
  MyWindow* window = nullptr;
};

}  // namespace Kestrune::Zentavo
