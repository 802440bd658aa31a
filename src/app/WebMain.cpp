#include "app/GameBoot.h"
#include "net/WebRequestHelper.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/WebApp.h"

// The game in a browser page. The app lives as long as the page, so it is never destroyed.
int main() {
  auto* app = new Platform::WebApp();
  // The page talks to the server it was loaded from; the deployment's addresses give the paths.
  if (const std::string origin = Platform::FetchHttpClient::PageOrigin(); !origin.empty()) {
    Kestrune::Zentavo::WebRequestHelper::UseServerOrigin(origin);
  }
  Kestrune::Zentavo::StartApp(0);
  app->Run();
  return 0;
}
