#include "platform/web/BrowserServices.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/Log.h"
#include "platform/NativeHelper.h"

namespace Platform {

namespace {

// A string that a script returned, freed after the copy.
std::string TakeString(char* text) {
  std::string copy = text != nullptr ? text : "";
  std::free(text);
  return copy;
}

// clang-format off
EM_JS(char*, BrowserLanguage, (), {
  return allocateUTF8(navigator.language || "en");
});

// The identifier lives in the page's storage; a browser that refuses storage gets one per visit.
EM_JS(char*, BrowserDeviceId, (), {
  const key = "zentavo.deviceId";
  let id = null;
  try { id = localStorage.getItem(key); } catch (e) {}
  if (!id) {
    const bytes = crypto.getRandomValues(new Uint8Array(16));
    id = "web-" + Array.from(bytes, b => b.toString(16).padStart(2, "0")).join("");
    try { localStorage.setItem(key, id); } catch (e) {}
  }
  return allocateUTF8(id);
});

EM_JS(int, BrowserOpenUrl, (const char* url), {
  return window.open(UTF8ToString(url), "_blank", "noopener") !== null ? 1 : 0;
});

EM_JS(int, BrowserUtcOffset, (double unixSeconds), {
  return -new Date(unixSeconds * 1000).getTimezoneOffset() * 60;
});
// clang-format on

// A page is updated by loading it again, so the browser never forces an update.
class BrowserNativeHelper : public NativeHelper {
 public:
  bool InitAndroid() override { return false; }
  void ForceUpdateApp() override {}
};

}  // namespace

int64_t BrowserClock::NowUnixSeconds() const {
  return static_cast<int64_t>(std::time(nullptr));
}

int BrowserClock::UtcOffsetSeconds(int64_t unixSeconds) const {
  return BrowserUtcOffset(static_cast<double>(unixSeconds));
}

// A language tag is the language, then optional script and region subtags ("zh-Hant-TW"); the
// region is the one of two letters.
BrowserLocale::BrowserLocale() {
  const std::string tag = TakeString(BrowserLanguage());
  size_t start = 0;
  for (bool first = true; start <= tag.size(); first = false) {
    const size_t end = std::min(tag.find_first_of("-_", start), tag.size());
    const std::string part = tag.substr(start, end - start);
    if (first) {
      for (const char c : part) language_ += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (part.size() == 2 && country_.empty()) {
      for (const char c : part) country_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    start = end + 1;
  }
  if (language_.empty()) language_ = "en";
}

BrowserDevice::BrowserDevice() : deviceId_(TakeString(BrowserDeviceId())) {}

bool BrowserDevice::OpenUrl(const std::string& url) {
  return BrowserOpenUrl(url.c_str()) != 0;
}

void BrowserCrashReporter::CheckDependencies(std::function<void(bool available, std::string status)> done) {
  done(true, "Available");
}

void BrowserSocialService::Initialize() {
  Log::Write("Social service started");
}

std::unique_ptr<NativeHelper> NativeHelper::Create() {
  return std::make_unique<BrowserNativeHelper>();
}

}  // namespace Platform
