#include "app/view/ProofLoops.h"

#include "app/view/AnchorWindow.h"
#include "app/view/BarcodeUnitPainter.h"
#include "app/view/ImageUnitPainter.h"
#include "app/view/PacksUnitPainter.h"
#include "app/view/RefBoxesUnitPainter.h"
#include "app/view/SteppedRun.h"
#include "model/Layout.h"
#include "model/LayoutUnit.h"
#include "platform/gdi/BoundsDeviceContext.h"
#include "platform/win/IntArithmetic.h"

#include <optional>

namespace {

// The units of one proof, by name; null where the proof has no such unit.
struct ProofUnits {
    const char* proof;
    const char* image;
    bool portrait; // the portrait sample, standing upright; else the group sample on its side
    const char* barcode;
    const char* refBoxes;
    const char* packs;
    const char* description;
    const char* price;
};

constexpr ProofUnits kPortrait { "Port", "PImage", true, "PBarcode", "PRefBoxes", "PPacks", "PDescription",
    "PPrice" };
constexpr ProofUnits kGroup { "Group", "GImage", false, "GBarcode", "GRefBoxes", "GPacks", "GDescription",
    "GPrice" };
constexpr ProofUnits kCombinedGroup { "CombinedGroup", "CGImage", false, nullptr, nullptr, "CGPacks",
    "CGDescription", "CGPrice" };

const ProofUnits& UnitsOf(Proof proof)
{
    switch (proof) {
    case Proof::Group:
        return kGroup;
    case Proof::CombinedGroup:
        return kCombinedGroup;
    case Proof::Portrait:
        break;
    }
    return kPortrait;
}

LayoutUnit* Find(LayoutUnit& root, const char* name)
{
    return name ? root.FindByName(name) : nullptr;
}

// Whether the packs belong to the first copy alone, so that the copies after it differ from it.
bool PacksOnFirstCopyOnly(LayoutUnit& root, const ProofUnits& names)
{
    const LayoutUnit* packs = Find(root, names.packs);
    return packs && packs->GetSingleOnly();
}

void DrawPacks(const PaintContext& context, LayoutUnit& root, const ProofUnits& names)
{
    LayoutUnit* packs = Find(root, names.packs);
    LayoutUnit* description = Find(root, names.description);
    LayoutUnit* price = Find(root, names.price);
    if (packs && description && price)
        DrawPacksUnit(context, *packs, *description, *price, names.portrait);
}

// One copy, at the position the proof unit's current item gives it.
void DrawCopy(const PaintContext& context, const PageContent& content, LayoutUnit& root,
    const ProofUnits& names, bool withPacks)
{
    const bool portrait = names.portrait;
    if (const LayoutUnit* image = Find(root, names.image))
        DrawImageUnit(
            context, *image, portrait ? content.portraitSamplePath : content.groupSamplePath, portrait);
    if (const LayoutUnit* barcode = Find(root, names.barcode))
        DrawBarcodeUnit(context.converter, *barcode, context.dc, context.reference);
    if (LayoutUnit* refBoxes = Find(root, names.refBoxes))
        DrawRefBoxesUnit(context, *refBoxes);
    if (withPacks)
        DrawPacks(context, root, names);
}

// The copy at the proof unit's current item drawn onto a bounds device: the anchors at which
// copies like it may touch the page. The converter's origin moves with the copy's anchor, so that
// the copy is drawn about the layout origin and no anchor far off the page saturates a coordinate.
std::optional<AnchorWindow> MeasureCopy(const PaintContext& context, const PageContent& content,
    LayoutUnit& root, const ProofUnits& names, win::POINT anchor, bool withPacks)
{
    gdi::BoundsDeviceContext bounds(context.dc);
    const win::POINT origin = context.converter.GetOrigin();
    const win::POINT moved { win::SaturateToInt32(int64_t { origin.x } + anchor.x),
        win::SaturateToInt32(int64_t { origin.y } + anchor.y) };
    LayoutConverter measuring = context.converter;
    measuring.SetOrigin(moved);
    DrawCopy({ measuring, bounds, context.layout, context.pictures, context.copies, context.reference,
                 context.packs },
        content, root, names, withPacks);
    const std::optional<gdi::PixelBox> pixels = bounds.Bounds();
    if (!pixels)
        return std::nullopt;
    // Drawn with the moved origin, the anchor lies where the layout point moved back by the shift
    // lies without it.
    const PaperSpecs& paper = context.layout.GetPaper();
    return PageAnchorWindow(context.dc, context.converter, { paper.GetPaperWidth(), paper.GetPaperHeight() },
        *pixels, int64_t { anchor.x } - (int64_t { moved.x } - origin.x),
        int64_t { anchor.y } - (int64_t { moved.y } - origin.y));
}

// The copies of a run from `start`, `count` long, whose anchors lie in the window, numbered from
// `first`.
void AddCopiesWithin(std::vector<uint32_t>& copies, win::POINT start, win::POINT step, uint32_t count,
    uint32_t first, const AnchorWindow& window)
{
    const SteppedRun run { static_cast<uint32_t>(start.x), static_cast<uint32_t>(start.y),
        static_cast<uint32_t>(step.x), static_cast<uint32_t>(step.y), count };
    for (const uint32_t index : RunIndicesWithin(run, window.x, window.y))
        copies.push_back(first + index);
}

} // namespace

