/*
 * Gives a component the behaviour of a button. Its title, icon and look are found by name on each
 * call, so a button lacking one of them ignores the matching setter. Selection and pressing meet
 * in ShowState, which turns both flags into one controller page.
 */
#include "platform/UiButton.h"

#include "platform/UiController.h"
#include "platform/UiLoader.h"
#include "platform/UiText.h"

namespace Platform {

UiButton::UiButton() {
  // UiComponent::HitsSelf needs this for touches that land between the children.
  SetOpaque(true);
}

UiText* UiButton::TitleField() const {
  return GetChildAs<UiText>("title");
}

std::string UiButton::Title() const {
  const UiText* title = TitleField();
  return title != nullptr ? title->Text() : std::string();
}

void UiButton::SetTitle(std::string_view title) {
  if (UiText* field = TitleField()) field->SetText(title);
}

void UiButton::SetTitleMarkup(std::string_view title) {
  if (UiText* field = TitleField()) field->SetMarkup(title);
}

std::string UiButton::Icon() const {
  const auto* icon = GetChildAs<UiLoader>("icon");
  return icon != nullptr ? icon->Url() : std::string();
}

void UiButton::SetIcon(std::string url) {
  if (auto* icon = GetChildAs<UiLoader>("icon")) icon->SetUrl(std::move(url));
}

void UiButton::SetSelected(bool selected) {
  selected_ = selected;
  ShowState();
}

void UiButton::SetPressed(bool pressed) {
  pressed_ = pressed;
  ShowState();
}

void UiButton::ShowState() {
  UiController* look = GetController("button");
  if (look == nullptr) return;
  // A switch shows its state even while pressed.
  const int page = selected_ ? 2 : (pressed_ ? 1 : 0);
  // A look with fewer pages shows its last one: with two pages, a selected button gets page 1.
  look->SetSelectedIndex(std::min(page, static_cast<int>(look->PageCount()) - 1));
}

void UiButton::PerformClick(UiEventContext& context) {
  if (!Enabled()) return;
  if (mode == Mode::Check) {
    selected_ = !selected_;
    ShowState();
  }
  if (!relatedController.empty() && Parent() != nullptr) {
    if (UiController* controller = Parent()->GetController(relatedController))
      controller->SetSelectedIndex(relatedPage);
  }
  context.sender = this;
  // Handlers run after the toggle and the page change, so they see the new state; onChanged comes
  // before onClick.
  if (mode == Mode::Check) onChanged.Call(context);
  onClick.Call(context);
}

}  // namespace Platform
