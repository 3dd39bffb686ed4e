#include "app/view/PaintContext.h"

#include "imaging/io/PLTextException.h"
#include "platform/win/IntArithmetic.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>

win::SIZE DeviceExtent(const PaintContext& context, int32_t x, int32_t y, int32_t width, int32_t height)
{
    win::POINT corners[2] = { { x, y },
        { win::SaturateToInt32(int64_t { x } + width), win::SaturateToInt32(int64_t { y } + height) } };
    context.dc.LPtoDP(corners, 2);
    return { win::SaturateToInt32(int64_t { corners[1].x } - corners[0].x),
        win::SaturateToInt32(int64_t { corners[1].y } - corners[0].y) };
}

namespace {

// Turns the bitmap's rows over in place, so that its stored rows run from the picture's top: drawn
// upside down, it then reaches a PDF file (printing goes through one) with no copy made on the way.
void TurnRowsOver(PLWinBmp& bitmap)
{
    const int width = bitmap.GetWidth();
    for (int top = 0, bottom = bitmap.GetHeight() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bitmap.GetRow32(top), bitmap.GetRow32(top) + width, bitmap.GetRow32(bottom));
}

// A print draws each picture once, mostly at more device pixels than the picture has: a 32-bit
// picture that stands as drawn is drawn from its own rows (its copy would hold the same pixels),
// any other from a copy made for this draw alone and let go after it. Keeping print copies would
// hold a full-size copy of every printed picture until the job ends.
void DrawPrintedPicture(const PaintContext& context, const Pellimar::DeviceIndepBitmap& picture,
    int quarterTurns, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const win::SIZE extent = DeviceExtent(context, x, y, width, height);
    const PLWinBmp& source = *picture.GetBitmap();
    const win::SIZE size = DisplayCopySize(source, quarterTurns, extent.cx, extent.cy);
    if (size.cx < 1 || size.cy < 1)
        return;
    if (win::NormalQuarterTurns(quarterTurns) == 0 && source.GetBitsPerPixel() == 32
        && size.cx == source.GetWidth() && size.cy == source.GetHeight()) {
        source.StretchDraw(context.dc, x, y, width, height, gdi::SRCCOPY);
        return;
    }
    try {
        const std::unique_ptr<PLWinBmp> copy = MakeDisplayCopy(source, quarterTurns, size.cx, size.cy);
        TurnRowsOver(*copy);
        copy->StretchDraw(context.dc, x, win::SaturateToInt32(int64_t { y } + height), width,
            win::SaturateToInt32(-int64_t { height }), gdi::SRCCOPY);
    } catch (const PLTextException&) {
        // No memory for the copy: the picture is left out of this print, as out of a repaint.
    } catch (const std::bad_alloc&) {
    }
}

// Device pixels as the logical units while it lives; the mapping mode and both origins go back at
// its end.
class DevicePixelUnits {
public:
    explicit DevicePixelUnits(gdi::DeviceContext& dc)
        : dc_(dc)
        , mode_(dc.SetMapMode(gdi::MM_TEXT))
        , window_(dc.SetWindowOrg(0, 0))
        , viewport_(dc.SetViewportOrg(0, 0))
    {
    }
    ~DevicePixelUnits()
    {
        dc_.SetViewportOrg(viewport_.x, viewport_.y);
        dc_.SetWindowOrg(window_.x, window_.y);
        dc_.SetMapMode(mode_);
    }
    DevicePixelUnits(const DevicePixelUnits&) = delete;
    DevicePixelUnits& operator=(const DevicePixelUnits&) = delete;

private:
    gdi::DeviceContext& dc_;
    int mode_;
    win::POINT window_;
    win::POINT viewport_;
};

// A drawing on the device: its top-left device pixel and its signed extent.
struct DeviceDrawing {
    int64_t left = 0;
    int64_t top = 0;
    win::SIZE extent {};
};

// The device pixels of the drawing inside the clip box (empty when none).
win::RECT ShownPixels(const DeviceDrawing& drawing, const win::RECT& clip)
{
    const int64_t right = drawing.left + std::abs(int64_t { drawing.extent.cx });
    const int64_t bottom = drawing.top + std::abs(int64_t { drawing.extent.cy });
    return { static_cast<win::LONG>(std::max<int64_t>(drawing.left, clip.left)),
        static_cast<win::LONG>(std::max<int64_t>(drawing.top, clip.top)),
        static_cast<win::LONG>(std::min<int64_t>(right, clip.right)),
        static_cast<win::LONG>(std::min<int64_t>(bottom, clip.bottom)) };
}

// The device's drawable area in pixels: the measure of the display copies kept.
int64_t ViewArea(const gdi::DeviceContext& dc)
{
    return std::max<int64_t>(dc.GetDeviceCaps(gdi::HORZRES), 0)
        * std::max<int64_t>(dc.GetDeviceCaps(gdi::VERTRES), 0);
}

// Draws the part of the picture's drawing that the clip box lets show, one copy pixel to one device
// pixel. The copy holds the whole drawing while that is no larger than the device's area (later
// repaints then copy from it, wherever they are), and only the shown part beyond: a repaint at a
// high zoom makes and copies the pixels it paints, not the photograph enlarged.
void DrawShownPart(const PaintContext& context, const std::shared_ptr<Pellimar::DeviceIndepBitmap>& picture,
    int quarterTurns, const DeviceDrawing& drawing, const win::RECT& clip)
{
    const win::RECT shown = ShownPixels(drawing, clip);
    if (PartPixels(shown) == 0)
        return;
    const int64_t viewArea = ViewArea(context.dc);
    const win::SIZE extent = drawing.extent;
    const win::RECT whole { 0, 0, win::SaturateToInt32(std::abs(int64_t { extent.cx })),
        win::SaturateToInt32(std::abs(int64_t { extent.cy })) };
    // The shown pixels counted from the drawing's corner.
    const win::RECT inDrawing { win::SaturateToInt32(shown.left - drawing.left),
        win::SaturateToInt32(shown.top - drawing.top), win::SaturateToInt32(shown.right - drawing.left),
        win::SaturateToInt32(shown.bottom - drawing.top) };
    const win::RECT part = PartPixels(whole) <= viewArea ? whole : inDrawing;
    const auto copy = context.copies.Get(picture, { quarterTurns, extent, part }, viewArea);
    if (!copy)
        return;
    const DevicePixelUnits units(context.dc);
    copy->DrawPart(context.dc, shown.left, shown.top,
        PLBox(inDrawing.left - part.left, inDrawing.top - part.top, inDrawing.right - part.left,
            inDrawing.bottom - part.top));
}

} // namespace

