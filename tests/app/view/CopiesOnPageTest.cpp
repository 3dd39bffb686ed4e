// The copies of a repeated proof that the page draws, found by measuring one copy as the painters
// draw it: within the page, the bounded drawing gives exactly the picture of the plain loop over
// every copy below the repeat count, on screen and in print, whatever was drawn before.
#include "MissedCopyLayouts.h"
#include "ProofPictureSupport.h"

#include "app/view/TextInBox.h"
#include "model/QuarterTurns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using prooftest::DrawEveryCopy;
using prooftest::DrawOnPicture;
using prooftest::ExpectSamePage;
using prooftest::PagePicture;
using prooftest::ProofContent;
using prooftest::ProofLayout;
using prooftest::Target;

constexpr Target kScreen { "screen", false, 0.3, 96 };
constexpr Target kSmallScreen { "small-screen", false, 0.12, 96 };
constexpr Target kPrint { "print", true, 1.0, 60 };

// The page drawn by the page drawing's proof loops, and by the plain loop over every copy, each
// on a layout of its own made by `make`.
struct TwoPages {
    PagePicture bounded;
    PagePicture plain;
};

TwoPages DrawBothWays(const std::function<std::unique_ptr<Layout>()>& make, const Target& target)
{
    ProofContent proof;
    const auto bounded = make();
    const auto plain = make();
    return { DrawOnPicture(*bounded, target, proof,
                 [&](const PaintContext& context) {
                     DrawLayoutProofs(context, proof.content, *bounded->GetRootUnit());
                 }),
        DrawOnPicture(*plain, target, proof,
            [&](const PaintContext& context) { DrawEveryCopy(context, proof.content, *plain); }) };
}

// --- the layouts whose copies were missed

struct MissedCase {
    const char* name;
    void (*edit)(Layout&);
    LayoutBox shows; // a layout box on the page where the copy leaves ink
    friend void PrintTo(const MissedCase& c, std::ostream* os) { *os << c.name; }
};

class MissedCopies : public ::testing::TestWithParam<MissedCase> { };

QRect PixelsOf(const PagePicture& picture, const Target& target, const LayoutBox& box, const Layout& layout)
{
    // The page's pixels run from the layout origin on screen and from the margin corner in print.
    const double perUnit = target.zoom * target.dpi / 254.0;
    const int originX = target.printing ? layout.GetPaper().GetMarginLeft() : 0;
    const int originY = target.printing ? layout.GetPaper().GetMarginTop() : 0;
    const QPoint corner = target.printing ? QPoint(0, 0) : picture.page.topLeft();
    return QRect(corner
            + QPoint(static_cast<int>((box.left - originX) * perUnit),
                static_cast<int>((box.top - originY) * perUnit)),
        corner
            + QPoint(static_cast<int>((box.right - originX) * perUnit),
                static_cast<int>((box.bottom - originY) * perUnit)))
        .intersected(picture.page);
}

TEST_P(MissedCopies, AreDrawnOnScreenAndInPrintAsEveryCopyDrawsThem)
{
    const MissedCase& c = GetParam();
    const auto make = [&] {
        auto layout = ProofLayout(0);
        c.edit(*layout);
        return layout;
    };
    for (const Target& target : { kScreen, Target { "screen-zoom1", false, 1.0, 96 }, kPrint }) {
        const std::string name = std::string("missed-copy-") + c.name + "-" + target.name;
        const TwoPages pages = DrawBothWays(make, target);
        pages.bounded.image.save(QString::fromStdString(qttest::OutputPath(name + ".png").string()));
        EXPECT_TRUE(prooftest::HasInk(pages.bounded.image, PixelsOf(pages.bounded, target, c.shows, *make())))
            << name;
        ExpectSamePage(pages.bounded, pages.plain, name);
    }
}

INSTANTIATE_TEST_SUITE_P(All, MissedCopies,
    ::testing::Values(
        // Box "3" from x 70, 80 high at 8 points, its top at y 200.
        MissedCase {
            "box_three_beyond_the_repeat_count", prooftest::BoxThreeOnThePage, { 70, 200, 100, 230 } },
        // "1234" ends at x 2120; the page ends at 2100.
        MissedCase { "right_aligned_reference", prooftest::RightAlignedReference, { 2040, 200, 2100, 230 } },
        // "1234" upside down from (1520, 3000), 30 points high: up to y 2890 or so.
        MissedCase { "upside_down_reference_at_the_bottom", prooftest::UpsideDownReferenceAtTheBottom,
            { 1400, 2900, 1520, 2970 } }),
    [](const auto& info) { return std::string(info.param.name); });

