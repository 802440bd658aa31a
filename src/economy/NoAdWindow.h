#pragma once

namespace Kestrune::Zentavo {

class MainUI;
class MyWindow;

// The window that says that no advertisement is ready, built on its first showing.
class NoAdWindow {
 public:
  explicit NoAdWindow(MainUI& ui) : ui(ui) {}

  void Show();
  MyWindow* Window() const { return window; }

 private:
  MainUI& ui;
  MyWindow* window = nullptr;
};

}  // namespace Kestrune::Zentavo
