// Gradient fills shaded band by band, a rectangle's colours worked out once for its columns and a
// triangle's pixels found row by row from the ends of the row, give exactly the pixels of shading
// every pixel of each shape's box with the plain test and colour.
#include "imaging/metafile/GradientShading.h"
#include "imaging/metafile/MetafilePlayer.h"
#include "imaging/metafile/RecordingMetafileCanvas.h"
#include "metafile/EmfRecordWriters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using metafile::GradientVertex;
using metafile::Rgb16;
using metafile::TriangleShade;
using namespace emfrecords;

// A canvas keeping the pixels of the pictures it is given (upright and unscaled, as a gradient's
// are), each with its coverage.
class PixelCanvas : public metafile::RecordingMetafileCanvas {
public:
    // Every pixel starts at 0, so a pixel that no picture covers reads 0, which is what the tests
    // expect outside a shape.
    PixelCanvas(int width, int height)
        : width(width)
        , height(height)
        , pixels(size_t(width) * size_t(height), 0)
    {
    }
    // The destination must be upright and exactly as large as the source, one pixel per source
    // pixel; otherwise the test stops. Each source pixel with a nonzero fourth byte is packed with
    // byte 0 lowest into the pixel at the destination corner plus its offset.
    void Picture(const metafile::Parallelogram& to, const gdi::DibView& dib, int srcX, int srcY, int srcWidth,
        int srcHeight, const metafile::PictureStyle&) override
    {
        ASSERT_TRUE(to.Upright());
        ASSERT_EQ(to.across.x - to.corner.x, srcWidth);
        ASSERT_EQ(to.down.y - to.corner.y, srcHeight);
        // Kept in 64 bits so that Played can check the largest band against its bound.
        largest = std::max(largest, int64_t(srcWidth) * srcHeight);
        for (int y = 0; y < srcHeight; ++y) {
            const uint8_t* row = dib.PictureRow(uint64_t(srcY + y));
            for (int x = 0; x < srcWidth; ++x) {
                const uint8_t* p = row + 4 * size_t(srcX + x);
                // A pixel with zero coverage leaves whatever an earlier picture wrote there.
                if (p[3] != 0)
                    pixels[size_t(int(to.corner.y) + y) * size_t(width) + size_t(int(to.corner.x) + x)]
                        = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
            }
        }
    }
    int width;
    int height;
    std::vector<uint32_t> pixels;
    int64_t largest = 0; // the most pixels of one picture
};

Rgb16 Rgb(uint32_t rgb)
{
    // Each 8-bit channel of 0x00RRGGBB is scaled to 16 bits by 256, as the records shift it up by
    // 8. For example, 0xFF8000 gives {65280, 32768, 0}.
    return { double((rgb >> 16) & 0xFF) * 256, double((rgb >> 8) & 0xFF) * 256, double(rgb & 0xFF) * 256 };
}

// Three corners as (x, y) and their colours as 0x00RRGGBB, in the same order.
struct Triangle {
    std::array<std::array<int, 2>, 3> at;
    std::array<uint32_t, 3> rgb;
};

// A gradient record of triangles.
void Triangles(EmfBuilder& b, const std::vector<Triangle>& triangles)
{
    Bytes tail;
    // Four zeros, then three vertices per triangle, one shape per triangle and mode 2, the
    // triangle mode that emf-gradient-fills also uses.
    for (const uint32_t v : { 0u, 0u, 0u, 0u, U(int(triangles.size()) * 3), U(int(triangles.size())), 2u })
        Writer::Put32(tail, v);
    for (const Triangle& t : triangles)
        for (size_t i = 0; i < 3; ++i) {
            Writer::Put32(tail, U(t.at[i][0]));
            Writer::Put32(tail, U(t.at[i][1]));
            // Red, green and blue are written as 16-bit values with the byte shifted up 8,
            // followed by a zero fourth value.
            for (const int shift : { 16, 8, 0, -1 })
                Writer::Put16(tail, shift < 0 ? 0 : int((t.rgb[i] >> shift) & 0xFF) << 8);
        }
    // Each triangle takes its own three vertices in order: 0, 1, 2, then 3, 4, 5, and so on.
    for (uint32_t i = 0; i < 3 * triangles.size(); ++i)
        Writer::Put32(tail, i);
    b.Record(emr::GradientFill, {}, tail);
}