// A layout just opened, whose texts have never been drawn, gives the same page as one drawn
// before with its proof elsewhere: what the page shows depends on the layout alone.
TEST(CopiesOnPage, ThePageDoesNotDependOnWhatWasDrawnBefore)
{
    const auto make = [] {
        auto layout = ProofLayout(0);
        prooftest::UpsideDownReferenceAtTheBottom(*layout);
        return layout;
    };
    for (const Target& target : { kScreen, kPrint }) {
        ProofContent proof;
        const auto fresh = make();
        const PagePicture first = DrawOnPicture(*fresh, target, proof, [&](const PaintContext& context) {
            DrawLayoutProofs(context, proof.content, *fresh->GetRootUnit());
        });
        const auto moved = make();
        LayoutUnit& port = *moved->GetRootUnit()->FindByName("Port");
        port.SetY(2800);
        DrawOnPicture(*moved, target, proof, [&](const PaintContext& context) {
            DrawLayoutProofs(context, proof.content, *moved->GetRootUnit());
        });
        port.SetY(2900);
        const PagePicture again = DrawOnPicture(*moved, target, proof, [&](const PaintContext& context) {
            DrawLayoutProofs(context, proof.content, *moved->GetRootUnit());
        });
        EXPECT_TRUE(first.image == again.image) << target.name;
        EXPECT_TRUE(prooftest::HasInk(first.image, first.page)) << target.name;
        // The measure leaves the sizes a drawing of the copy leaves, whichever drew last.
        EXPECT_EQ(fresh->GetRootUnit()->FindByName("PRefBoxes")->GetItemSize(),
            moved->GetRootUnit()->FindByName("PRefBoxes")->GetItemSize());
        EXPECT_EQ(fresh->GetRootUnit()->FindByName("Port")->GetItemSize(), port.GetItemSize());
    }
}

// Measuring draws a copy's picture as a rectangle alone: no display copy is made for it.
TEST(CopiesOnPage, MeasuringMakesNoCopyOfThePicture)
{
    ProofContent proof;
    const auto layout = ProofLayout(2);
    DrawOnPicture(*layout, kScreen, proof, [&](const PaintContext& context) {
        LayoutUnit& root = *layout->GetRootUnit();
        EXPECT_EQ(CopiesOnPage(context, proof.content, root, Proof::Portrait), std::vector<uint32_t> { 0 });
        EXPECT_EQ(
            CopiesOnPage(context, proof.content, root, Proof::CombinedGroup), std::vector<uint32_t> { 0 });
        EXPECT_EQ(proof.copies.CopiesMade(), 0u);
        DrawLayoutProofs(context, proof.content, *layout->GetRootUnit());
        EXPECT_EQ(proof.copies.CopiesMade(), 2u);
    });
}

// Packs shown on the first copy alone, far right of its picture: the first copy is measured with
// them and drawn for them alone, the others are measured without them, so that none is drawn for
// packs it leaves out.
TEST(CopiesOnPage, PacksOfTheFirstCopyAloneCountForItAlone)
{
    const auto make = [] {
        auto layout = ProofLayout(0);
        LayoutUnit& root = *layout->GetRootUnit();
        for (const char* name : { "PBarcode", "PRefBoxes" })
            root.FindByName(name)->SetVisible(false);
        LayoutUnit& packs = *root.FindByName("PPacks");
        packs.SetSingleOnly(true);
        packs.SetX(2600);
        LayoutUnit& port = *root.FindByName("Port");
        port.SetRepeatCount(4);
        port.SetStep({ 1000, 0 });
        port.SetX(-2650); // pictures from x -2620, -1620, -620 (reaching x 10) and 380
        return layout;
    };
    ProofContent proof;
    const auto layout = make();
    DrawOnPicture(*layout, kScreen, proof, [&](const PaintContext& context) {
        EXPECT_EQ(CopiesOnPage(context, proof.content, *layout->GetRootUnit(), Proof::Portrait),
            (std::vector<uint32_t> { 0, 2, 3 }));
    });
    for (const Target& target : { kScreen, kPrint }) {
        const TwoPages pages = DrawBothWays(make, target);
        ExpectSamePage(pages.bounded, pages.plain, std::string("first-copy-packs-") + target.name);
    }
}

