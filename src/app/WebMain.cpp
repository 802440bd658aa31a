#include "app/GameBoot.h"
#include "platform/web/WebApp.h"

// The game in a browser page. The app lives as long as the page, so it is never destroyed.
int main() {
  auto* app = new Platform::WebApp();
  Kestrune::Zentavo::StartApp(0);
  app->Run();
  return 0;
}