// At 400 x 400 there are 160000 pixels. With at most 65536 per band, a box covering the picture
// needs at least three bands.
constexpr int kSide = 400; // three bands

// The pixels the records shade; each band of a shape's box at most a quarter of a megabyte.
std::vector<uint32_t> Played(const std::function<void(EmfBuilder&)>& records)
{
    EmfBuilder b(kSide);
    records(b);
    const Bytes file = b.File();
    const metafile::Metafile m = metafile::Parse(file.data(), file.size());
    PixelCanvas canvas(kSide, kSide);
    // The tests index the pixels by logical coordinates, so they rely on an output as large as the
    // header's kSide-square device.
    metafile::MetafilePlayer player(m, canvas, kSide, kSide);
    player.Play();
    // 1 << 16 pixels at four bytes each is the quarter megabyte.
    EXPECT_LE(canvas.largest, 1 << 16);
    return canvas.pixels;
}

// Each rectangle is played alone in both directions, and every pixel is compared with the plain
// steps: inside the box, the RectangleShade colour; outside, 0.
TEST(GradientShading, RectanglesShadeEveryPixelOfTheirBoxAsThePlainStepsDo)
{
    const std::vector<GradientRectangle> rectangles {
        { { 0, 0, 400, 400 }, 0xFF8000, 0x0040FF },
        { { 350, 390, 13, 7 }, 0x123456, 0xFEDCBA }, // corners the other way round
        { { -50, 100, 30, 300 }, 0x00FF00, 0xFF0000 }, // partly outside
        { { 100, 100, 100, 300 }, 0xFFFFFF, 0 }, // no width
    };
    for (const bool across : { true, false }) {
        for (const GradientRectangle& r : rectangles) {
            const std::vector<uint32_t> pixels
                = Played([&](EmfBuilder& b) { GradientRectangles(b, { r }, across); });
            const GradientVertex a { { double(r.box[0]), double(r.box[1]) }, Rgb(r.from) };
            const GradientVertex z { { double(r.box[2]), double(r.box[3]) }, Rgb(r.to) };
            const metafile::RectangleShade shade(a, z, across);
            // Spans come from the smaller to the larger corner, so the reversed rectangle gives
            // the same box as its corners in order.
            const auto [left, right]
                = metafile::PixelSpan(std::min(a.at.x, z.at.x), std::max(a.at.x, z.at.x), kSide);
            const auto [top, bottom]
                = metafile::PixelSpan(std::min(a.at.y, z.at.y), std::max(a.at.y, z.at.y), kSide);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const bool inside = x >= left && x < right && y >= top && y < bottom;
                    // Across, the colour depends on the column only; down, on the row only.
                    const uint32_t expected = inside ? metafile::PixelOf(shade.ColourAt(across ? x : y)) : 0;
                    // ASSERT stops at the first mismatch instead of reporting up to 160000.
                    ASSERT_EQ(pixels[size_t(y) * kSide + size_t(x)], expected)
                        << x << "," << y << " across " << across;
                }
        }
    }
}

