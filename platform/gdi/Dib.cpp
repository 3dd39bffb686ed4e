/*
 * Reads colours out of an uncompressed device-independent bitmap seen through a DibView. IsValid
 * checks the geometry against the buffer, PictureRow maps a picture row to its stored row, and
 * PixelColor decodes one pixel by depth.
 */
#include "platform/gdi/Dib.h"

#include "platform/gdi/BitFields.h"

namespace gdi {

bool DibView::IsValid() const
{
    // INT32_MIN is refused because its magnitude does not fit in 32 bits.
    if (width <= 0 || height == 0 || height == INT32_MIN || bits == nullptr)
        return false;
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    const uint64_t rowBytes = RowBytes(width, bitsPerPixel);
    // Dividing instead of multiplying rows by row bytes avoids overflow.
    return Rows() <= bitsSize / rowBytes;
}

const uint8_t* DibView::PictureRow(uint64_t row) const
{
    // Bottom-up storage puts picture row 0 last: with 5 rows, row 0 is stored row 4.
    const uint64_t stored = TopDown() ? row : Rows() - 1 - row;
    return bits + stored * RowBytes(width, bitsPerPixel);
}

win::COLORREF DibView::PixelColor(uint64_t x, uint64_t row) const
{
    const uint8_t* line = PictureRow(row);
    auto fromPalette = [this](unsigned index) {
        if (palette == nullptr || index >= paletteEntries)
            return win::RGB(0, 0, 0);
        const RGBQUAD& q = palette[index];
        return win::RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    };
    switch (bitsPerPixel) {
    case 1:
        // The most significant bit comes first: x 9 reads byte 1, bit 6.
        return fromPalette((line[x / 8] >> (7 - x % 8)) & 1);
    case 4:
        // The high nibble holds the even pixel.
        return fromPalette((line[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15);
    case 8:
        return fromPalette(line[x]);
    case 16:
        return BitFieldColour(line[2 * x] | (uint32_t { line[2 * x + 1] } << 8), kMasks555);
    case 24:
        // Stored as blue, green, red.
        return win::RGB(line[3 * x + 2], line[3 * x + 1], line[3 * x]);
    default:
        return win::RGB(line[4 * x + 2], line[4 * x + 1], line[4 * x]);
    }
}

} // namespace gdi
