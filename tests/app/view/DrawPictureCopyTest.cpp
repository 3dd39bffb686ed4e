// The page's pictures on a device that tells the region being painted: a repaint at a high zoom
// makes and hands over only the pixels of that region, and the display copies kept stay within
// their budget whatever the zoom has been; at a low zoom one copy of the whole picture serves every
// repaint.
#include "PaintTestSupport.h"

#include "app/view/ImageUnitPainter.h"
#include "app/view/ZoomRules.h"
#include "model/LayoutUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using gdi::RecordedDib;
using painttest::MakePicture;

// A view of 640 x 480 pixels on a 254 dpi device, where one layout unit is one pixel at zoom 1.
constexpr gdi::DeviceCaps kViewCaps { 640, 480, 254, 254 };
constexpr int64_t kViewArea = 640 * 480;

struct ViewFixture {
    ViewFixture()
        : dc(kViewCaps)
    {
        win::AppContext::Instance().Reset();
        layout = std::make_unique<Layout>();
        content.portraitSamplePath = painttest::kPortraitPath;
        content.reference = kSampleReference;
        dc.SetMapMode(gdi::MM_LOMETRIC);
    }
    ~ViewFixture()
    {
        layout.reset();
        win::AppContext::Instance().Reset();
    }

    // The page at the zoom, scrolled by `scroll` device pixels, with only `region` being painted.
    void Paint(double zoom, win::POINT scroll, const win::RECT& region)
    {
        dc.Clear();
        dc.SetViewportOrg(-scroll.x, -scroll.y);
        dc.SetClipBox(region);
        const win::SIZE page { static_cast<int>(layout->GetPaper().GetPaperWidth() * zoom),
            static_cast<int>(layout->GetPaper().GetPaperHeight() * zoom) };
        DrawPage(dc, { *layout, content, pictures, copies, zoom, page, { 640, 480 }, nullptr, &packs });
    }
    // The device pixel of a layout point at the zoom (the page is larger than the view).
    static int64_t Pixel(int32_t layoutUnits, double zoom)
    {
        return static_cast<int64_t>(layoutUnits * zoom);
    }

    gdi::RecordingDeviceContext dc;
    std::unique_ptr<Layout> layout;
    painttest::FakePictures pictures;
    DisplayCopyCache copies;
    PageContent content;
    PacksCollection packs;
};

int64_t Pixels(int64_t width, int64_t height)
{
    return std::abs(width) * std::abs(height);
}

struct RegionCase {
    const char* name;
    int pictureWidth, pictureHeight; // a landscape picture stands upright in the unit
    int unitTurns;
    win::RECT region; // the region being painted, device pixels of the view
    friend void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }
};

class HighZoomRepaint : public ::testing::TestWithParam<RegionCase> { };

// PImage lies at (80, 180) to (710, 960); at zoom 100 the view scrolled to (30000, 40000) lies over
// the photograph whatever its turns.
TEST_P(HighZoomRepaint, MakesAndHandsOverOnlyThePixelsOfThePaintedRegion)
{
    const RegionCase& c = GetParam();
    ViewFixture f;
    f.pictures.files[painttest::kPortraitPath] = MakePicture(c.pictureWidth, c.pictureHeight);
    f.layout->GetRootUnit()->FindByName("PImage")->SetQuarterTurns(c.unitTurns);
    LayoutUnit& image = *f.layout->GetRootUnit()->FindByName("PImage");
    // A turned unit reaches left of or above its anchor: the view goes where the picture lies.
    const LayoutBox box = ImageUnitBox(image);
    const win::POINT scroll { static_cast<int>(ViewFixture::Pixel((box.left + box.right) / 2, kMaxZoom)),
        static_cast<int>(ViewFixture::Pixel((box.top + box.bottom) / 2, kMaxZoom)) };
    f.Paint(kMaxZoom, scroll, c.region);

    const auto dibs = f.dc.All<RecordedDib>();
    ASSERT_EQ(dibs.size(), 1u);
    const gdi::DibCall& call = dibs[0].call;
    const int64_t allowed = Pixels(c.region.right - c.region.left + 1, c.region.bottom - c.region.top + 1);
    EXPECT_LE(Pixels(call.srcWidth, call.srcHeight), allowed) << "source rectangle";
    EXPECT_LE(Pixels(call.dib.width, call.dib.height), allowed) << "display copy";
    EXPECT_LE(f.copies.KeptPixels(), allowed);
    EXPECT_EQ(f.copies.CopiesMade(), 1u);
    // Drawn one to one, inside the region.
    EXPECT_EQ(call.deviceWidth, call.srcWidth);
    EXPECT_EQ(call.deviceHeight, call.srcHeight);
    EXPECT_GE(call.deviceX, c.region.left);
    EXPECT_GE(call.deviceY, c.region.top);
    EXPECT_LE(call.deviceX + call.deviceWidth, c.region.right);
    EXPECT_LE(call.deviceY + call.deviceHeight, c.region.bottom);
}

