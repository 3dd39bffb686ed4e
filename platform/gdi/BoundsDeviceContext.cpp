#include "platform/gdi/BoundsDeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace gdi {

namespace {

DeviceCaps CapsOf(const DeviceContext& dc)
{
    return { dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES), dc.GetDeviceCaps(LOGPIXELSX),
        dc.GetDeviceCaps(LOGPIXELSY) };
}

// Pixels a text's glyphs may reach beyond its cell, the advance width by the cell height that the
// extent gives: side bearings let a glyph overhang its advance, accents rise above the ascent, and
// the smoothing of its edges shades a pixel further. Measured on the code page's glyphs in the
// faces drawn, the reach stays under a twentieth of the cell height and a pixel; an eighth and two
// pixels leave room to spare.
int64_t GlyphOverhang(win::SIZE cell)
{
    return std::abs(int64_t { cell.cy }) / 8 + 2;
}

// The pixels a solid pen of the width (0: one pixel) reaches around a point of its line, round
// caps included, with a pixel for rounding.
int64_t PenReach(int width)
{
    return (int64_t { std::max(width, 1) } + 1) / 2 + 1;
}

} // namespace

BoundsDeviceContext::BoundsDeviceContext(const DeviceContext& model)
    : DeviceContext(CapsOf(model), model.IsPrinting())
    , model_(model)
{
    SetMapMode(model.GetMapMode());
    const win::POINT window = model.GetWindowOrg();
    SetWindowOrg(window.x, window.y);
    const win::POINT viewport = model.GetViewportOrg();
    SetViewportOrg(viewport.x, viewport.y);
    SetTextColor(model.GetTextColor());
    SetBkColor(model.GetBkColor());
    SetBkMode(model.GetBkMode());
    SetStretchBltMode(model.GetStretchBltMode());
}

void BoundsDeviceContext::Include(const PixelBox& box)
{
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    if (!bounds_) {
        bounds_ = box;
        return;
    }
    bounds_->left = std::min(bounds_->left, box.left);
    bounds_->top = std::min(bounds_->top, box.top);
    bounds_->right = std::max(bounds_->right, box.right);
    bounds_->bottom = std::max(bounds_->bottom, box.bottom);
}

void BoundsDeviceContext::DoFillRect(const FillCall& call)
{
    Include({ call.device.left, call.device.top, call.device.right, call.device.bottom });
}

void BoundsDeviceContext::DoLine(const LineCall& call)
{
    const int64_t reach = PenReach(call.pen.width);
    const auto [left, right] = std::minmax(call.deviceFrom.x, call.deviceTo.x);
    const auto [top, bottom] = std::minmax(call.deviceFrom.y, call.deviceTo.y);
    Include({ left - reach, top - reach, right + reach + 1, bottom + reach + 1 });
}

void BoundsDeviceContext::DoText(const TextCall& call)
{
    if (call.text.empty())
        return;
    const win::SIZE cell = DoMeasureText(call.text, call.font);
    const double overhang = static_cast<double>(GlyphOverhang(cell));
    // The cell lies along the run from the origin and down from it, both turned counter-clockwise
    // on the page by the escapement; its corners, widened by the overhang, bound the glyphs.
    const double angle = call.font.escapement / 10.0 * std::numbers::pi / 180.0;
    const double runX = std::cos(angle);
    const double runY = -std::sin(angle);
    const double downX = -runY;
    const double downY = runX;
    constexpr double far = std::numeric_limits<double>::infinity();
    double left = far, top = far, right = -far, bottom = -far;
    for (const double along : { -overhang, cell.cx + overhang })
        for (const double down : { -overhang, cell.cy + overhang }) {
            const double x = call.deviceOrigin.x + along * runX + down * downX;
            const double y = call.deviceOrigin.y + along * runY + down * downY;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    Include({ static_cast<int64_t>(std::floor(left)), static_cast<int64_t>(std::floor(top)),
        static_cast<int64_t>(std::ceil(right)) + 1, static_cast<int64_t>(std::ceil(bottom)) + 1 });
}

win::SIZE BoundsDeviceContext::DoMeasureText(std::string_view text, const DeviceFont& font) const
{
    return model_.MeasureDeviceText(text, font);
}

void BoundsDeviceContext::DoStretchDib(const DibCall& call)
{
    const int64_t x1 = call.deviceX;
    const int64_t y1 = call.deviceY;
    const int64_t x2 = x1 + call.deviceWidth;
    const int64_t y2 = y1 + call.deviceHeight;
    Include({ std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2) });
}

void BoundsDeviceContext::DoDragRect(const DragRectCall& call)
{
    const auto frame = [this](const win::RECT& r) {
        Include({ r.left, r.top, int64_t { r.right } + 1, int64_t { r.bottom } + 1 });
    };
    frame(call.rect);
    if (call.hasLast)
        frame(call.lastRect);
}

} // namespace gdi