std::vector<uint32_t> CopiesOnPage(
    const PaintContext& context, const PageContent& content, LayoutUnit& root, Proof proof)
{
    const ProofUnits& names = UnitsOf(proof);
    LayoutUnit* unit = root.FindByName(names.proof);
    if (!unit || unit->GetRepeatCount() == 0)
        return {};
    unit->SetCurrentItem(0);
    const uint32_t count = unit->GetRepeatCount();
    // Copy i lies at the first copy's anchor moved by i steps, wrapped to 32 bits as the model
    // wraps it.
    const win::POINT first = unit->GetAbsolutePosition(0);
    const win::POINT second = unit->GetAbsolutePosition(1);
    const win::POINT step { win::WrapToInt32(int64_t { second.x } - first.x),
        win::WrapToInt32(int64_t { second.y } - first.y) };
    std::vector<uint32_t> copies;
    if (count == 1 || !PacksOnFirstCopyOnly(root, names)) {
        if (const auto window = MeasureCopy(context, content, root, names, first, true))
            AddCopiesWithin(copies, first, step, count, 0, *window);
        return copies;
    }
    // The first copy with its packs, the others without them, each measured as it draws.
    if (const auto window = MeasureCopy(context, content, root, names, first, true); window
        && window->x.Holds(static_cast<uint32_t>(first.x)) && window->y.Holds(static_cast<uint32_t>(first.y)))
        copies.push_back(0);
    if (const auto window = MeasureCopy(context, content, root, names, first, false))
        AddCopiesWithin(copies, second, step, count - 1, 1, *window);
    return copies;
}

void DrawProofCopies(const PaintContext& context, const PageContent& content, LayoutUnit& root, Proof proof,
    const std::vector<uint32_t>& copies)
{
    const ProofUnits& names = UnitsOf(proof);
    LayoutUnit* unit = root.FindByName(names.proof);
    if (!unit)
        return;
    const bool packsOnFirstOnly = PacksOnFirstCopyOnly(root, names);
    for (const uint32_t copy : copies) {
        unit->SetCurrentItem(static_cast<int32_t>(copy));
        DrawCopy(context, content, root, names, copy == 0 || !packsOnFirstOnly);
    }
    unit->SetCurrentItem(0);
    unit->FitToChildren();
}

void DrawPortraitProof(const PaintContext& context, const PageContent& content, LayoutUnit& root)
{
    DrawProofCopies(
        context, content, root, Proof::Portrait, CopiesOnPage(context, content, root, Proof::Portrait));
}

void DrawGroupProof(const PaintContext& context, const PageContent& content, LayoutUnit& root)
{
    DrawProofCopies(context, content, root, Proof::Group, CopiesOnPage(context, content, root, Proof::Group));
}

void DrawCombinedProof(const PaintContext& context, const PageContent& content, LayoutUnit& root)
{
    DrawPortraitProof(context, content, root);
    DrawProofCopies(context, content, root, Proof::CombinedGroup,
        CopiesOnPage(context, content, root, Proof::CombinedGroup));
}

void DrawLayoutProofs(const PaintContext& context, const PageContent& content, LayoutUnit& root)
{
    switch (context.layout.GetLayoutType()) {
    case 0:
        DrawPortraitProof(context, content, root);
        break;
    case 1:
        DrawGroupProof(context, content, root);
        break;
    case 2:
        DrawCombinedProof(context, content, root);
        break;
    default:
        break;
    }
}
