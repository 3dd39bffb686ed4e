// A blit under a ternary raster operation worked out row by row in Qt's 32-bit pixels: where the
// destination covers a pixel it becomes the operation of the brush's colour there, the source
// pixel it shows and its own; elsewhere it stays as it is.
#pragma once

#include "imaging/metafile/BlitMapping.h"

#include <QRgb>

#include <vector>

namespace metafile {

class RasterBlitRows {
public:
    // The blit and the mapping of its destination; both outlive this.
    RasterBlitRows(const RasterBlit& blit, const BlitMapping& mapping);

    // Row y of the mapping's box: the picture's pixels there (under) into out.
    void Put(int y, const uint32_t* under, uint32_t* out);

private:
    // The pattern's colours along the run [first, end) of row y: the pattern's row worked out once,
    // then repeated.
    void PatternRow(int y, int first, int end);
    // The source's pixels along the run: an upright destination's are those of the row above when
    // both show the same source row.
    void SourceRow(int y, int first, int end);

    const RasterBlit& m_blit;
    const BlitMapping& m_mapping;
    PixelBox m_box;
    QRgb m_solid;
    const Pattern* m_pattern = nullptr;
    std::vector<QRgb> m_source; // the source's pixels, top row first
    std::vector<uint32_t> m_tile;
    std::vector<uint32_t> m_patternRow;
    std::vector<uint32_t> m_sourceRow;
    std::vector<uint32_t> m_sourceAt;
    int m_lastRow = -1;
};

} // namespace metafile
