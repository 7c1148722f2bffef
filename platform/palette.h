#pragma once
// The EGA/VGA default 16-colour palette as 0xRRGGBB. Front ends and PNG
// snapshots show index 0 in the machine's background colour instead.
#include <cstdint>

namespace pc {

constexpr uint32_t kEgaPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour a framebuffer index is shown in, given the background colour.
inline uint32_t ShownColour(uint8_t index, uint8_t backgroundColour) {
  return kEgaPalette[(index == 0 ? backgroundColour : index) & 15];
}

}  // namespace pc
