#pragma once
// Turns the machine's screen into the picture the window shows: the
// framebuffer through the palette, or the text cells drawn with the 8 x 16
// font, with the text cursor and the mouse pointer laid over it. The machine
// itself is never changed, so a saved screen never holds the pointer.
#include <cstdint>

#include "platform/machine.h"
#include "platform/sdl/screen_layout.h"

namespace sdlfe {

// 0xAARRGGBB of an EGA default palette index (0-15).
uint32_t PaletteColour(int index);

struct BlinkPhase {
  bool textOn;    // blinking characters visible
  bool cursorOn;  // text cursor visible
  bool operator==(const BlinkPhase&) const = default;
};

// Phases of the text-mode blink at a time in milliseconds: the cursor
// changes every 267 ms, blinking characters every 533 ms, as at 60 frames a
// second on the adapter.
BlinkPhase BlinkPhaseAt(int64_t time_ms);

// True when the machine's pointer is to be drawn (driver installed, shown).
bool PointerVisible(const pc::Machine& machine);

// The 16 rows of a character's 8 x 16 glyph, the top row first, the leftmost
// pixel in the high bit (fonts::Glyph8x16).
using GlyphLookup = const uint8_t* (*)(uint8_t character);

// Draws the picture into `pixels`, 640 x 480 values of 0xAARRGGBB, row by row.
void ComposeScreen(const pc::Machine& machine, GlyphLookup glyphs, BlinkPhase phase, uint32_t* pixels);

// Text cells: columns [left, right), rows [top, bottom), 0-based.
struct CellRect {
  int left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};

// The cells whose picture differs between two blink phases of the same
// screen: the cursor's when the cursor's phase differs, the blinking
// characters' when theirs does; the rectangle around them (empty for none).
CellRect CellsChangedByBlink(const pc::Machine& machine, BlinkPhase from, BlinkPhase to);

// Draws only the text cells of `cells` into `pixels`, each exactly as
// ComposeScreen draws it in text mode (the pointer and the cursor included).
void ComposeTextCells(const pc::Machine& machine, GlyphLookup glyphs, BlinkPhase phase, const CellRect& cells,
                      uint32_t* pixels);

// The pixels of the 640 x 480 picture that `cells` cover.
PictureRect PixelsOfCells(const CellRect& cells);

}  // namespace sdlfe
