// The information header of a device-independent bitmap as a packed DIB (a bitmap resource, a
// clipboard block) holds it: the header (40 bytes, or a longer one that begins the same way), for
// bit fields under a 40-byte header the three colour masks, the colour table, then the pixels.
#pragma once

#include "platform/gdi/BitFields.h"

#include <cstdint>
#include <optional>
#include <span>

namespace gdi {

// How the pixels are stored.
inline constexpr uint32_t BI_RGB = 0;
inline constexpr uint32_t BI_RLE8 = 1;
inline constexpr uint32_t BI_RLE4 = 2;
inline constexpr uint32_t BI_BITFIELDS = 3;

struct DibHeader {
    uint32_t headerBytes = 0;
    int32_t width = 0;
    int32_t height = 0; // negative: rows stored top row first
    int bitsPerPixel = 0;
    uint32_t compression = BI_RGB;
    uint32_t coloursUsed = 0;
    BitFieldMasks masks; // read for bit fields only

    // The colour table's entries: the colours used, or, when that is 0, 2 to the bits per pixel up
    // to 8 bits and none above.
    uint64_t ColourEntries() const;
    // Where the colour table and the pixels begin, counted from the header's first byte.
    uint64_t ColourTableOffset() const;
    uint64_t PixelsOffset() const;
};

// The header at the start of a packed DIB; none when the block is shorter than the header (and,
// for bit fields, the masks) or the header's size is less than 40 bytes.
std::optional<DibHeader> ReadDibHeader(std::span<const uint8_t> packed);

} // namespace gdi