void DrawPictureCopy(const PaintContext& context, const std::shared_ptr<Pellimar::DeviceIndepBitmap>& picture,
    int quarterTurns, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!context.dc.PaintsPixels()) {
        // A device that paints no pixels learns only where the picture goes: a single pixel
        // stretched over the whole destination, and no copy of the picture is made.
        if (picture && picture->GetBitmap()) {
            constexpr gdi::RGBQUAD pixel {};
            const gdi::DibView onePixel { 1, 1, 32, nullptr, 0, reinterpret_cast<const uint8_t*>(&pixel),
                sizeof pixel };
            context.dc.StretchDIBits(x, y, width, height, 0, 0, 1, 1, onePixel, gdi::SRCCOPY);
        }
        return;
    }
    if (context.dc.IsPrinting()) {
        if (picture && picture->GetBitmap())
            DrawPrintedPicture(context, *picture, quarterTurns, x, y, width, height);
        return;
    }
    const win::SIZE extent = DeviceExtent(context, x, y, width, height);
    if (!picture || !picture->GetBitmap())
        return;
    if (const std::optional<win::RECT> clip = context.dc.GetClipBox()) {
        win::POINT corner { x, y };
        context.dc.LPtoDP(&corner);
        const DeviceDrawing drawing { std::min<int64_t>(corner.x, int64_t { corner.x } + extent.cx),
            std::min<int64_t>(corner.y, int64_t { corner.y } + extent.cy), extent };
        DrawShownPart(context, picture, quarterTurns, drawing, *clip);
        return;
    }
    // A device that does not tell what it paints is handed the whole drawing.
    if (const auto copy
        = context.copies.GetWhole(picture, quarterTurns, extent.cx, extent.cy, ViewArea(context.dc)))
        copy->StretchDraw(context.dc, x, y, width, height, gdi::SRCCOPY);
}
