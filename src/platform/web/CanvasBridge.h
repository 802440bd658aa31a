#pragma once

#include <cstdint>

// The page side of the browser backend (CanvasLibrary.js), called with numbers and memory addresses.
extern "C" {
// Hands over up to `capacity` input records of four numbers and writes the canvas's size and what
// changed on the page (CanvasBridge flags) to `state`; returns the number of records.
int zentavo_canvas_poll(float* records, int capacity, int32_t* state);
// Gives a string its number for the commands that follow.
void zentavo_canvas_intern(int id, const char* text);
// Forgets every string's number.
void zentavo_canvas_forget();
// Measures a string in the page's font; writes width, line height and ascent in pixels. 0 without a canvas.
int zentavo_canvas_measure(int id, int pixelSize, int bold, int32_t* extent);
// Draws one frame's commands.
void zentavo_canvas_draw(const float* commands, int count);
// Starts the page's frame loop, which calls zentavo_frame (WebApp.cpp) on the animation frames that
// the game has work for, or that input or a change of the page wakes.
void zentavo_canvas_run();
// Draws commands on the layer over the canvas, made `width` × `height` pixels large, cleared, and put
// over the canvas with its corner at canvas pixel (x, y).
void zentavo_canvas_draw_layer(const float* commands, int count, float x, float y, float width, float height);
// Moves the layer by (dx, dy) canvas pixels from where it was drawn.
void zentavo_canvas_move_layer(float dx, float dy);
// Takes the layer off the page.
void zentavo_canvas_hide_layer();
// Records what a frame took, for the page's measurements.
void zentavo_canvas_stats(int ran, double runMs, int drew, double drawMs);
}
