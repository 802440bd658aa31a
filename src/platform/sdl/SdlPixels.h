#pragma once

#include <SDL.h>
#include <cairo.h>

#include "platform/Math.h"

namespace Platform {

// A colour as SDL draws it: multiplied by `alpha`, and turned grey for a grayed object.
SDL_Color ToSdl(Color c, float alpha, bool grayed);

// Turns premultiplied pixels (Cairo's) into the straight alpha that SDL blends, greying them on the way.
void Unpremultiply(SDL_Surface* surface, bool grayed);

// A copy of a Cairo image in SDL's pixel format with straight alpha; null when it cannot be made.
SDL_Surface* SurfaceFromCairo(cairo_surface_t* image, bool grayed);

}  // namespace Platform
