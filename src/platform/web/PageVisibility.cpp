/*
 * Turns the browser's visibility events into pause and resume notifications, keeping the last
 * state in `paused` so that a repeated event is not passed on twice.
 */
#include "platform/web/PageVisibility.h"

#include <emscripten/html5.h>

#include "platform/Application.h"

namespace Platform {

namespace {

bool paused = false;

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden != paused) {
    paused = event->hidden;
    Application::NotifyPause(paused);
  }
  return EM_FALSE;
}

}  // namespace

void PageVisibility::Watch() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
}

}  // namespace Platform
