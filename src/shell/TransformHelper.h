#pragma once

#include <string_view>

#include "platform/UiObject.h"

namespace Kestrune::Zentavo {

// Searching UI components by name.
class TransformHelper {
 public:
  // The first descendant named `name`: a direct child first, else the first found by searching each
  // child in index order the same way; null when none is named so.
  static Platform::UiObject* GFindChildByName(const Platform::UiObject* parentOb, std::string_view name);
  template <class T>
  static T* GFindChildAs(const Platform::UiObject* parentOb, std::string_view name) {
    return dynamic_cast<T*>(GFindChildByName(parentOb, name));
  }
};

}  // namespace Kestrune::Zentavo
