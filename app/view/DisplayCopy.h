// Display copies of pictures: the pixels that a picture, turned by quarter turns and stretched by
// nearest pixel onto the device, shows there, made once so that a repaint copies them one to one
// instead of turning and stretching the photograph. A copy holds the whole drawing or only a part
// of it; either way each pixel is the one that stretching the whole picture puts there, so that the
// parts of one drawing fit together whatever part a repaint shows.
#pragma once

#include "imaging/bitmap/PLWinBmp.h"
#include "platform/win/Types.h"

#include <cstdint>
#include <memory>

// A part of a picture's drawing: the picture turned clockwise by the quarter turns and stretched
// over extent device pixels (either sign: a negative side mirrors that axis, the picture's top-left
// corner then lying at the drawing's right or bottom edge), and the rectangle of the drawing's
// device pixels to hold, counted from the drawing's top-left corner on the device (right and
// bottom exclusive, inside 0 to |extent|).
struct DisplayPart {
    int quarterTurns = 0;
    win::SIZE extent {};
    win::RECT part {};
    friend bool operator==(const DisplayPart&, const DisplayPart&) = default;
};

// The part's size in pixels: its width times its height.
int64_t PartPixels(const win::RECT& part);

// The pixel size of a picture's display copy for a drawing width x height device pixels large
// (either sign): the drawn size, no side larger than the turned picture's.
win::SIZE DisplayCopySize(const PLBmp& source, int quarterTurns, int64_t width, int64_t height);

// The part's pixels at 32 bits per pixel, top row first as the device shows them: each the picture
// pixel that a nearest-pixel stretch of the whole turned picture over the whole extent picks (the
// one under the pixel's centre, as the device's stretch picks it), counted from the picture's
// top-left corner. The part must lie inside the drawing.
std::unique_ptr<PLWinBmp> MakeDisplayPart(const PLBmp& source, const DisplayPart& part);
// The same pixels written over every pixel of copy, a 32-bit bitmap of the part's size.
void FillDisplayPart(const PLBmp& source, const DisplayPart& part, PLWinBmp& copy);

// The picture turned clockwise by the quarter turns and reduced by nearest pixel to width x height
// (both positive), at 32 bits per pixel: the whole drawing of that size.
std::unique_ptr<PLWinBmp> MakeDisplayCopy(const PLBmp& source, int quarterTurns, int width, int height);
