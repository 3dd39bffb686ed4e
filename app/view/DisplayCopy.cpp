#include "app/view/DisplayCopy.h"

#include "imaging/bitmap/PLPixel32.h"
#include "platform/win/IntArithmetic.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The picture pixel that the device's nearest-pixel stretch of sourceCount pixels over count
// device pixels shows at position (counted from the picture's corner): the one under the position's
// centre, stepped in 16.16 fixed point and taken a hair's breadth before an exact boundary, as Qt's
// raster engine does, so that a copy drawn one to one shows what stretching the whole picture would.
int NearestIndex(int64_t position, int64_t count, int sourceCount)
{
    const int64_t step = (int64_t { sourceCount } << 16) / count;
    const int64_t index = std::max<int64_t>(0, (step / 2 + position * step - 1) >> 16);
    return static_cast<int>(std::min<int64_t>(index, sourceCount - 1));
}

// For the device pixels first to first + length - 1 of a drawing extent pixels long, the picture
// pixels they show along that axis; a negative extent counts the picture from the drawing's far end.
std::vector<int> NearestIndexes(int64_t extent, int sourceCount, int64_t first, int64_t length)
{
    const int64_t count = std::abs(extent);
    std::vector<int> indexes(static_cast<std::size_t>(length));
    for (int64_t i = 0; i < length; ++i) {
        const int64_t position = extent > 0 ? first + i : count - 1 - (first + i);
        indexes[static_cast<std::size_t>(i)] = NearestIndex(position, count, sourceCount);
    }
    return indexes;
}

// The picture's column and row under the turned picture's pixel (u across, v down) for a clockwise
// turn of a picture w x h pixels large. A straight or half turn takes the column from u alone and the
// row from v alone; a quarter turn either way the column from v alone and the row from u alone.
int ColumnOf(int turns, int w, int u, int v)
{
    switch (turns) {
    case 1:
        return v;
    case 2:
        return w - 1 - u;
    case 3:
        return w - 1 - v;
    default:
        return u;
    }
}

int RowOf(int turns, int h, int u, int v)
{
    switch (turns) {
    case 1:
        return h - 1 - u;
    case 2:
        return h - 1 - v;
    case 3:
        return u;
    default:
        return v;
    }
}

// Fills each row of the copy with fill(v, row) for the turned picture's row v under it; a row under
// the same picture row as the one above it (every row of a stretch that enlarges repeats) is a copy
// of that row, which is what filling it would give.
template <typename Fill> void FillRows(PLWinBmp& copy, const std::vector<int>& vs, Fill fill)
{
    const auto width = static_cast<std::size_t>(copy.GetWidth());
    for (std::size_t row = 0; row < vs.size(); ++row) {
        PLPixel32* out = copy.GetRow32(static_cast<int>(row));
        if (row > 0 && vs[row] == vs[row - 1])
            std::copy_n(copy.GetRow32(static_cast<int>(row) - 1), width, out);
        else
            fill(vs[row], out);
    }
}

} // namespace

int64_t PartPixels(const win::RECT& part)
{
    const int64_t width = int64_t { part.right } - part.left;
    const int64_t height = int64_t { part.bottom } - part.top;
    return width > 0 && height > 0 ? width * height : 0;
}

win::SIZE DisplayCopySize(const PLBmp& source, int quarterTurns, int64_t width, int64_t height)
{
    const bool across = win::NormalQuarterTurns(quarterTurns) % 2 == 1;
    const int64_t turnedWidth = across ? source.GetHeight() : source.GetWidth();
    const int64_t turnedHeight = across ? source.GetWidth() : source.GetHeight();
    return { static_cast<int>(std::min<int64_t>(std::abs(width), turnedWidth)),
        static_cast<int>(std::min<int64_t>(std::abs(height), turnedHeight)) };
}

void FillDisplayPart(const PLBmp& source, const DisplayPart& drawing, PLWinBmp& copy)
{
    const int turns = win::NormalQuarterTurns(drawing.quarterTurns);
    const int w = source.GetWidth();
    const int h = source.GetHeight();
    const bool across = turns % 2 == 1;
    const win::RECT& part = drawing.part;
    const int width = part.right - part.left;
    // u runs across the turned picture, v down it.
    const std::vector<int> us = NearestIndexes(drawing.extent.cx, across ? h : w, part.left, width);
    const std::vector<int> vs
        = NearestIndexes(drawing.extent.cy, across ? w : h, part.top, part.bottom - part.top);
    if (source.GetBitsPerPixel() != 32) {
        FillRows(copy, vs, [&](int v, PLPixel32* out) {
            for (int i = 0; i < width; ++i) {
                const int u = us[static_cast<std::size_t>(i)];
                out[i] = source.GetPixel32(ColumnOf(turns, w, u, v), RowOf(turns, h, u, v));
            }
        });
    } else if (!across) {
        std::vector<int> columns(us.size());
        std::transform(
            us.begin(), us.end(), columns.begin(), [&](int u) { return ColumnOf(turns, w, u, 0); });
        FillRows(copy, vs, [&](int v, PLPixel32* out) {
            const PLPixel32* in = source.GetRow32(RowOf(turns, h, 0, v));
            for (int i = 0; i < width; ++i)
                out[i] = in[columns[static_cast<std::size_t>(i)]];
        });
    } else {
        std::vector<const PLPixel32*> rows(us.size());
        std::transform(us.begin(), us.end(), rows.begin(),
            [&](int u) { return source.GetRow32(RowOf(turns, h, u, 0)); });
        FillRows(copy, vs, [&](int v, PLPixel32* out) {
            const int column = ColumnOf(turns, w, 0, v);
            for (int i = 0; i < width; ++i)
                out[i] = rows[static_cast<std::size_t>(i)][column];
        });
    }
}

std::unique_ptr<PLWinBmp> MakeDisplayPart(const PLBmp& source, const DisplayPart& part)
{
    auto copy = std::make_unique<PLWinBmp>();
    copy->CreateForOverwrite(part.part.right - part.part.left, part.part.bottom - part.part.top, 32, false,
        false, source.GetResolution());
    FillDisplayPart(source, part, *copy);
    return copy;
}

std::unique_ptr<PLWinBmp> MakeDisplayCopy(const PLBmp& source, int quarterTurns, int width, int height)
{
    return MakeDisplayPart(source, { quarterTurns, { width, height }, { 0, 0, width, height } });
}
