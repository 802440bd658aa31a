/*
 * Draws a display list into a surface in memory and writes the surface as a PNG, with one log line
 * for a failure at any step.
 */
#include "platform/sdl/SoftwareScreenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdl/SdlRenderer.h"

namespace Platform {

bool SoftwareScreenshot::Save(const DisplayList& list, const std::filesystem::path& file) {
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Screen::DesignWidth),
                                     static_cast<int>(Screen::DesignHeight), 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
  bool saved = false;
  if (renderer != nullptr) {
    {
      // Ends with its block, before the renderer it draws with is destroyed.
      SdlRenderer drawing(renderer);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      drawing.Draw(list, 1.0f, {0, 0});
      SDL_RenderPresent(renderer);
    }
    saved = IMG_SavePNG(target, file.c_str()) == 0;
  }
  // Logged before the clean-up, whose SDL calls could replace the error text.
  if (!saved) Log::Write("The screenshot " + file.string() + " cannot be saved: " + SDL_GetError());
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return saved;
}

}  // namespace Platform
