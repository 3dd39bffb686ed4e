// Which pixels a blit's destination covers and which source pixel each shows: the run of a row
// found from its ends is every pixel the plain test covers, and a turned destination covers the
// pixels whose centres lie inside the parallelogram, by a test of its own.
#include "imaging/metafile/BlitMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using metafile::BlitMapping;
using metafile::Parallelogram;
using metafile::PointD;

constexpr int kWidth = 200;
constexpr int kHeight = 160;

// The parallelogram of a rectangle w x h at (x, y), turned by the angle about its corner.
Parallelogram Turned(double x, double y, double w, double h, double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    return { { x, y }, { x + w * std::cos(a), y + w * std::sin(a) },
        { x - h * std::sin(a), y + h * std::cos(a) } };
}

// Where the point lies against the edge from a to b: positive on its left (y down), 0 on it.
double Side(PointD a, PointD b, PointD p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

struct Case {
    const char* name;
    Parallelogram destination;
    int columns;
    int rows;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases {
        { "upright", { { 10.3, 5.5 }, { 90.7, 5.5 }, { 10.3, 70.2 } }, 7, 5 },
        { "mirrored", { { 90.5, 70.5 }, { 10.5, 70.5 }, { 90.5, 5.5 } }, 3, 9 },
        { "past the picture", { { -40, -30 }, { 400, -30 }, { -40, 300 } }, 2, 2 },
        { "turned 30 degrees", Turned(100, 40, 100, 60, 30), 2, 2 },
        { "turned 90 degrees", Turned(80, 10, 50, 30, 90), 5, 3 },
        { "turned 200 degrees", Turned(100, 100, 70, 40, 200), 16, 16 },
        { "turned a little", Turned(5, 5, 150, 100, 0.01), 4, 4 },
        { "turned, a large source", Turned(40, 10, 150, 120, 10), 300, 200 },
        { "sheared", { { 20, 20 }, { 120, 20 }, { 70, 110 } }, 3, 3 },
        { "mirrored and turned", { { 100, 20 }, { 30, 60 }, { 130, 80 } }, 6, 2 },
        { "a sliver", { { 10, 10 }, { 150, 11 }, { 10.01, 10.3 } }, 1, 1 },
        { "flat", { { 10, 10 }, { 100, 50 }, { 55, 30 } }, 2, 2 },
    };
    return cases;
}

TEST(BlitMapping, EachRowsRunIsWhatThePlainTestCovers)
{
    for (const Case& c : Cases()) {
        const BlitMapping mapping(c.destination, c.columns, c.rows, kWidth, kHeight);
        const metafile::PixelBox& box = mapping.Box();
        EXPECT_GE(box.left, 0) << c.name;
        EXPECT_LE(box.right, kWidth) << c.name;
        EXPECT_GE(box.top, 0) << c.name;
        EXPECT_LE(box.bottom, kHeight) << c.name;
        for (int y = box.top; y < box.bottom; ++y) {
            const auto [first, end] = mapping.Span(y);
            for (int x = box.left; x < box.right; ++x)
                ASSERT_EQ(mapping.Covers(x, y), x >= first && x < end) << c.name << " at " << x << "," << y;
        }
    }
}

TEST(BlitMapping, SourcesAreEachPixelsColumnAndRow)
{
    for (const Case& c : Cases()) {
        const BlitMapping mapping(c.destination, c.columns, c.rows, kWidth, kHeight);
        const metafile::PixelBox& box = mapping.Box();
        std::vector<uint32_t> sources(size_t(std::max(box.Width(), 0)));
        for (int y = box.top; y < box.bottom; ++y) {
            const auto [first, end] = mapping.Span(y);
            mapping.Sources(y, first, end, sources.data());
            for (int x = first; x < end; ++x) {
                const int column = mapping.Column(x, y);
                const int row = mapping.Row(x, y);
                ASSERT_TRUE(column >= 0 && column < c.columns && row >= 0 && row < c.rows) << c.name;
                ASSERT_EQ(sources[size_t(x - first)], uint32_t(row * c.columns + column)) << c.name;
            }
        }
    }
}

// A turned destination covers the pixels whose centres lie inside it (those on its edges either
// way), and each shows the source pixel its centre falls on: the corner's pixel at the corner, the
// last column's at the far end of the top edge.
TEST(BlitMapping, TurnedDestinationsCoverThePixelsInsideThem)
{
    for (const Case& c : Cases()) {
        const Parallelogram& d = c.destination;
        if (d.Upright() || c.name == std::string("flat"))
            continue;
        const BlitMapping mapping(d, c.columns, c.rows, kWidth, kHeight);
        const PointD o = d.Opposite();
        const PointD corners[] = { d.corner, d.across, o, d.down };
        const double turn = Side(d.corner, d.across, d.down) > 0 ? 1 : -1;
        int covered = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const PointD centre { x + 0.5, y + 0.5 };
                double nearest = 1e9;
                bool inside = true;
                for (int i = 0; i < 4; ++i) {
                    const double side = turn * Side(corners[i], corners[(i + 1) % 4], centre);
                    const double length = std::hypot(
                        corners[(i + 1) % 4].x - corners[i].x, corners[(i + 1) % 4].y - corners[i].y);
                    nearest = std::min(nearest, std::abs(side) / length);
                    inside = inside && side > 0;
                }
                if (nearest < 1e-6)
                    continue;
                const metafile::PixelBox& box = mapping.Box();
                const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                EXPECT_EQ(inBox && mapping.Covers(x, y), inside) << c.name << " at " << x << "," << y;
                covered += inside;
            }
        if (c.name == std::string("turned 30 degrees")) {
            EXPECT_NEAR(covered, 100 * 60, 200);
            EXPECT_EQ(mapping.Column(100, 40), 0);
            EXPECT_EQ(mapping.Row(100, 41), 0);
            EXPECT_EQ(mapping.Column(184, 89), 1);
            EXPECT_EQ(mapping.Row(157, 140), 1);
        }
    }
}

} // namespace
