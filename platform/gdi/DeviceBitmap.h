// CreateDIBitmap for the screen: a device bitmap made from a device-independent bitmap's header,
// colour table and pixels, holding each pixel's colour as the screen shows it (32 bits a pixel,
// blue, green, red and an unused byte, top row first).
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DibHeader.h"

#include <cstdint>
#include <optional>
#include <span>

namespace gdi {

// The largest bitmap made, in pixels: a few bytes of runs could otherwise ask for any size.
inline constexpr uint64_t kMaxDeviceBitmapPixels = uint64_t { 1 } << 24;

// Every layout the graphics interface takes: uncompressed 1, 4, 8, 16, 24 and 32 bits (16 and 32
// also in bit fields), RLE4 at 4 bits and RLE8 at 8. An index past the colour table is black, and
// so is a pixel the runs leave out (a fresh bitmap is zero). None when the layout is not one of
// these, the bitmap is empty or larger than the limit, or the rows do not fit in the pixels given.
std::optional<Bitmap> CreateDIBitmap(
    const DibHeader& header, std::span<const RGBQUAD> colours, std::span<const uint8_t> pixels);

} // namespace gdi
