#include "imaging/metafile/RasterOperation.h"

#include <algorithm>
#include <cmath>

namespace metafile {

bool UsesSource(uint8_t index)
{
    // The result changes with S where the bits for S = 1 differ from those for S = 0.
    return ((index >> 2) ^ index) & 0x33;
}

bool UsesPattern(uint8_t index)
{
    return ((index >> 4) ^ index) & 0x0F;
}

win::COLORREF Rop3(uint8_t index, win::COLORREF pattern, win::COLORREF source, win::COLORREF destination)
{
    // Each set bit of the truth table adds the colour bits where P, S and D have its inputs.
    uint32_t result = 0;
    for (int inputs = 0; inputs < 8; ++inputs) {
        if (((index >> inputs) & 1) == 0)
            continue;
        const uint32_t p = (inputs & 4) ? pattern : ~pattern;
        const uint32_t s = (inputs & 2) ? source : ~source;
        const uint32_t d = (inputs & 1) ? destination : ~destination;
        result |= p & s & d;
    }
    return result & 0xFFFFFF;
}

namespace {

// The bits of a where choose is 1, of b where it is 0.
inline uint32_t Choose(uint32_t choose, uint32_t a, uint32_t b)
{
    return b ^ ((a ^ b) & choose);
}

} // namespace

void Rop3Row(uint8_t index, const uint32_t* patternRow, uint32_t solid, const uint32_t* sourceRow,
    const uint32_t* pictureRow, uint32_t* out, int count)
{
    // The truth table's entries as whole words: t[P << 2 | S << 1 | D].
    uint32_t t[8];
    for (int inputs = 0; inputs < 8; ++inputs)
        t[inputs] = ((index >> inputs) & 1) ? ~0u : 0u;
    if (patternRow != nullptr) {
        for (int i = 0; i < count; ++i) {
            const uint32_t p = patternRow[i];
            const uint32_t s = sourceRow != nullptr ? sourceRow[i] : 0;
            const uint32_t d = pictureRow[i];
            out[i] = Choose(p, Choose(s, Choose(d, t[7], t[6]), Choose(d, t[5], t[4])),
                Choose(s, Choose(d, t[3], t[2]), Choose(d, t[1], t[0])));
        }
        return;
    }
    // One pattern colour: the table narrowed to the source and the picture, bit by bit.
    uint32_t m[4];
    for (int inputs = 0; inputs < 4; ++inputs)
        m[inputs] = Choose(solid, t[4 | inputs], t[inputs]);
    if (sourceRow == nullptr) {
        for (int i = 0; i < count; ++i)
            out[i] = Choose(pictureRow[i], m[1], m[0]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const uint32_t s = sourceRow[i];
        const uint32_t d = pictureRow[i];
        out[i] = Choose(s, Choose(d, m[3], m[2]), Choose(d, m[1], m[0]));
    }
}

win::COLORREF PatternColourAt(const BrushStyle& brush, int x, int y)
{
    const Pattern* pattern = brush.pattern.get();
    if (pattern == nullptr || pattern->width <= 0 || pattern->height <= 0)
        return brush.colour & 0xFFFFFF;
    const auto wrap = [](int v, int size) { return size_t(((v % size) + size) % size); };
    return pattern->pixels[wrap(y, pattern->height) * size_t(pattern->width) + wrap(x, pattern->width)];
}

std::pair<int, int> PixelSpan(double a, double b, int size)
{
    const auto pixel = [size](double v) {
        return static_cast<int>(std::clamp<long>(std::lround(std::clamp(v, -1e9, 1e9)), 0, size));
    };
    return { pixel(std::min(a, b)), pixel(std::max(a, b)) };
}

} // namespace metafile
