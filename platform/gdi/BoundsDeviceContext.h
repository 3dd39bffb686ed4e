// A device context that paints nothing and gathers the box of the device pixels a drawing would
// touch. It takes the resolution, the printing flag, the mapping and the text extents of the
// drawing's own device context, so that a drawing measured on it lays out exactly as it draws
// there: a bound that depends on what the painters draw is measured by running them.
#pragma once

#include "platform/gdi/DeviceContext.h"

#include <cstdint>
#include <optional>

namespace gdi {

// Device pixels from left and top (included) to right and bottom (excluded), in 64 bits so that
// the margins added to coordinates at the ends of the 32-bit range cannot overflow.
struct PixelBox {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
};

class BoundsDeviceContext : public DeviceContext {
public:
    // Mirrors the model's device and its state at this moment: caps, printing, mapping mode,
    // window and viewport origins, colours and modes. Texts are measured by the model's backend.
    explicit BoundsDeviceContext(const DeviceContext& model);

    bool PaintsPixels() const override { return false; }

    // Every pixel drawn since the start or the last Clear; none when nothing was drawn.
    std::optional<PixelBox> Bounds() const { return bounds_; }
    void Clear() { bounds_.reset(); }

protected:
    void DoFillRect(const FillCall& call) override;
    void DoLine(const LineCall& call) override;
    void DoText(const TextCall& call) override;
    win::SIZE DoMeasureText(std::string_view text, const DeviceFont& font) const override;
    void DoStretchDib(const DibCall& call) override;
    void DoDragRect(const DragRectCall& call) override;

private:
    // Takes in the pixels of the box (right and bottom excluded); an empty box draws nothing.
    void Include(const PixelBox& box);

    const DeviceContext& model_;
    std::optional<PixelBox> bounds_;
};

} // namespace gdi
