// Shared pieces of the tests that draw proofs on pictures through the Qt device: sample content
// with packs of both kinds, the page drawn on screen at a zoom or as a print, the plain proof
// loop (every copy below the repeat count) as the reference of the bounded one.
#pragma once

#include "PaintTestSupport.h"

#include "app/view/ProofLoops.h"
#include "model/LayoutUnit.h"
#include "platform/qt/QtDeviceContext.h"
#include "qt/QtTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace prooftest {

// The sample pictures in colour gradients (so that a picture turned or cut wrongly shows), and a
// pack template of three portrait and two group packs whose texts have glyphs reaching beyond
// their advance.
struct ProofContent {
    ProofContent()
    {
        qttest::EnsureApplication();
        ResetGlobalProductCatalog();
        painttest::AddCatalogProduct(1, "7x5", false);
        painttest::AddCatalogProduct(2, "G10x8", true);
        const auto gradient = [](int x, int y) { return win::RGB(40 + 4 * x, 200 - 3 * y, 90); };
        pictures.files[painttest::kPortraitPath] = painttest::MakePicture(40, 60, 0, gradient);
        pictures.files[painttest::kGroupPath] = painttest::MakePicture(60, 40, 0, gradient);
        const struct {
            const char* description;
            int32_t price;
            bool group;
        } specs[] = { { "Jumbo fjord jig", 1250, false }, { "Classic 7x5 (A4)", -305, false },
            { "Family Wall Print", 99999, false }, { "Group Jaunt", 2200, true }, { "Group f/j", 15, true } };
        for (const auto& spec : specs) {
            auto pack = std::make_shared<PackDetails>();
            pack->SetLongDescription(spec.description);
            pack->SetPrice(spec.price);
            pack->AddProduct({ spec.group ? 2u : 1u, 1, false, false });
            packs.AddPack(pack);
        }
        content.portraitSamplePath = painttest::kPortraitPath;
        content.groupSamplePath = painttest::kGroupPath;
        content.reference = kSampleReference;
    }
    ~ProofContent() { ResetGlobalProductCatalog(); }
    ProofContent(const ProofContent&) = delete;
    ProofContent& operator=(const ProofContent&) = delete;

    painttest::FakePictures pictures;
    PacksCollection packs;
    PageContent content;
    DisplayCopyCache copies;
};

// A fresh layout of the proof type with its packs units repeating once per pack of their kind, as
// the document sets them, and the extra texts hidden, so that the page holds the proofs alone.
inline std::unique_ptr<Layout> ProofLayout(int32_t type)
{
    auto layout = std::make_unique<Layout>();
    layout->SetLayoutType(type);
    LayoutUnit& root = *layout->GetRootUnit();
    for (const auto& [name, count] : { std::pair { "PPacks", 3u }, { "GPacks", 2u }, { "CGPacks", 2u } })
        if (LayoutUnit* packs = root.FindByName(name))
            packs->SetRepeatCount(count);
    for (int n = 1; n <= 8; ++n)
        root.FindByName("ExtraTxt" + std::to_string(n))->SetVisible(false);
    return layout;
}

// The proofs of a proof type, in the order the page draws them, with their units' names.
inline std::vector<std::pair<Proof, const char*>> ProofsOf(int32_t type)
{
    switch (type) {
    case 0:
        return { { Proof::Portrait, "Port" } };
    case 1:
        return { { Proof::Group, "Group" } };
    case 2:
        return { { Proof::Portrait, "Port" }, { Proof::CombinedGroup, "CombinedGroup" } };
    default:
        return {};
    }
}

// The plain proof loops: every copy of every proof below its repeat count, in order.
inline void DrawEveryCopy(const PaintContext& context, const PageContent& content, Layout& layout)
{
    LayoutUnit& root = *layout.GetRootUnit();
    for (const auto& [proof, name] : ProofsOf(layout.GetLayoutType())) {
        std::vector<uint32_t> every(root.FindByName(name)->GetRepeatCount());
        std::iota(every.begin(), every.end(), 0u);
        DrawProofCopies(context, content, root, proof, every);
    }
}