const RegionCase kRegions[] = {
    { "whole_view", 400, 300, 0, { 0, 0, 640, 480 } },
    { "strip_scrolled_in", 300, 400, 0, { 0, 470, 640, 480 } },
    { "small_region_turned_once", 400, 300, 1, { 100, 50, 356, 210 } },
    { "half_turn", 300, 400, 2, { 13, 7, 600, 333 } },
    { "three_turns", 400, 300, 3, { 320, 0, 640, 480 } },
};

INSTANTIATE_TEST_SUITE_P(Regions, HighZoomRepaint, ::testing::ValuesIn(kRegions),
    [](const auto& info) { return std::string(info.param.name); });

// Zooming from a quarter to the limit and back, a repaint at each step over the photograph: the
// copies kept (of the whole picture below a zoom of about 0.85, of the part in view above) never
// hold more than their budget of view areas.
TEST(DisplayCopyBudget, CopiesKeptStayWithinTheBudgetAfterALongZoomHistory)
{
    ViewFixture f;
    f.pictures.files[painttest::kPortraitPath] = MakePicture(3000, 2000);
    std::vector<double> zooms;
    for (double zoom = 0.25; zoom < kMaxZoom; zoom = LimitZoom(zoom * kZoomInFactor))
        zooms.push_back(zoom);
    zooms.push_back(kMaxZoom);
    zooms.insert(zooms.end(), zooms.rbegin(), zooms.rend());
    int64_t largest = 0;
    for (const double zoom : zooms) {
        // The view over the middle of PImage, (395, 570) on the page.
        const win::POINT scroll { static_cast<int>(ViewFixture::Pixel(395, zoom)) - 320,
            static_cast<int>(ViewFixture::Pixel(570, zoom)) - 240 };
        f.Paint(zoom, { std::max(scroll.x, 0), std::max(scroll.y, 0) }, { 0, 0, 640, 480 });
        ASSERT_EQ(f.dc.All<RecordedDib>().size(), 1u) << "zoom " << zoom;
        largest = std::max(largest, f.copies.KeptPixels());
        ASSERT_LE(f.copies.KeptPixels(), DisplayCopyCache::kKeptViewAreas * kViewArea) << "zoom " << zoom;
    }
    EXPECT_GT(largest, kViewArea); // copies were kept on the way
}

// Below one view area the copy holds the whole drawing (at zoom 0.8 the picture is 416 x 624
// pixels): scrolling over it copies from that one copy, each repaint handing over only the part in
// view.
TEST(DisplayCopyBudget, AtALowZoomScrollingReusesOneCopyOfTheWholePicture)
{
    ViewFixture f;
    f.pictures.files[painttest::kPortraitPath] = MakePicture(3000, 2000);
    for (const win::POINT scroll :
        { win::POINT { 0, 100 }, win::POINT { 150, 300 }, win::POINT { 40, 500 } }) {
        f.Paint(0.8, scroll, { 0, 0, 640, 480 });
        const auto dibs = f.dc.All<RecordedDib>();
        ASSERT_EQ(dibs.size(), 1u);
        EXPECT_EQ(dibs[0].call.deviceWidth, dibs[0].call.srcWidth);
        EXPECT_LE(dibs[0].call.deviceY + dibs[0].call.deviceHeight, 480);
    }
    EXPECT_EQ(f.copies.CopiesMade(), 1u);
    EXPECT_EQ(f.copies.Size(), 1u);
}

// A device that does not tell what it paints is handed the whole drawing, from a copy no larger
// than the picture, as before the clip was known.
TEST(DisplayCopyBudget, WithoutAClipBoxTheWholeDrawingIsHandedOver)
{
    ViewFixture f;
    f.pictures.files[painttest::kPortraitPath] = MakePicture(300, 400);
    f.dc.SetClipBox(std::nullopt);
    const win::SIZE page { f.layout->GetPaper().GetPaperWidth() * 10,
        f.layout->GetPaper().GetPaperHeight() * 10 };
    DrawPage(
        f.dc, { *f.layout, f.content, f.pictures, f.copies, 10.0, page, { 640, 480 }, nullptr, &f.packs });
    const auto dibs = f.dc.All<RecordedDib>();
    ASSERT_EQ(dibs.size(), 1u);
    EXPECT_EQ(dibs[0].call.srcWidth, 300);
    EXPECT_EQ(dibs[0].call.srcHeight, 400);
    EXPECT_EQ(dibs[0].call.deviceWidth, 5850); // the fitted 585 x 780 at zoom 10
    EXPECT_EQ(dibs[0].call.deviceHeight, 7800);
}

} // namespace
