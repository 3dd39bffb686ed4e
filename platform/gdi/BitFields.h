// The colours of 16- and 32-bit pixels of device-independent bitmaps, read through the masks of
// their red, green and blue bits (a bit-field bitmap's own, or the standard ones of a plain one).
#pragma once

#include "platform/win/Types.h"

#include <cstdint>

namespace gdi {

struct BitFieldMasks {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
};

// The masks of plain 16-bit pixels (5 bits each, the top bit unused) and of plain 32-bit pixels
// (blue, green, red bytes, the top byte unused).
inline constexpr BitFieldMasks kMasks555 { 0x7C00, 0x03E0, 0x001F };
inline constexpr BitFieldMasks kMasks888 { 0xFF0000, 0x00FF00, 0x0000FF };

// The colour of a pixel value: each channel is the bits its mask names, widened to 8 bits with its
// top bits repeated below (so five bits of 31 give 255) or, when wider, cut to its top 8 bits. An
// empty mask gives 0.
win::COLORREF BitFieldColour(uint32_t pixel, const BitFieldMasks& masks);

} // namespace gdi
