/*
 * Works a blit out row by row. The constructor turns the whole source rectangle into Qt pixels
 * once and sizes scratch rows to the box's width. Each Put copies the row's pixels outside its
 * covered run unchanged, builds the pattern and source pixels for the run, and combines them with
 * the picture through Rop3Row.
 */
#include "imaging/metafile/RasterBlitRows.h"

#include "imaging/metafile/QtPixelRows.h"
#include "imaging/metafile/RasterOperation.h"
#include "platform/qt/QtColour.h"

#include <algorithm>

namespace metafile {

RasterBlitRows::RasterBlitRows(const RasterBlit& blit, const BlitMapping& mapping)
    : m_blit(blit)
    , m_mapping(mapping)
    , m_box(mapping.Box())
    , m_solid(fw::ToQColor(blit.pattern.colour).rgb())
{
    const Pattern* pattern = blit.pattern.pattern.get();
    if (pattern != nullptr && pattern->width > 0 && pattern->height > 0) {
        m_pattern = pattern;
        m_patternRow.resize(size_t(m_box.Width()));
    }
    if (blit.source != nullptr) {
        m_source.resize(size_t(blit.srcWidth) * size_t(blit.srcHeight));
        for (int y = 0; y < blit.srcHeight; ++y)
            PutPictureRow(*blit.source, blit.srcX, blit.srcY + y, blit.srcWidth, false,
                &m_source[size_t(y) * size_t(blit.srcWidth)]);
        m_sourceRow.resize(size_t(m_box.Width()));
        m_sourceAt.resize(size_t(m_box.Width()));
    }
}

void RasterBlitRows::Put(int y, const uint32_t* under, uint32_t* out)
{
    const auto [first, end] = m_mapping.Span(y);
    // at is the run's offset within the box's row, so the pixels before the run and after it are
    // copied from under as they are.
    const auto at = static_cast<size_t>(first - m_box.left);
    const auto count = static_cast<size_t>(end - first);
    std::copy_n(under, at, out);
    std::copy(under + at + count, under + m_box.Width(), out + at + count);
    if (count == 0)
        return;
    if (m_pattern != nullptr)
        PatternRow(y, first, end);
    if (!m_source.empty())
        SourceRow(y, first, end);
    Rop3Row(m_blit.index, m_pattern != nullptr ? m_patternRow.data() : nullptr, m_solid,
        m_source.empty() ? nullptr : m_sourceRow.data(), under + at, out + at, static_cast<int>(count));
    for (size_t i = at; i < at + count; ++i)
        out[i] |= 0xFF000000u; // opaque, as the picture is
}

void RasterBlitRows::PatternRow(int y, int first, int end)
{
    const int width = m_pattern->width;
    m_tile.resize(size_t(width));
    // The tile is rebuilt on every call from PatternColourAt, which wraps y into the pattern's
    // height.
    for (int x = 0; x < width; ++x)
        m_tile[size_t(x)] = fw::ToQColor(PatternColourAt(m_blit.pattern, x, y)).rgb();
    // The starting tile column is wrapped into 0 to width - 1 even for a negative x, so first -3
    // with width 8 gives column 5.
    auto column = static_cast<size_t>(((first % width) + width) % width);
    for (int x = first; x < end; ++x) {
        m_patternRow[size_t(x - first)] = m_tile[column];
        column = column + 1 == size_t(width) ? 0 : column + 1;
    }
}

void RasterBlitRows::SourceRow(int y, int first, int end)
{
    const bool upright = m_blit.destination.Upright();
    const int row = upright ? m_mapping.Row(first, y) : -1;
    // An upright destination whose row shows the same source row as the last call keeps
    // m_sourceRow as it is. A turned destination gets -1 and is worked out again on every row.
    if (upright && row == m_lastRow)
        return;
    m_lastRow = row;
    m_mapping.Sources(y, first, end, m_sourceAt.data());
    for (int i = 0; i < end - first; ++i)
        m_sourceRow[size_t(i)] = m_source[m_sourceAt[size_t(i)]];
}

} // namespace metafile
