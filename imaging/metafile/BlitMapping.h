// Which pixels of the picture a blit changes and which pixel of its source each shows. A pixel is
// taken by its centre: an upright destination covers the pixels whose centres lie between its
// corners along each axis, a turned one those whose centres it holds; the source pixel is the one
// the centre falls on, carried back through the destination into the source rectangle.
#pragma once

#include "imaging/metafile/MetafileCanvas.h"
#include "imaging/metafile/RasterOperation.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace metafile {

class BlitMapping {
public:
    // A destination on a picture of the size, from a source of columns x rows pixels.
    BlitMapping(const Parallelogram& destination, int columns, int rows, int pictureWidth, int pictureHeight);

    // The pixels of the picture it may change: the box of its corners' pixels (empty for a
    // destination of no area).
    const PixelBox& Box() const { return m_box; }
    // Whether the destination covers the pixel of the box.
    bool Covers(int x, int y) const;
    // The pixels [first, end) of row y of the box that the destination covers: those Covers gives,
    // found from the ends of the row (along a row each of its tests changes at most once).
    std::pair<int, int> Span(int y) const;
    // The source column and row (from the source rectangle's top left) that the pixel shows.
    int Column(int x, int y) const;
    int Row(int x, int y) const;
    // row * columns + column for each pixel [first, end) of row y (an upright destination's
    // columns are the same in every row, and are worked out once).
    void Sources(int y, int first, int end, uint32_t* indices) const;

private:
    // Where a pixel's centre lies across and down the destination, 0 to 1 inside: the row's part
    // first, then the pixel's, so that the values change monotonically along a row.
    double Across(int x, int y) const
    {
        return (m_across0 + m_acrossPerY * (y + 0.5)) + m_acrossPerX * (x + 0.5);
    }
    double Down(int x, int y) const { return (m_down0 + m_downPerY * (y + 0.5)) + m_downPerX * (x + 0.5); }

    Parallelogram m_destination;
    bool m_upright = true;
    int m_columns = 1;
    int m_rows = 1;
    PixelBox m_box;
    std::vector<int> m_columnOf; // upright: the source column of each column of the box
    double m_across0 = 0;
    double m_acrossPerX = 0;
    double m_acrossPerY = 0;
    double m_down0 = 0;
    double m_downPerX = 0;
    double m_downPerY = 0;
};

} // namespace metafile
