#pragma once

#include <string>
#include <vector>

#include "platform/UiEvent.h"

namespace Platform {

class UiComponent;

// A controller of a component: numbered pages; the children's gears show, hide and place them per page.
class UiController {
 public:
  UiController(UiComponent& owner, std::string name, std::vector<std::string> pages);

  const std::string& Name() const { return name_; }
  size_t PageCount() const { return pages_.size(); }
  int SelectedIndex() const { return selected_; }
  // Changes the page (ignored when out of range) and applies the gears.
  void SetSelectedIndex(int index);
  const std::string& SelectedPage() const;
  void SetSelectedPage(std::string_view page);

  UiEvent onChanged;

 private:
  UiComponent& owner_;
  std::string name_;
  std::vector<std::string> pages_;
  int selected_ = 0;
};

}  // namespace Platform
