#pragma once

namespace Platform {

// The page's visibility as the game's pause: a hidden tab pauses the game and showing it again
// resumes it, as minimising and restoring the desktop window do.
class PageVisibility {
 public:
  // Starts telling Application::NotifyPause about the page's changes; once for the page.
  static void Watch();
};

}  // namespace Platform
