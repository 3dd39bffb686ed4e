// A picture's rows as Qt's 32-bit pixels.
#pragma once

#include "platform/gdi/Dib.h"

#include <QRgb>

namespace metafile {

// count pixels of row `row` (0 the top row) of the checked picture from column x on; with alpha, a
// 32-bit picture's fourth byte as a premultiplied alpha (no colour above it), else opaque.
void PutPictureRow(const gdi::DibView& dib, int x, int row, int count, bool alpha, QRgb* out);

} // namespace metafile
