// The bounds-gathering device against the recording device it mirrors: the same calls land on the
// same device pixels, texts are measured by the model, and the box holds every primitive.
#include "platform/gdi/BoundsDeviceContext.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using gdi::BoundsDeviceContext;
using gdi::RecordingDeviceContext;

bool Holds(const gdi::PixelBox& box, const win::RECT& r)
{
    return box.left <= r.left && box.top <= r.top && box.right >= r.right && box.bottom >= r.bottom;
}

// A printer at 300 dots per inch in the metric mapping, with both origins moved and a measurer
// that gives every text a size no default would.
struct Model : RecordingDeviceContext {
    Model()
        : RecordingDeviceContext({ 2400, 3300, 300, 300 }, true)
    {
        SetMapMode(gdi::MM_LOMETRIC);
        SetWindowOrg(40, -25);
        SetViewportOrg(-7, 11);
        SetTextMeasurer([](std::string_view text, const gdi::DeviceFont&) {
            return win::SIZE { static_cast<win::LONG>(37 * text.size()), 23 };
        });
    }
};

TEST(BoundsDevice, TakesTheModelsDeviceMappingAndTextExtents)
{
    Model model;
    BoundsDeviceContext bounds(model);
    EXPECT_FALSE(bounds.PaintsPixels());
    EXPECT_TRUE(model.PaintsPixels());
    EXPECT_TRUE(bounds.IsPrinting());
    for (const int index : { gdi::HORZRES, gdi::VERTRES, gdi::LOGPIXELSX, gdi::LOGPIXELSY })
        EXPECT_EQ(bounds.GetDeviceCaps(index), model.GetDeviceCaps(index));
    win::POINT point { 1234, -567 };
    win::POINT mapped = point;
    model.LPtoDP(&point);
    bounds.LPtoDP(&mapped);
    EXPECT_EQ(mapped, point);
    EXPECT_EQ(bounds.GetTextExtent("four"), model.GetTextExtent("four"));

    // A text in each quarter turn: the cell the model records, turned about its origin, lies in
    // the box, which reaches no further than a margin for the glyphs' overhang.
    for (const int escapement : { 0, 900, 1800, 2700 }) {
        gdi::LOGFONT logical;
        logical.lfHeight = -50;
        logical.lfEscapement = escapement;
        gdi::CFont font;
        font.CreateFontIndirect(&logical);
        gdi::CFont* modelFont = model.SelectObject(&font);
        gdi::CFont* boundsFont = bounds.SelectObject(&font);
        model.Clear();
        bounds.Clear();
        model.TextOut(300, -400, "seven 7");
        bounds.TextOut(300, -400, "seven 7");
        const win::RECT cell = model.All<gdi::RecordedText>().at(0).DeviceBounds();
        ASSERT_TRUE(bounds.Bounds());
        EXPECT_TRUE(Holds(*bounds.Bounds(), cell)) << escapement;
        EXPECT_TRUE(Holds({ cell.left - 10, cell.top - 10, cell.right + 10, cell.bottom + 10 },
            { static_cast<win::LONG>(bounds.Bounds()->left), static_cast<win::LONG>(bounds.Bounds()->top),
                static_cast<win::LONG>(bounds.Bounds()->right),
                static_cast<win::LONG>(bounds.Bounds()->bottom) }))
            << escapement;
        model.SelectObject(modelFont);
        bounds.SelectObject(boundsFont);
    }
    EXPECT_TRUE(bounds.ObjectFaults().empty());
}

TEST(BoundsDevice, GathersTheBoxOfEveryPrimitive)
{
    Model model;
    BoundsDeviceContext bounds(model);
    EXPECT_FALSE(bounds.Bounds());
    bounds.FillSolidRect({ 100, -100, 200, -300 }, 0); // an empty fill adds nothing
    bounds.FillSolidRect({ 5, -5, 5, -90 }, 0);
    win::RECT fill { 100, -100, 200, -300 };
    model.LPtoDP(&fill);
    ASSERT_TRUE(bounds.Bounds());
    EXPECT_EQ(bounds.Bounds()->left, fill.left);
    EXPECT_EQ(bounds.Bounds()->top, fill.top);
    EXPECT_EQ(bounds.Bounds()->right, fill.right);
    EXPECT_EQ(bounds.Bounds()->bottom, fill.bottom);

    // A pen 100 logical units wide (118 pixels) reaches half its width around each end.
    gdi::CPen pen;
    pen.CreatePen(gdi::PS_SOLID, 100, 0);
    gdi::CPen* previous = bounds.SelectObject(&pen);
    bounds.MoveTo(-500, 0);
    bounds.LineTo(-500, 10);
    bounds.SelectObject(previous);
    win::POINT end { -500, 0 };
    model.LPtoDP(&end);
    EXPECT_LE(bounds.Bounds()->left, end.x - 59);

    const uint8_t pixel[4] = {};
    const gdi::DibView dib { 1, 1, 32, nullptr, 0, pixel, sizeof pixel };
    bounds.StretchDIBits(900, -900, -200, 300, 0, 0, 1, 1, dib, gdi::SRCCOPY);
    win::RECT picture { 700, -600, 900, -900 };
    model.LPtoDP(&picture);
    EXPECT_EQ(bounds.Bounds()->bottom, std::max(picture.top, picture.bottom));
    EXPECT_EQ(bounds.Bounds()->right, std::max(picture.left, picture.right));
    bounds.Clear();
    EXPECT_FALSE(bounds.Bounds());
}

} // namespace
