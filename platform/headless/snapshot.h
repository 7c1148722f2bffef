#pragma once
// Pictures of the machine's screen: a PNG of the framebuffer (the EGA
// palette, index 0 in the background colour), and of the text cells a text
// dump (25 lines of 80 characters, code page 437 written as UTF-8) and a PNG
// drawn with the 8 x 16 console font in the cells' colours, as the window
// shows them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/front_end.h"

namespace headless {

// WritePng, WriteTextDump and WriteTextPng: platform/front_end.h.
// The text cells as the dump writes them, lines ended by '\n'.
std::string TextDump();

// Reads a PNG back as 0xRRGGBB pixels, row by row (tests compare pictures).
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& pixels);

}  // namespace headless
