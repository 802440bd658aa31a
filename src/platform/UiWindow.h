#pragma once

#include "platform/UiComponent.h"

namespace Platform {

// A window over everything else: a content pane, shown and hidden with animation hooks. It is built
// once through UiRoot::CreateWindow and afterwards shown and hidden.
class UiWindow : public UiComponent {
 public:
  UiWindow();

  UiComponent* ContentPane() const { return content_; }
  void SetContentPane(std::unique_ptr<UiComponent> content);

  // Puts the window on top of the others and plays its show animation; the first show initialises it.
  void Show();
  // Plays the hide animation, which ends with HideImmediately.
  void Hide();
  void HideImmediately();
  bool IsShowing() const { return showing_; }
  // From the start of the hide animation until the window has left the screen; it takes no touch.
  bool IsClosing() const { return closing_; }

 protected:
  // Once, before the first show.
  virtual void OnInit() {}
  virtual void DoShowAnimation() {}
  virtual void DoHideAnimation() { HideImmediately(); }

 private:
  UiComponent* content_ = nullptr;
  bool initialised_ = false;
  bool showing_ = false;
  bool closing_ = false;
};

}  // namespace Platform