// A copy whose picture reaches onto the page by a pixel while the measured copy lies elsewhere:
// the converter truncates each point and the device rounds it, so two copies' edges do not lie
// exactly a step apart. The second copy's picture is swept across the page's left and top edges a
// layout unit at a time, with the first copy at many places, at a zoom where a pixel is some 22
// units: the second copy is drawn whenever its picture's pixels reach the page's, and not when
// they stay more than a few pixels off.
TEST(CopiesOnPage, ACopyReachingOntoThePageByAPixelIsDrawn)
{
    const auto pagePixels = [](const gdi::DeviceContext& dc, const LayoutConverter& converter) {
        win::POINT corners[2] = { { 0, 0 }, { 2100, 2970 } };
        for (win::POINT& corner : corners)
            converter.ToDevice(corner);
        dc.LPtoDP(corners, 2);
        return QRect(QPoint(corners[0].x, corners[0].y), QPoint(corners[1].x, corners[1].y));
    };
    painttest::FakePictures pictures;
    pictures.files[painttest::kPortraitPath] = painttest::MakePicture(30, 20);
    DisplayCopyCache copies;
    PageContent content;
    content.portraitSamplePath = painttest::kPortraitPath;
    content.reference = kSampleReference;
    LayoutConverter converter;
    converter.SetScale(0.12);
    converter.SetOffsetX(101);
    converter.SetOffsetY(-143);
    int reaching = 0;
    for (const bool down : { false, true })
        for (int32_t first = 700; first < 760; ++first)
            for (int32_t reach = -60; reach <= 60; ++reach) {
                Layout layout;
                LayoutUnit& root = *layout.GetRootUnit();
                for (const char* name : { "PBarcode", "PRefBoxes", "PPacks" })
                    root.FindByName(name)->SetVisible(false);
                LayoutUnit& port = *root.FindByName("Port");
                port.SetRepeatCount(2);
                // The second copy's picture ends `reach` units inside the page.
                const int32_t step = -(first + (down ? 30 + 780 : 30 + 630)) + reach;
                port.SetPosition(down ? win::POINT { 700, first } : win::POINT { first, 900 });
                port.SetStep(down ? win::POINT { 0, step } : win::POINT { step, 0 });
                gdi::RecordingDeviceContext dc({ 1000, 1000, 96, 96 }, false);
                dc.SetMapMode(gdi::MM_LOMETRIC);
                const PaintContext context { converter, dc, layout, pictures, copies, content.reference };
                const std::vector<uint32_t> drawn = CopiesOnPage(context, content, root, Proof::Portrait);
                DrawProofCopies(context, content, root, Proof::Portrait, { 1 });
                const gdi::DibCall picture = dc.All<gdi::RecordedDib>().at(0).call;
                const QRect pixels
                    = QRect(picture.deviceX, picture.deviceY, picture.deviceWidth, picture.deviceHeight)
                          .normalized();
                const QRect page = pagePixels(dc, converter);
                const bool second = std::count(drawn.begin(), drawn.end(), 1u) == 1;
                const std::string where = std::string(down ? "down " : "across ") + std::to_string(first)
                    + ", reach " + std::to_string(reach);
                if (pixels.intersects(page)) {
                    ++reaching;
                    EXPECT_TRUE(second) << where;
                }
                if (!pixels.adjusted(-8, -8, 8, 8).intersects(page)) {
                    EXPECT_FALSE(second) << where;
                }
            }
    EXPECT_GT(reaching, 0);
}

// --- the table: small repeat counts on layouts with every unit kind, each turn of the proof,
// each alignment of the texts and steps of each sign, the copies running across the page from
// beyond one edge to beyond the other.

struct TableCase {
    int32_t type; // proof type
    int turns; // quarter turns of the proof unit
    int direction; // the copies run along +x, -x, +y or -y
    bool mirrored; // the proof's units at the negated offsets from their parents
    friend void PrintTo(const TableCase& c, std::ostream* os)
    {
        *os << "type " << c.type << " turns " << c.turns << " direction " << c.direction
            << (c.mirrored ? " mirrored" : "");
    }
};

std::vector<TableCase> TableCases()
{
    std::vector<TableCase> cases;
    for (int32_t type = 0; type < 3; ++type)
        for (int turns = 0; turns < 4; ++turns)
            for (int direction = 0; direction < 4; ++direction)
                for (const bool mirrored : { false, true })
                    cases.push_back({ type, turns, direction, mirrored });
    return cases;
}

constexpr uint32_t kTableCopies = 6;
constexpr int32_t kTableStep = 1300;

