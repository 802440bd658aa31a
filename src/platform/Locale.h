#pragma once

#include <string>

namespace Platform {

// The device's language and country.
class LocaleInfo {
 public:
  virtual ~LocaleInfo() = default;
  static LocaleInfo& Get();

  // ISO 639 language code in lower case, such as "en" or "zh".
  virtual std::string Language() const = 0;
  // ISO 3166 country code in upper case, such as "TW"; empty when unknown.
  virtual std::string Country() const = 0;
};

}  // namespace Platform
