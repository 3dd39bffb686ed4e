// Blits under ternary raster operations that no drawing mode of the canvas gives: the source
// picture sampled onto the output pixels, with the brush, combined with the picture pixel by pixel.
#include "imaging/metafile/BlitMapping.h"
#include "imaging/metafile/MetafilePlayer.h"
#include "imaging/metafile/RasterOperation.h"

namespace metafile {

bool MetafilePlayer::RasterBlitOf(uint32_t rop, const Parallelogram& destination, const gdi::DibView* view,
    int srcX, int srcY, int srcWidth, int srcHeight)
{
    const uint8_t index = RopIndex(rop);
    const bool withSource = UsesSource(index);
    if (withSource && (view == nullptr || srcWidth <= 0 || srcHeight <= 0))
        return false;
    if (m_inPath)
        return true;
    const PixelBox box = BlitMapping(destination, srcWidth, srcHeight, m_width, m_height).Box();
    RasterBlit blit { box.left, box.top, box.Width(), box.Height(), destination, index, Brush() };
    if (box.Empty() || (UsesPattern(index) && !blit.pattern.visible))
        return true; // nothing in the picture, or a null brush that paints nothing
    if (!AffordBox(box))
        return true;
    if (withSource) {
        blit.source = view;
        blit.srcX = srcX;
        blit.srcY = srcY;
        blit.srcWidth = srcWidth;
        blit.srcHeight = srcHeight;
    }
    Sync();
    m_canvas.Blit(blit);
    return true;
}

} // namespace metafile
