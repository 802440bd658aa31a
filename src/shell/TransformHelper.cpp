/*
 * Searches a UI tree depth first, but looks at all direct children before going deeper: a direct
 * child at index 5 wins over a grandchild under index 0. A null parent or one that is not a
 * component ends the search with null.
 */
#include "shell/TransformHelper.h"

#include "platform/UiComponent.h"

namespace Kestrune::Zentavo {

using namespace Platform;

UiObject* TransformHelper::GFindChildByName(const UiObject* parentOb, std::string_view name) {
  const auto* component = dynamic_cast<const UiComponent*>(parentOb);
  if (component == nullptr || component->NumChildren() == 0) return nullptr;
  if (UiObject* direct = component->GetChild(name)) return direct;
  for (size_t i = 0; i < component->NumChildren(); ++i) {
    if (UiObject* found = GFindChildByName(component->GetChildAt(i), name)) return found;
  }
  return nullptr;
}

}  // namespace Kestrune::Zentavo
