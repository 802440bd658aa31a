#pragma once

#include <SDL.h>
#include <cairo.h>

#include "platform/Math.h"

namespace Platform {

// A colour as SDL draws it: multiplied by `alpha`, and turned grey for a grayed object.
SDL_Color ToSdl(Color c, float alpha, bool grayed);

// Turns premultiplied pixels (Cairo's) into the straight alpha that SDL blends, greying them on the way.
void Unpremultiply(SDL_Surface* surface, bool grayed);

// A Cairo image turned into straight alpha in place (Cairo's ARGB32 is SDL's ARGB8888), seen as an SDL
// surface over the image's own pixels, so that a raster is not copied on its way to a texture; null
// when it cannot be made. The surface is freed before the image is destroyed.
SDL_Surface* SurfaceOverCairo(cairo_surface_t* image, bool grayed);

}  // namespace Platform
