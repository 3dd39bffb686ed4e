// The bounds-gathering device measured against the Qt device it mirrors: whatever the Qt device
// paints for a call lies inside the box the bounds device gathers for the same call, glyphs that
// overhang their advance, smoothed edges, wide pens and turned texts included.
#include "QtTestSupport.h"

#include "platform/gdi/BoundsDeviceContext.h"
#include "platform/qt/QtDeviceContext.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace {

using gdi::BoundsDeviceContext;
using gdi::QtDeviceContext;

// The smallest box holding the pixels that are not white; none when all are.
std::optional<QRect> PaintedPixels(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return std::nullopt;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Draws on a white picture through the Qt device and on a bounds device that mirrors it; the
// picture's painted pixels all lie in the gathered box.
void ExpectInkInsideBounds(int mapMode, const std::function<void(gdi::DeviceContext&)>& draw,
    const std::string& what, int side = 200)
{
    QImage image = qttest::WhiteImage(side, side, 96);
    std::optional<gdi::PixelBox> bounds;
    {
        QPainter painter(&image);
        QtDeviceContext dc(painter, false);
        dc.SetMapMode(mapMode);
        dc.SetViewportOrg(side / 2, side / 2);
        dc.SetBkMode(gdi::TRANSPARENT);
        BoundsDeviceContext measure(dc);
        EXPECT_FALSE(measure.PaintsPixels());
        EXPECT_TRUE(dc.PaintsPixels());
        draw(dc);
        draw(measure);
        bounds = measure.Bounds();
    }
    const std::optional<QRect> ink = PaintedPixels(image);
    if (!ink)
        return; // a glyph without ink (the soft hyphen)
    ASSERT_TRUE(bounds) << what;
    EXPECT_LE(bounds->left, ink->left()) << what;
    EXPECT_LE(bounds->top, ink->top()) << what;
    EXPECT_GE(bounds->right, ink->right() + 1) << what;
    EXPECT_GE(bounds->bottom, ink->bottom() + 1) << what;
}

void DrawText(gdi::DeviceContext& dc, const std::string& text, int escapement, int height)
{
    gdi::LOGFONT logical;
    logical.lfHeight = height;
    logical.lfEscapement = escapement;
    gdi::SetFaceName(logical, "Arial");
    gdi::CFont font;
    font.CreateFontIndirect(&logical);
    gdi::CFont* previous = dc.SelectObject(&font);
    dc.TextOut(0, 0, text);
    dc.SelectObject(previous);
}

std::string Described(const std::string& text, int escapement, int height)
{
    return "text \"" + text + "\" (first byte " + std::to_string(static_cast<unsigned char>(text[0]))
        + ") at " + std::to_string(escapement) + ", height " + std::to_string(height);
}

// Every glyph of the code page that the painters may draw, alone (its own bearings decide where
// its ink lies) and between a wide and a descending letter, in each quarter turn, 9 and 40 pixels
// high; then the glyphs that reach furthest beyond their cells, 150 pixels high.
TEST(QtBoundsDevice, EveryGlyphsInkLiesInsideItsTextsBounds)
{
    qttest::EnsureApplication();
    for (int code = 0x21; code <= 0xFF; ++code) {
        if (code == 0x7F || code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D)
            continue;
        const std::string glyph(1, static_cast<char>(code));
        for (const std::string& text : { glyph, "W" + glyph + "j" })
            for (const int escapement : { 0, 900, 1800, 2700 })
                for (const int height : { -9, -40 })
                    ExpectInkInsideBounds(
                        gdi::MM_TEXT, [&](gdi::DeviceContext& dc) { DrawText(dc, text, escapement, height); },
                        Described(text, escapement, height));
    }
    for (const char glyph : std::string("_j\xCE\xEE"
                                        "f\xC5\xC7\xA9(QW/"))
        for (const int escapement : { 0, 900, 1800, 2700 })
            ExpectInkInsideBounds(
                gdi::MM_TEXT,
                [&](gdi::DeviceContext& dc) { DrawText(dc, std::string(1, glyph), escapement, -150); },
                Described(std::string(1, glyph), escapement, -150), 520);
}

// A pen's round caps reach half its width beyond the line's ends, whatever its direction; a
// pen of width 0 is one pixel. Widths are logical units of the metric mapping (0.378 pixels
// each at 96 dots per inch).
TEST(QtBoundsDevice, WidePensAndFillsAndPicturesLieInsideTheirBounds)
{
    qttest::EnsureApplication();
    for (const int width : { 0, 1, 7, 40, 250 })
        for (const win::POINT to : { win::POINT { 300, 0 }, win::POINT { 0, -300 }, win::POINT { 170, 230 },
                 win::POINT { -250, 90 }, win::POINT { 0, 0 } })
            ExpectInkInsideBounds(
                gdi::MM_LOMETRIC,
                [&](gdi::DeviceContext& dc) {
                    gdi::CPen pen;
                    pen.CreatePen(gdi::PS_SOLID, width, win::RGB(200, 0, 0));
                    gdi::CPen* previous = dc.SelectObject(&pen);
                    dc.MoveTo(-20, 30);
                    dc.LineTo(to.x, to.y);
                    dc.SelectObject(previous);
                },
                "line of width " + std::to_string(width) + " to " + std::to_string(to.x) + ","
                    + std::to_string(to.y));
    ExpectInkInsideBounds(
        gdi::MM_LOMETRIC,
        [](gdi::DeviceContext& dc) {
            dc.FillSolidRect({ -101, 37, 203, -150 }, 0);
        },
        "fill");
    const uint8_t pixels[8] = { 10, 20, 30, 0, 40, 50, 60, 0 };
    const gdi::DibView picture { 2, 1, 32, nullptr, 0, pixels, sizeof pixels };
    ExpectInkInsideBounds(
        gdi::MM_LOMETRIC,
        [&](gdi::DeviceContext& dc) {
            dc.StretchDIBits(233, -17, -345, 199, 0, 0, 2, 1, picture, gdi::SRCCOPY);
        },
        "picture");
}

} // namespace