// Where a page is drawn: on screen at a zoom on a 96 dpi picture with room around the page, or as
// a print from the margin corner at the printer's resolution.
struct Target {
    const char* name;
    bool printing;
    double zoom;
    int dpi;
};

struct PagePicture {
    QImage image;
    QRect page; // the page's pixels on the picture
};

// The page of the layout (A4, margins 30) drawn on a white picture by `draw`, through a converter
// placed as the page drawing places it.
inline PagePicture DrawOnPicture(Layout& layout, const Target& target, ProofContent& proof,
    const std::function<void(const PaintContext&)>& draw)
{
    const PaperSpecs& paper = layout.GetPaper();
    const double pixelsPerUnit = target.zoom * target.dpi / 254.0;
    LayoutConverter converter;
    QSize size;
    if (target.printing) {
        converter.SetPrinting(true);
        converter.SetOrigin({ paper.GetMarginLeft(), paper.GetMarginTop() });
        const win::RECT printable = paper.GetPrintableRect();
        size = QSize(static_cast<int>((printable.right - printable.left) * pixelsPerUnit),
            static_cast<int>((printable.bottom - printable.top) * pixelsPerUnit));
    } else {
        // The page with four tenths of its size free on each side.
        converter.SetScale(target.zoom);
        converter.SetOffsetX(static_cast<int32_t>(0.4 * paper.GetPaperWidth() * target.zoom));
        converter.SetOffsetY(-static_cast<int32_t>(0.4 * paper.GetPaperHeight() * target.zoom));
        size = QSize(static_cast<int>(1.8 * paper.GetPaperWidth() * pixelsPerUnit),
            static_cast<int>(1.8 * paper.GetPaperHeight() * pixelsPerUnit));
    }
    PagePicture picture { qttest::WhiteImage(size.width(), size.height(), target.dpi), {} };
    QPainter painter(&picture.image);
    gdi::QtDeviceContext dc(painter, target.printing);
    dc.SetMapMode(gdi::MM_LOMETRIC);
    dc.SetStretchBltMode(gdi::COLORONCOLOR);
    dc.SetBkMode(gdi::TRANSPARENT);
    draw({ converter, dc, layout, proof.pictures, proof.copies, proof.content.reference, &proof.packs });
    EXPECT_TRUE(dc.ObjectFaults().empty());
    win::POINT corners[2] = { { 0, 0 }, { paper.GetPaperWidth(), paper.GetPaperHeight() } };
    for (win::POINT& corner : corners)
        converter.ToDevice(corner);
    dc.LPtoDP(corners, 2);
    picture.page = QRect(QPoint(corners[0].x, corners[0].y), QPoint(corners[1].x, corners[1].y))
                       .normalized()
                       .intersected(picture.image.rect());
    return picture;
}

inline bool SameArea(const QImage& a, const QImage& b, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        if (!std::equal(rowA + area.left(), rowA + area.right() + 1, rowB + area.left()))
            return false;
    }
    return true;
}

// The pages' pixels are the same; when not, both pictures go to the output folder for a look.
inline void ExpectSamePage(const PagePicture& drawn, const PagePicture& reference, const std::string& name)
{
    ASSERT_EQ(drawn.page, reference.page);
    if (SameArea(drawn.image, reference.image, drawn.page))
        return;
    ADD_FAILURE() << name << ": the page differs from the one every copy gives";
    drawn.image.save(QString::fromStdString(qttest::OutputPath(name + "-drawn.png").string()));
    reference.image.save(QString::fromStdString(qttest::OutputPath(name + "-every-copy.png").string()));
}

inline bool HasInk(const QImage& image, const QRect& area)
{
    return qttest::InkBounds(image, area, qttest::NotWhite).isValid();
}

} // namespace prooftest
