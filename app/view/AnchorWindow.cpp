#include "app/view/AnchorWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One axis of the mapping and of what was measured along it.
struct Axis {
    // Device pixels per layout unit; negative where the device axis runs against the layout's.
    double slope = 1.0;
    // How far (pixels, each way) a point of a copy may land from the measured point moved by the
    // anchors' difference times the slope: the converter truncates each point to a logical unit
    // and the device rounds it to a pixel, for the measured copy and for the other alike, and a
    // barcode spreads its bars anew over its rectangle, which may be a logical unit longer.
    double jitter = 0.0;
    int64_t pageLow = 0; // the page's pixels, high excluded
    int64_t pageHigh = 0;
    int64_t pixelsLow = 0; // the measured copy's pixels, high excluded
    int64_t pixelsHigh = 0;
    int64_t anchor = 0; // where the measured copy's anchor lay
};

// The anchors A whose copy may touch the page: that copy's pixels lie within
// [pixelsLow + d - jitter, pixelsHigh + d + jitter) with d = (A - anchor) * slope.
std::optional<WrappedInterval> TouchingAnchors(const Axis& axis)
{
    const double low = static_cast<double>(axis.pageLow - axis.pixelsHigh) - axis.jitter;
    const double high = static_cast<double>(axis.pageHigh - axis.pixelsLow) + axis.jitter;
    double from = low / axis.slope;
    double to = high / axis.slope;
    if (from > to)
        std::swap(from, to);
    const double first = std::floor(from) + static_cast<double>(axis.anchor);
    const double last = std::ceil(to) + static_cast<double>(axis.anchor);
    if (!(first <= last))
        return std::nullopt;
    constexpr double kWholeCircle = 4294967295.0;
    if (last - first >= kWholeCircle)
        return WrappedInterval { 0, static_cast<uint64_t>(kWholeCircle) };
    return WrappedInterval { static_cast<uint32_t>(static_cast<int64_t>(first)),
        static_cast<uint64_t>(last - first) };
}

// Device pixels per logical unit along an axis, by the device context's mapping.
double PixelsPerLogicalUnit(const gdi::DeviceContext& dc, int logPixelsIndex)
{
    return dc.GetMapMode() == gdi::MM_LOMETRIC ? dc.GetDeviceCaps(logPixelsIndex) / 254.0 : 1.0;
}

double Jitter(double pixelsPerLogicalUnit)
{
    return 2.0 * std::ceil(pixelsPerLogicalUnit) + 3.0;
}

} // namespace

std::optional<AnchorWindow> PageAnchorWindow(const gdi::DeviceContext& dc, const DisplayConverter& converter,
    win::SIZE page, const gdi::PixelBox& pixels, int64_t anchorX, int64_t anchorY)
{
    win::POINT corners[2] = { { 0, 0 }, { page.cx, page.cy } };
    for (win::POINT& corner : corners)
        converter.ToDevice(corner);
    dc.LPtoDP(corners, 2);
    const double scale = converter.GetScale();
    const double acrossPixels = PixelsPerLogicalUnit(dc, gdi::LOGPIXELSX);
    const double downPixels = PixelsPerLogicalUnit(dc, gdi::LOGPIXELSY);
    // The converter turns the layout's downward y into the logical upward y, which the metric
    // mapping turns down again on the device; the text mapping keeps it upward.
    const double downSign = dc.GetMapMode() == gdi::MM_LOMETRIC ? 1.0 : -1.0;
    const auto [pageLeft, pageRight] = std::minmax(corners[0].x, corners[1].x);
    const auto [pageTop, pageBottom] = std::minmax(corners[0].y, corners[1].y);
    const Axis across { scale * acrossPixels, Jitter(acrossPixels), pageLeft, int64_t { pageRight } + 1,
        pixels.left, pixels.right, anchorX };
    const Axis down { downSign * scale * downPixels, Jitter(downPixels), pageTop, int64_t { pageBottom } + 1,
        pixels.top, pixels.bottom, anchorY };
    const std::optional<WrappedInterval> x = TouchingAnchors(across);
    const std::optional<WrappedInterval> y = TouchingAnchors(down);
    if (!x || !y)
        return std::nullopt;
    return AnchorWindow { *x, *y };
}
