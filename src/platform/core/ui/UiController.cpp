/*
 * Holds the selected page of a component as an index into a list of page names. Each accepted
 * selection, by index or by name, first informs the owning component and then raises onChanged if
 * the index moved.
 */
#include "platform/UiController.h"

#include "platform/UiComponent.h"

namespace Platform {

UiController::UiController(UiComponent& owner, std::string name, std::vector<std::string> pages)
    : owner_(owner), name_(std::move(name)), pages_(std::move(pages)) {}

void UiController::SetSelectedIndex(int index) {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  const bool changed = index != selected_;
  selected_ = index;
  // Called for a repeated selection too, which lets the owner apply the page again.
  owner_.ControllerChanged(*this);
  if (changed) {
    UiEventContext context;
    context.sender = &owner_;
    onChanged.Call(context);
  }
}

const std::string& UiController::SelectedPage() const {
  static const std::string none;
  return pages_.empty() ? none : pages_[static_cast<size_t>(selected_)];
}

void UiController::SetSelectedPage(std::string_view page) {
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i] == page) SetSelectedIndex(static_cast<int>(i));
  }
}

}  // namespace Platform
