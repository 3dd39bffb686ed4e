/*
 * Builds three enhanced metafiles that imitate real exports: a bar and line chart, a diagram of
 * 136 turned icon blits, and a page of eight layers that each cover the whole picture. Each
 * function starts its own EmfBuilder with the picture's side, writes its records through the
 * shared EmfBuilder helpers and returns the finished bytes. The work-budget test plays them to
 * show that ordinary files stay well under kPixelWorkPerPixel.
 */
#include "metafile/RealisticMetafiles.h"

#include "metafile/EmfRecordWriters.h"

#include <cmath>
#include <numbers>

namespace realistic {
namespace {

using namespace emfrecords;

constexpr uint32_t kWhite = 0xFFFFFF;
// The background mode handed to SetBkMode so that text and hatching leave what is under them.
constexpr uint32_t kTransparent = 1;
// The ModifyWorldTransform mode that resets the transform to the identity and ignores the matrix,
// unlike the multiplying mode 2.
constexpr uint32_t kIdentity = 1;

void Line(EmfBuilder& b, int x0, int y0, int x1, int y1)
{
    b.Record(emr::MoveToEx, { U(x0), U(y0) });
    b.Record(emr::LineTo, { U(x1), U(y1) });
}

// A Polyline16 through the points.
void Polyline(EmfBuilder& b, const std::vector<std::array<int, 2>>& points)
{
    Bytes tail;
    // The EMF Polyline16 record puts a bounds rectangle, written here as zeros, and then the point
    // count before its 16-bit points.
    for (const uint32_t v : { 0u, 0u, 0u, 0u, U(int(points.size())) })
        Writer::Put32(tail, v);
    for (const auto& p : points) {
        Writer::Put16(tail, p[0]);
        Writer::Put16(tail, p[1]);
    }
    if (tail.size() % 4)
        tail.resize(tail.size() + 2, 0);
    b.Record(emr::Polyline16, {}, tail);
}

// A 16 x 16 picture of four colours in quarters.
Bytes Icon(uint32_t seed)
{
    Bytes dib = SolidDib(16, 16, 0);
    const size_t bitsAt = 40;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The quadrant index 0 to 3 picks a shift of 0, 6, 12 or 18 bits, so each quarter
            // takes a different slice of the same product; a row is 48 bytes because 16 pixels of
            // 3 bytes each already fill whole words.
            const uint32_t rgb = (seed * 0x9E3779B9u) >> ((x / 8 + 2 * (y / 8)) * 6);
            for (int c = 0; c < 3; ++c)
                dib[bitsAt + size_t(y) * 48 + size_t(x) * 3 + size_t(c)] = uint8_t(rgb >> (8 * c));
        }
    return dib;
}

} // namespace

Bytes ChartExport()
{
    EmfBuilder b(600);
    SolidPen(b, 1, 1, 0x808080);
    SolidBrush(b, 2, kWhite);
    b.Record(emr::Rectangle, { 0, 0, 599, 599 });
    SolidBrush(b, 3, 0xEEEEEE);
    b.Record(emr::Rectangle, { 60, 40, 560, 520 });
    // The saved state is restored by RestoreDc -1, so the clip to the plot area covers only the
    // grid, bars, lines and markers.
    b.Record(emr::SaveDc, {});
    b.Record(emr::IntersectClipRect, { 60, 40, 560, 520 });
    // Eleven grid lines, 48 apart from 40 to 520, match the eleven axis labels below.
    for (int y = 40; y <= 520; y += 48)
        Line(b, 60, y, 560, y);
    // Three series of bars in eight categories, each bar shaded from its colour to white.
    std::vector<GradientRectangle> bars;
    for (int category = 0; category < 8; ++category)
        for (int series = 0; series < 3; ++series) {
            const int left = 70 + category * 60 + series * 16;
            // The modulus keeps tops between 61 and 440; for example category 2, series 1 gives 74
            // + 53 = 127, so the top is 313.
            const int top = 520 - 80 - (category * 37 + series * 53) % 380;
            bars.push_back({ { left, top, left + 14, 520 }, 0x3366CCu >> (series * 4), kWhite });
        }
    GradientRectangles(b, bars, false);
    // Two line series, a marker on each point.
    for (int series = 0; series < 2; ++series) {
        // Objects 4 and 5 for the pens and 6 and 7 for the brushes keep the two series from
        // sharing handles.
        SolidPen(b, 4 + U(series), 3, series ? 0x0000C0 : 0x00A000);
        std::vector<std::array<int, 2>> points;
        for (int i = 0; i < 50; ++i)
            points.push_back({ 65 + i * 10, 300 + int(120 * std::sin(i * 0.3 + series)) });
        Polyline(b, points);
        SolidBrush(b, 6 + U(series), series ? 0x0000C0 : 0x00A000);
        for (const auto& p : points)
            b.Record(emr::Ellipse, { U(p[0] - 4), U(p[1] - 4), U(p[0] + 4), U(p[1] + 4) });
    }
    b.Record(emr::RestoreDc, { U(-1) });
    // Labels, title and legend.
    b.Record(emr::SetBkMode, { kTransparent });
    Font(b, 8, 12);
    for (int i = 0; i <= 10; ++i)
        Text(b, 20, 34 + i * 48, std::to_string(100 - i * 10));
    for (int i = 0; i < 8; ++i)
        Text(b, 80 + i * 60, 530, "Q" + std::to_string(i % 4 + 1) + " 202" + std::to_string(i / 4));
    Font(b, 9, 24);
    Text(b, 200, 8, "Sales by quarter");
    SolidBrush(b, 10, kWhite);
    b.Record(emr::Rectangle, { 440, 50, 590, 150 });
    Font(b, 11, 12);
    for (int i = 0; i < 5; ++i) {
        SolidBrush(b, 12 + U(i), 0x3366CCu >> (i * 4));
        b.Record(emr::Rectangle, { 450, U(58 + i * 18), 462, U(70 + i * 18) });
        Text(b, 470, 56 + i * 18, "Series " + std::to_string(i + 1));
    }
    return b.File();
}

