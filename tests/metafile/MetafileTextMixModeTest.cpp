// Text outside the mix mode: the mix mode combines pens and the interiors of filled shapes with the
// picture, while the glyphs are drawn in the text colour and ExtTextOut's opaque rectangle in the
// background colour as they are, inside the clip; a shape drawn after the text takes the mix mode
// again. Black "HHHH" 40 pixels high from (10, 10) on a red rectangle from (5, 5) to (95, 55): the
// first H's left stem crosses (15, 30); a green shape from (10, 65) to (90, 95) follows.
#include "metafile/FixtureTable.h"

namespace {

using namespace fixturetable;

// Enhanced metafile records.
constexpr uint32_t kSetRop2 = 20;
constexpr uint32_t kSetBkColor = 25;
constexpr uint32_t kExcludeClipRect = 29;
constexpr uint32_t kSelectObject = 37;
constexpr uint32_t kCreateBrushIndirect = 39;
constexpr uint32_t kRectangle = 43;
constexpr uint32_t kExtCreateFontIndirectW = 82;
constexpr uint32_t kExtTextOutW = 84;

// Windows metafile functions.
constexpr int kSetBkColorWmf = 0x0201;
constexpr int kSetRop2Wmf = 0x0104;
constexpr int kCreateFontIndirect = 0x02FB;
constexpr int kExtTextOut = 0x0A32;

constexpr uint32_t kNullPen = 0x80000008;
constexpr uint32_t kOpaque = 0x2;
constexpr int kNop = 11;
constexpr int kNotMergePen = 2;

// The text and the shape after it under the mix mode.
Bytes EmfTextUnder(int rop2, bool excludeBand)
{
    return Enhanced([&](EmfBuilder& b) {
        b.Record(kExtCreateFontIndirectW, { 1, uint32_t(-40), 0, 0, 0, 400, 0, 0 },
            emfbuilder::FaceName(u"Arial"));
        b.Record(kSelectObject, { 1 });
        b.Record(kCreateBrushIndirect, { 2, 0, 0x00FF00, 0 });
        b.Record(kSelectObject, { 2 });
        b.Record(kSelectObject, { kNullPen });
        b.Record(kSetBkColor, { 0x0000FF });
        if (excludeBand)
            b.Record(kExcludeClipRect, { 0, 50, 100, 60 });
        b.Record(kSetRop2, { uint32_t(rop2) });
        b.Record(kExtTextOutW, { 0, 0, 0, 0, 1, 0, 0, 10, 10, 4, 76, kOpaque, 5, 5, 95, 55, 0 },
            emfbuilder::Utf16(u"HHHH"));
        b.Record(kRectangle, { 10, 65, 90, 95 });
    });
}

Bytes WmfTextUnder(int rop2)
{
    return Placeable([&](Writer& w) {
        w.Record(kCreateFontIndirect, { -40, 0, 0, 0, 400, 0, 0, 0, 0 });
        w.Record(wmfwriter::kSelectObject, { 0 });
        w.Brush(0, 0, 255, 0);
        w.Record(wmfwriter::kSelectObject, { 1 });
        w.Pen(5, 0, 0, 0, 0); // no pen
        w.Record(wmfwriter::kSelectObject, { 2 });
        w.Colour(kSetBkColorWmf, 255, 0, 0);
        w.Record(kSetRop2Wmf, { rop2 });
        w.RecordOf(kExtTextOut, { 10, 10, 4, int(kOpaque), 5, 5, 95, 55 }, { 'H', 'H', 'H', 'H' });
        w.Record(wmfwriter::kRectangle, { 95, 90, 65, 10 });
    });
}

// The rectangle red round the glyphs, a glyph's stem black.
const std::vector<Spot> kTextSpots { { 7, 7, kRed }, { 50, 7, kRed }, { 92, 52, kRed }, { 15, 30, kBlack } };

std::vector<Spot> With(std::vector<Spot> spots, std::initializer_list<Spot> more)
{
    spots.insert(spots.end(), more);
    return spots;
}

TEST(MetafileTextMixMode, TextIsDrawnAsItIsAndShapesAfterItTakeTheMixMode)
{
    const std::vector<Fixture> fixtures {
        // No operation: the text shows all the same, the shape not at all.
        { "emf-text-under-nop", [] { return EmfTextUnder(kNop, false); },
            With(kTextSpots, { { 50, 80, kWhite } }) },
        // Not (pen or picture): the shape on white turns black whatever its colour; the text is
        // neither inverted nor turned magenta.
        { "emf-text-under-notmergepen", [] { return EmfTextUnder(kNotMergePen, false); },
            With(kTextSpots, { { 50, 80, kBlack } }) },
        { "wmf-text-under-notmergepen", [] { return WmfTextUnder(kNotMergePen); },
            With(kTextSpots, { { 50, 80, kBlack } }) },
        // The clip holds for the text as before: the band it leaves out stays white.
        { "emf-text-under-notmergepen-clipped", [] { return EmfTextUnder(kNotMergePen, true); },
            { { 7, 7, kRed }, { 15, 30, kBlack }, { 50, 52, kWhite }, { 50, 80, kBlack } } },
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        CheckFixture(f);
    }
}

} // namespace
