// Where the copies of a repeated proof can lie for their pixels to reach the page: from the
// pixels one copy draws, measured with its anchor at a known layout point, the anchors along each
// axis at which a copy's pixels may touch the page's pixels.
#pragma once

#include "app/view/DisplayConverter.h"
#include "app/view/SteppedRun.h"
#include "platform/gdi/BoundsDeviceContext.h"
#include "platform/gdi/DeviceContext.h"

#include <cstdint>
#include <optional>

struct AnchorWindow {
    WrappedInterval x;
    WrappedInterval y;
};

// A copy of the content drawn with its anchor at the layout point (anchorX, anchorY) filled the
// pixels; the drawing's device context and converter map the layout onto the device, where the
// page runs from the layout origin to the page size. The window holds the anchors (wrapped to 32
// bits) of every copy whose pixels may touch the page's: each of the content's points lands within
// a few pixels of where moving the measured point by the anchors' difference puts it (the
// converter and the device round every point on its own), and the window is widened by that much.
// None when no anchor brings the pixels onto the page.
std::optional<AnchorWindow> PageAnchorWindow(const gdi::DeviceContext& dc, const DisplayConverter& converter,
    win::SIZE page, const gdi::PixelBox& pixels, int64_t anchorX, int64_t anchorY);
