#include "data/ConfigText.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "shell/MainUI.h"
#include "shell/TextFormat.h"

namespace Kestrune::Zentavo {

namespace {

// Percent-encodes everything but unreserved characters, so that the text stays one URL component.
std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~' || c == '@') {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 15];
    }
  }
  return escaped;
}

}  // namespace

void MainUI::ContactUs() {
  const std::string product = Platform::DeviceInfo::Get().ProductName();
  const std::string uri = FormatText("mailto:{0}?subject={1}", {Escape(ConfigText::AppEmail()), Escape(product)});
  Platform::DeviceInfo::Get().OpenUrl(uri);
  Platform::Log::Write(uri + "--" + product);
}

}  // namespace Kestrune::Zentavo
