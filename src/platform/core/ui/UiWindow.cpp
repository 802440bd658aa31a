/*
 * Keeps a window's content pane and its showing and closing flags; the window takes its size from
 * the pane.
 */
#include "platform/UiWindow.h"

#include "platform/UiRoot.h"

namespace Platform {

UiWindow::UiWindow() {
  SetOpaque(true);
  SetVisible(false);
}

void UiWindow::SetContentPane(std::unique_ptr<UiComponent> content) {
  if (content_ != nullptr) content_->Dispose();
  content_ = content ? static_cast<UiComponent*>(AddChild(std::move(content))) : nullptr;
  if (content_ != nullptr) SetSize(content_->Size());
}

void UiWindow::Show() {
  // The flag is set before OnInit, so a Show made from inside OnInit does not run it twice.
  if (!initialised_) {
    initialised_ = true;
    OnInit();
  }
  UiRoot::Get().BringToFront(this);
  SetVisible(true);
  showing_ = true;
  closing_ = false;
  DoShowAnimation();
}

void UiWindow::Hide() {
  if (!showing_ || closing_) return;
  closing_ = true;
  DoHideAnimation();
}

void UiWindow::HideImmediately() {
  showing_ = false;
  closing_ = false;
  SetVisible(false);
}

}  // namespace Platform
