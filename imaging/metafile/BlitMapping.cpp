#include "imaging/metafile/BlitMapping.h"

#include "imaging/metafile/MonotoneSpan.h"

#include <algorithm>
#include <cmath>

namespace metafile {
namespace {

// The source index (0 to count - 1) that output pixel `at` shows, the source running from the
// output position `from` to `to`.
int SourceIndex(int at, double from, double to, int count)
{
    const double along = (at + 0.5 - from) / (to - from);
    const auto index = static_cast<int64_t>(std::floor(along * count));
    return static_cast<int>(std::clamp<int64_t>(index, 0, count - 1));
}

// The index of a position 0 to 1 across count pixels, kept inside them.
int IndexAt(double along, int count)
{
    const double index = std::floor(along * count);
    return static_cast<int>(std::isfinite(index) ? std::clamp(index, 0.0, double(count - 1)) : 0.0);
}

} // namespace

BlitMapping::BlitMapping(
    const Parallelogram& destination, int columns, int rows, int pictureWidth, int pictureHeight)
    : m_destination(destination)
    , m_upright(destination.Upright())
    , m_columns(std::max(columns, 1))
    , m_rows(std::max(rows, 1))
{
    const Parallelogram& d = destination;
    if (m_upright) {
        const auto [left, right] = PixelSpan(d.corner.x, d.across.x, pictureWidth);
        const auto [top, bottom] = PixelSpan(d.corner.y, d.down.y, pictureHeight);
        m_box = { left, top, right, bottom };
        for (int x = left; x < right; ++x)
            m_columnOf.push_back(SourceIndex(x, d.corner.x, d.across.x, m_columns));
        return;
    }
    // Across and down as affine functions of the output position: the inverse of the destination's
    // own mapping from the source rectangle (0 to 1 each way).
    const double ax = d.across.x - d.corner.x;
    const double ay = d.across.y - d.corner.y;
    const double dx = d.down.x - d.corner.x;
    const double dy = d.down.y - d.corner.y;
    const double det = ax * dy - ay * dx;
    m_acrossPerX = dy / det;
    m_acrossPerY = -dx / det;
    m_across0 = (d.corner.y * dx - d.corner.x * dy) / det;
    m_downPerX = -ay / det;
    m_downPerY = ax / det;
    m_down0 = (d.corner.x * ay - d.corner.y * ax) / det;
    bool finite = det != 0;
    for (const double v : { m_acrossPerX, m_acrossPerY, m_across0, m_downPerX, m_downPerY, m_down0 })
        finite = finite && std::isfinite(v);
    if (!finite)
        return; // no area: it covers nothing
    const PointD o = d.Opposite();
    const auto [minX, maxX] = std::minmax({ d.corner.x, d.across.x, d.down.x, o.x });
    const auto [minY, maxY] = std::minmax({ d.corner.y, d.across.y, d.down.y, o.y });
    const auto [left, right] = PixelSpan(minX, maxX, pictureWidth);
    const auto [top, bottom] = PixelSpan(minY, maxY, pictureHeight);
    m_box = { left, top, right, bottom };
}

bool BlitMapping::Covers(int x, int y) const
{
    if (m_upright)
        return true; // the box is what it covers
    const double across = Across(x, y);
    const double down = Down(x, y);
    return across >= 0 && across < 1 && down >= 0 && down < 1;
}

std::pair<int, int> BlitMapping::Span(int y) const
{
    int first = m_box.left;
    int end = m_box.right;
    if (m_upright || first >= end)
        return { first, end };
    const auto narrow = [&](const auto& test) { NarrowToWhere(m_box.left, m_box.right, test, first, end); };
    narrow([&](int x) { return Across(x, y) >= 0; });
    narrow([&](int x) { return Across(x, y) < 1; });
    narrow([&](int x) { return Down(x, y) >= 0; });
    narrow([&](int x) { return Down(x, y) < 1; });
    return { first, std::max(first, end) };
}

int BlitMapping::Column(int x, int y) const
{
    if (m_upright)
        return SourceIndex(x, m_destination.corner.x, m_destination.across.x, m_columns);
    return IndexAt(Across(x, y), m_columns);
}

int BlitMapping::Row(int x, int y) const
{
    if (m_upright)
        return SourceIndex(y, m_destination.corner.y, m_destination.down.y, m_rows);
    return IndexAt(Down(x, y), m_rows);
}

void BlitMapping::Sources(int y, int first, int end, uint32_t* indices) const
{
    if (m_upright) {
        const auto rowStart = static_cast<uint32_t>(Row(first, y) * m_columns);
        for (int x = first; x < end; ++x)
            indices[x - first] = rowStart + static_cast<uint32_t>(m_columnOf[size_t(x - m_box.left)]);
        return;
    }
    // A turned destination's column and row each change at most once a source column (row) along
    // the row, monotonically: a small source's runs are found from their ends.
    if (int64_t(m_columns + m_rows) * 16 > end - first) {
        for (int x = first; x < end; ++x)
            indices[x - first] = static_cast<uint32_t>(Row(x, y) * m_columns + Column(x, y));
        return;
    }
    for (int x = first; x < end;) {
        const int column = Column(x, y);
        const int row = Row(x, y);
        const int next
            = FirstWhere(x + 1, end, [&](int at) { return Column(at, y) != column || Row(at, y) != row; });
        std::fill(
            indices + (x - first), indices + (next - first), static_cast<uint32_t>(row * m_columns + column));
        x = next;
    }
}

} // namespace metafile
