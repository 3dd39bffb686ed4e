/*
 * Turns a pixel value into a colour by taking each channel's bits through its mask and scaling
 * them to 8 bits.
 */
#include "platform/gdi/BitFields.h"

#include <bit>

namespace gdi {
namespace {

win::BYTE Channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::bit_width(mask >> shift);
    const uint32_t value = (pixel & mask) >> shift;
    if (width >= 8)
        return static_cast<win::BYTE>(value >> (width - 8));
    uint32_t widened = 0;
    int bits = 0;
    // A 5-bit value of 31 repeats to ten bits of ones, of which the top 8 give 255; a 3-bit value
    // repeats to 9 bits.
    for (; bits < 8; bits += width)
        widened = (widened << width) | value;
    return static_cast<win::BYTE>(widened >> (bits - 8));
}

} // namespace

win::COLORREF BitFieldColour(uint32_t pixel, const BitFieldMasks& masks)
{
    return win::RGB(Channel(pixel, masks.red), Channel(pixel, masks.green), Channel(pixel, masks.blue));
}

} // namespace gdi
