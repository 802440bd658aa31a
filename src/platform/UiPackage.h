#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/UiComponent.h"

namespace Platform {

// UI packages: a folder "UI/<name>/" of the assets with one JSON file per component and the pictures
// beside them. Objects are created by component name.
class UiPackage {
 public:
  // Makes the package known; false (and a log line) when its folder is missing.
  static bool AddPackage(std::string_view name);
  // A new object of component `component` of package `package`; null, with a log line naming the file
  // and the component, when the component is missing or malformed.
  static std::unique_ptr<UiComponent> CreateObject(std::string_view package, std::string_view component);
  template <class T>
  static std::unique_ptr<T> CreateObjectAs(std::string_view package, std::string_view component) {
    auto object = CreateObject(package, component);
    if (dynamic_cast<T*>(object.get()) == nullptr) return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
  }
  // Whether `name` can name a package or a component: letters, digits, '_' and '-' only, so that
  // no name reaches a file outside the package folders.
  static bool IsPlainName(std::string_view name);
  // "ui://<package>/<item>".
  static std::string GetItemURL(std::string_view package, std::string_view item);
  // The resource path of a picture named by a URL, or empty when there is none.
  static std::string ResolveUrl(std::string_view url);

 private:
  static std::string Locate(std::string_view url);
};

}  // namespace Platform