TEST(GradientShading, TrianglesShadeThePixelsThePlainTestCovers)
{
    const std::vector<Triangle> triangles {
        { { { { 0, 0 }, { 400, 0 }, { 0, 400 } } }, { 0xFF0000, 0x00FF00, 0x0000FF } },
        { { { { 400, 400 }, { 400, 0 }, { 0, 400 } } }, { 0xFFFFFF, 0x808080, 0 } },
        { { { { 10, 390 }, { 200, 5 }, { 395, 380 } } }, { 0x123456, 0xABCDEF, 0x00FF00 } },
        { { { { -300, 200 }, { 700, 190 }, { 200, 201 } } },
            { 0xFF00FF, 0x00FFFF, 0xFFFF00 } }, // thin, past the picture
        { { { { 50, 50 }, { 250, 150 }, { 150, 100 } } }, { 0xFF0000, 0xFF0000, 0xFF0000 } }, // flat
    };
    for (const Triangle& t : triangles) {
        const std::vector<uint32_t> pixels = Played([&](EmfBuilder& b) { Triangles(b, { t }); });
        std::array<GradientVertex, 3> v;
        for (size_t i = 0; i < 3; ++i)
            v[i] = { { double(t.at[i][0]), double(t.at[i][1]) }, Rgb(t.rgb[i]) };
        const TriangleShade shade(v[0], v[1], v[2]);
        int covered = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // The expected pixels come from TriangleShade's own Covers and ColourAt for every
                // pixel, and the covered ones are counted.
                const bool inside = shade.Covers(x, y);
                covered += inside;
                const uint32_t expected = inside ? metafile::PixelOf(shade.ColourAt(x, y)) : 0;
                ASSERT_EQ(pixels[size_t(y) * kSide + size_t(x)], expected) << x << "," << y;
            }
        // The last triangle's corners lie on one line of slope 1/2, so it has no area and must
        // cover nothing.
        if (!shade.HasArea()) {
            EXPECT_EQ(covered, 0);
        }
        // A triangle covers about its area of the picture.
        const double area = std::abs(double(t.at[1][0] - t.at[0][0]) * (t.at[2][1] - t.at[0][1])
                                - double(t.at[2][0] - t.at[0][0]) * (t.at[1][1] - t.at[0][1]))
            / 2;
        // This is skipped for the thin triangle, whose first corner at x = -300 puts much of its
        // area outside the picture. The 800-pixel tolerance allows for pixels along the edges. For
        // the first triangle, the area is 400 * 400 / 2 = 80000.
        if (t.at[0][0] >= 0 && t.at[1][0] <= kSide) {
            EXPECT_NEAR(covered, area, 2 * kSide);
        }
    }
}

// The plain test: the weights of the pixel's centre, none of them negative; the colour their mix.
TEST(GradientShading, TriangleWeightsAreThePixelCentresBarycentricWeights)
{
    // With pure red, green and blue corners at 65535, each channel equals one corner's weight
    // times 65535.
    const GradientVertex a { { 10, 20 }, { 65535, 0, 0 } };
    const GradientVertex b { { 300, 40 }, { 0, 65535, 0 } };
    const GradientVertex c { { 60, 350 }, { 0, 0, 65535 } };
    const TriangleShade shade(a, b, c);
    // This is twice the signed area: 290 * 330 - 50 * 20 = 94700.
    const double area = (b.at.x - a.at.x) * (c.at.y - a.at.y) - (c.at.x - a.at.x) * (b.at.y - a.at.y);
    for (int y = 0; y < 400; y += 7)
        for (int x = 0; x < 400; x += 5) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            // The weight of a is the signed area of b, c and the pixel centre over the whole. The
            // weight of b is found the same way with c and a.
            const double wa = ((b.at.x - px) * (c.at.y - py) - (c.at.x - px) * (b.at.y - py)) / area;
            const double wb = ((c.at.x - px) * (a.at.y - py) - (a.at.x - px) * (c.at.y - py)) / area;
            const double wc = 1 - wa - wb;
            // Centres within 1e-6 of an edge are skipped, where rounding may decide coverage
            // either way.
            if (std::min({ std::abs(wa), std::abs(wb), std::abs(wc) }) < 1e-6)
                continue;
            EXPECT_EQ(shade.Covers(x, y), wa > 0 && wb > 0 && wc > 0) << x << "," << y;
            // Colours are checked outside the triangle too, where a negative weight must give a
            // negative channel.
            const Rgb16 rgb = shade.ColourAt(x, y);
            EXPECT_NEAR(rgb[0], wa * 65535, 1e-6);
            EXPECT_NEAR(rgb[1], wb * 65535, 1e-6);
            EXPECT_NEAR(rgb[2], wc * 65535, 1e-6);
        }
}

} // namespace
