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
// Records what a frame took, for the page's measurements.
void zentavo_canvas_stats(int ran, double runMs, int drew, double drawMs);
}