Bytes BlitDiagram()
{
    EmfBuilder b(1000);
    // The background rectangle is drawn without an outline.
    b.Record(emr::SelectObject, { kNullPen });
    SolidBrush(b, 1, kWhite);
    b.Record(emr::Rectangle, { 0, 0, 1000, 1000 });
    SolidPen(b, 2, 1, 0x404040);
    SolidBrush(b, 3, 0xF0E0D0);
    for (int i = 0; i < 20; ++i) {
        // Five columns 196 apart and four rows 170 apart give twenty boxes of 180 by 150.
        const int left = 10 + (i % 5) * 196;
        const int top = 10 + (i / 5) * 170;
        b.Record(emr::RoundRect, { U(left), U(top), U(left + 180), U(top + 150), 20, 20 });
    }
    // Each icon turned about its centre: the world transform set for it, the identity after.
    for (int i = 0; i < 136; ++i) {
        const float cx = 40 + float(i % 17) * 56;
        const float cy = 40 + float(i / 17) * 80;
        const float angle = float(i % 12) * 30 * std::numbers::pi_v<float> / 180;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        SetWorldTransform(b, { c, s, -s, c, cx, cy });
        StretchDiBits(b, Icon(U(i + 1)), { -20, -20, 40, 40 });
        // Resetting after each icon leaves the polylines and text that follow untransformed.
        ModifyWorldTransform(b, { 1, 0, 0, 1, 0, 0 }, kIdentity);
    }
    for (int i = 0; i < 60; ++i) {
        const int x0 = 60 + (i % 16) * 56;
        const int y0 = 60 + (i / 16) * 160;
        Polyline(b, { { x0, y0 }, { x0 + 28, y0 }, { x0 + 28, y0 + 80 }, { x0 + 56, y0 + 80 } });
    }
    b.Record(emr::SetBkMode, { kTransparent });
    Font(b, 4, 11);
    for (int i = 0; i < 136; ++i)
        Text(b, 20 + (i % 17) * 56, 64 + (i / 17) * 80, "Node " + std::to_string(i));
    return b.File();
}

Bytes FullPicturePage()
{
    constexpr int kSide = 800;
    const std::array<int, 4> page { 0, 0, kSide, kSide };
    EmfBuilder b(kSide);
    b.Record(emr::SelectObject, { kNullPen });
    SolidBrush(b, 1, 0xF8F8F8);
    // The extra unit is there because a GDI rectangle leaves out its right and bottom edges, so
    // the fill reaches the last row and column.
    b.Record(emr::Rectangle, { 0, 0, kSide + 1, kSide + 1 });
    GradientRectangles(b, { { page, 0xFFFFFF, 0xE0E0E0 } }, false);
    GradientRectangles(b, { { page, 0xFFF0D0, 0xD0E0FF } }, true);
    StretchDiBits(b, Icon(7), page);
    Blit(b, emr::StretchBlt, Icon(9), page, 0x008800C6); // source and picture
    SolidBrush(b, 3, 0x101010);
    PatBlt(b, page, 0x005A0049); // the brush inverted over the picture
    b.Record(emr::SetBkMode, { kTransparent });
    b.Record(emr::CreateBrushIndirect, { 2, 2, 0xC0C0C0, 5 }); // diagonal cross hatch
    b.Record(emr::SelectObject, { 2 });
    b.Record(emr::Rectangle, { 0, 0, kSide + 1, kSide + 1 });
    Blit(b, emr::AlphaBlend, SolidDib(32, 32, 0x2040A0), page, 0x00400000); // a quarter opaque
    // A 20-wide pen on a frame inset by 10 reaches from the page's edge to 20 units in.
    SolidPen(b, 4, 20, 0x303030);
    b.Record(emr::SelectObject, { 0x80000005 }); // the null brush
    b.Record(emr::Rectangle, { 10, 10, kSide - 10, kSide - 10 });
    return b.File();
}

} // namespace realistic
