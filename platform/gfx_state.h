#pragma once
// The graphics library's settings of this program (each program that starts
// graphics has its own, as with the original library), shared by the
// drawing and text sources.
#include "platform/gfx.h"

namespace gfx {

struct GraphicsState {
  int colour = kWhite;
  LineSettings line{LineStyle::Solid, kNormalWidth};
  FillSettings fill{FillPattern::Solid, kWhite};
  TextSettings text{Font::Default, Direction::Horizontal, 1};
  int x = 0, y = 0;  // current position
};

GraphicsState& State();

// Plots one pixel, clipped; no Touch.
void Plot(int x, int y, int colour);
// A line in the given colour, style and thickness, clipped.
void DrawLine(int x1, int y1, int x2, int y2, int colour, LineStyle style, int thickness);

}  // namespace gfx
