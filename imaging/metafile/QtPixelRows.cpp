/*
 * A stretch of a picture's row as Qt pixels: 32-bit pictures are read byte by byte, and other
 * depths go through the per-pixel colour lookup as opaque colours.
 */
#include "imaging/metafile/QtPixelRows.h"

#include <algorithm>

namespace metafile {

void PutPictureRow(const gdi::DibView& dib, int x, int row, int count, bool alpha, QRgb* out)
{
    if (dib.bitsPerPixel == 32) {
        // Blue, green, red and the fourth byte, read where they lie.
        const uint8_t* in = dib.PictureRow(uint64_t(row)) + 4 * size_t(x);
        for (int i = 0; i < count; ++i, in += 4) {
            const int a = alpha ? in[3] : 255;
            // Each colour is cut to a so the pixel stays premultiplied, so red 200 under alpha 128
            // becomes 128; without alpha, a is 255 and nothing changes.
            out[i] = qRgba(std::min<int>(in[2], a), std::min<int>(in[1], a), std::min<int>(in[0], a), a);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const win::COLORREF c = dib.PixelColor(uint64_t(x + i), uint64_t(row));
        out[i] = qRgb(win::GetRValue(c), win::GetGValue(c), win::GetBValue(c));
    }
}

} // namespace metafile
