// The Qt canvas works a blit out row by row in bands, a pattern's row once and then repeated and an
// upright destination's source row once for the rows that show it: every pixel comes out as the
// plain steps give it, the operation of the brush's colour there, the source pixel it shows and the
// picture's own where the destination and the clip cover it, the picture's own elsewhere.
#include "imaging/metafile/BlitMapping.h"
#include "imaging/metafile/MetafileDib.h"
#include "imaging/metafile/QtMetafileCanvas.h"
#include "imaging/metafile/RasterOperation.h"
#include "metafile/DecodeForTest.h"
#include "metafile/EmfRecordWriters.h"

#include <QPainter>

#include <random>

namespace {

using metafile::Parallelogram;
using metafile::RasterBlit;

constexpr int kWidth = 300;
constexpr int kHeight = 400; // more than one band of the widest blit

// A 24-bit picture of width x height, each pixel a colour of its own.
wmfwriter::Bytes Varied(int width, int height)
{
    wmfwriter::Bytes dib = emfrecords::SolidDib(width, height, 0);
    const size_t rowBytes = (size_t(width) * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            dib[40 + size_t(y) * rowBytes + size_t(x)] = uint8_t(37 * x + 101 * y + 13);
    return dib;
}

win::COLORREF ColourRef(QRgb c)
{
    return win::RGB(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)));
}

struct Case {
    const char* name;
    Parallelogram destination;
    uint32_t rop;
    bool patterned;
    bool withSource;
    bool clipped;
};

TEST(QtCanvasBlit, EveryPixelIsWhatThePlainStepsGive)
{
    decodefortest::EnsureApplication();
    const auto pattern = std::make_shared<metafile::Pattern>();
    pattern->width = 3;
    pattern->height = 2;
    pattern->pixels = { 0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xABCDEF, 0x808080 };
    const wmfwriter::Bytes dib = Varied(5, 7);
    metafile::DibPicture source;
    ASSERT_TRUE(metafile::ReadDib(dib.data(), dib.size(), source));
    const std::vector<Case> cases {
        { "upright, pattern and source", { { 10.5, 20 }, { 290, 20 }, { 10.5, 390.2 } }, 0x00E20746, true,
            true, false },
        { "upright, one colour and source, clipped", { { 0, 0 }, { 300, 0 }, { 0, 400 } }, 0x00C000CA, false,
            true, true },
        { "mirrored, pattern only", { { 250, 380 }, { 40, 380 }, { 250, 15 } }, 0x005F00E9, true, false,
            false },
        { "turned, pattern and source", { { 150, 10 }, { 290, 150 }, { 30, 150 } }, 0x00B8074A, true, true,
            false },
        { "turned, one colour and source, clipped", { { 20, 300 }, { 260, 200 }, { 120, 390 } }, 0x00C000CA,
            false, true, true },
        { "sheared, picture only", { { 10, 10 }, { 200, 10 }, { 100, 390 } }, 0x00550009, false, false,
            false },
    };
    std::mt19937 random(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                image.setPixel(x, y, 0xFF000000u | (uint32_t(random()) & 0xFFFFFF));
        const QImage before = image.copy();
        const metafile::BlitMapping mapping(c.destination, 5, 7, kWidth, kHeight);
        const metafile::PixelBox& box = mapping.Box();
        RasterBlit blit { box.left, box.top, box.Width(), box.Height(), c.destination, uint8_t(c.rop >> 16),
            { true, 0x3080C0, c.patterned ? pattern : nullptr } };
        if (c.withSource) {
            blit.source = &source.view;
            blit.srcWidth = 5;
            blit.srcHeight = 7;
        }
        const QRect clip(37, 51, 180, 222);
        {
            QPainter painter(&image);
            metafile::QtMetafileCanvas canvas(painter);
            if (c.clipped) {
                QPainterPath path;
                path.addRect(clip);
                canvas.Clip(path);
            }
            canvas.Blit(blit);
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const QRgb under = before.pixel(x, y);
                const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                QRgb expected = under;
                if (inBox && mapping.Covers(x, y) && (!c.clipped || clip.contains(x, y))) {
                    const win::COLORREF s = c.withSource
                        ? source.view.PixelColor(uint64_t(mapping.Column(x, y)), uint64_t(mapping.Row(x, y)))
                        : 0;
                    const win::COLORREF result = metafile::Rop3(
                        blit.index, metafile::PatternColourAt(blit.pattern, x, y), s, ColourRef(under));
                    expected = qRgb(win::GetRValue(result), win::GetGValue(result), win::GetBValue(result));
                }
                ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
            }
    }
}

} // namespace