void Mirror(LayoutUnit& unit)
{
    for (const auto& child : unit.GetChildren()) {
        child->SetPosition({ -child->GetX(), -child->GetY() });
        Mirror(*child);
    }
}

std::unique_ptr<Layout> TableLayout(const TableCase& c)
{
    auto layout = ProofLayout(c.type);
    LayoutUnit& root = *layout->GetRootUnit();
    // The overprint with a diagonal 8 mm wide, whatever the zoom, on half the layouts.
    layout->SetOverprintCopyright(c.mirrored);
    layout->SetOverprintColour("C02020");
    layout->SetOverprintDiagonal(true);
    layout->SetOverprintDiagWidth(80);
    const int32_t alignment = (c.turns + c.direction) % 3;
    for (const char* name : { "PRefBoxes", "GRefBoxes", "PDescription", "PPrice", "GDescription", "GPrice",
             "CGDescription", "CGPrice" })
        if (LayoutUnit* unit = root.FindByName(name))
            unit->SetAlignment(alignment);
    for (const char* name : { "PRefBoxes", "GRefBoxes" })
        if (LayoutUnit* unit = root.FindByName(name)) {
            unit->SetRepeatCount(1);
            unit->SetQuarterTurns(c.direction);
        }
    for (const char* name : { "PPacks", "GPacks", "CGPacks" })
        if (LayoutUnit* unit = root.FindByName(name))
            unit->SetSingleOnly(c.turns % 2 == 1);
    const win::POINT along[] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };
    const win::POINT direction = along[c.direction];
    int32_t across = 0;
    for (const auto& [proof, name] : prooftest::ProofsOf(c.type)) {
        LayoutUnit& unit = *root.FindByName(name);
        unit.SetQuarterTurns(c.turns);
        unit.SetRepeatCount(kTableCopies);
        // The step in the unit's own turned frame, so that on the page it points the run's way.
        unit.SetStep(TurnVector({ direction.x * kTableStep, direction.y * kTableStep }, 4 - c.turns));
        // The first copy 2600 beyond the edge the run enters by, and a little further by a distance
        // that differs from case to case, so that the page's edges cut the copies at many places;
        // across, in the page's middle.
        const int32_t further
            = ((c.type * 16 + c.turns * 4 + c.direction) * 211 + (c.mirrored ? 650 : 0)) % kTableStep;
        const int32_t startX = direction.x > 0 ? -2600 - further
            : direction.x < 0                  ? 2100 + 2600 + further
                                               : 700 + across;
        const int32_t startY = direction.y > 0 ? -2600 - further
            : direction.y < 0                  ? 2970 + 2600 + further
                                               : 900 + across;
        unit.SetPosition({ startX, startY });
        across += 1100;
        if (c.mirrored)
            Mirror(unit);
    }
    return layout;
}

class CopyTable : public ::testing::TestWithParam<TableCase> { };

TEST_P(CopyTable, PageOfTheCopiesOnItEqualsThePageOfEveryCopy)
{
    const TableCase& c = GetParam();
    std::ostringstream name;
    name << "copy-table-type" << c.type << "-turns" << c.turns << "-direction" << c.direction
         << (c.mirrored ? "-mirrored" : "");
    for (const Target& target : { c.turns % 2 == 0 ? kScreen : kSmallScreen, kPrint }) {
        const TwoPages pages = DrawBothWays([&] { return TableLayout(c); }, target);
        ExpectSamePage(pages.bounded, pages.plain, name.str() + "-" + target.name);
        EXPECT_TRUE(prooftest::HasInk(pages.bounded.image, pages.bounded.page)) << target.name;
    }
    // The shortcut is taken: some copies lie off the page and are not drawn.
    ProofContent proof;
    const auto layout = TableLayout(c);
    DrawOnPicture(*layout, kScreen, proof, [&](const PaintContext& context) {
        for (const auto& [kind, unitName] : prooftest::ProofsOf(c.type))
            EXPECT_LT(CopiesOnPage(context, proof.content, *layout->GetRootUnit(), kind).size(), kTableCopies)
                << unitName;
    });
}

INSTANTIATE_TEST_SUITE_P(All, CopyTable, ::testing::ValuesIn(TableCases()), [](const auto& info) {
    const TableCase& c = info.param;
    return "type" + std::to_string(c.type) + "_turns" + std::to_string(c.turns) + "_direction"
        + std::to_string(c.direction) + (c.mirrored ? "_mirrored" : "");
});

} // namespace
