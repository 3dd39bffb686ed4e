// Which way turned text runs on the picture. Text of the compatible graphics mode (every Windows
// metafile's, most enhanced metafiles') keeps its glyphs upright on the picture, so where the page
// is mirrored (one axis flipped, by the mapping or the world transform) its escapement turns the
// other way; text of the advanced mode keeps its escapement as written. "ABCDE" 20 pixels high
// starts at the centre of a 200 x 200 picture, top left on its reference point: running up, it lies
// above the centre; running down, below it.
#include "metafile/DecodeForTest.h"
#include "metafile/EmfBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

using emfbuilder::EmfBuilder;
using emfbuilder::FloatBits;
using wmfwriter::Bytes;
using wmfwriter::Writer;

// Enhanced metafile records.
constexpr uint32_t kSetWindowExtEx = 9;
constexpr uint32_t kSetWindowOrgEx = 10;
constexpr uint32_t kSetViewportExtEx = 11;
constexpr uint32_t kSetViewportOrgEx = 12;
constexpr uint32_t kSetMapMode = 17;
constexpr uint32_t kSetTextAlign = 22;
constexpr uint32_t kMoveToEx = 27;
constexpr uint32_t kSetWorldTransform = 35;
constexpr uint32_t kSelectObject = 37;
constexpr uint32_t kExtCreateFontIndirectW = 82;
constexpr uint32_t kExtTextOutW = 84;
constexpr uint32_t kSmallTextOut = 108;

// Windows metafile functions.
constexpr int kCreateFontIndirect = 0x02FB;

constexpr int kAnisotropic = 8;
constexpr uint32_t kCompatible = 1;
constexpr uint32_t kAdvanced = 2;
constexpr uint32_t kUpdatePosition = 1;
constexpr int kSize = 200;

uint32_t U(int v)
{
    return static_cast<uint32_t>(v);
}

// Ten logical units a pixel, the axes pointing as the signs say, logical (0, 0) at the centre; a
// font 20 pixels high whose escapement and orientation are the angle (tenths of a degree).
EmfBuilder EmfPage(int xSign, int ySign, int angle)
{
    EmfBuilder b(kSize);
    b.Record(kSetMapMode, { kAnisotropic });
    b.Record(kSetWindowExtEx, { U(xSign * 2000), U(ySign * 2000) });
    b.Record(kSetViewportExtEx, { kSize, kSize });
    b.Record(kSetViewportOrgEx, { kSize / 2, kSize / 2 });
    b.Record(kExtCreateFontIndirectW, { 1, U(-200), 0, U(angle), U(angle), 400, 0, 0 },
        emfbuilder::FaceName(u"Arial"));
    b.Record(kSelectObject, { 1 });
    return b;
}

// The text at its reference point (logical units).
void ExtTextOutW(EmfBuilder& b, const std::u16string& text, uint32_t graphicsMode = kCompatible,
    std::array<int, 2> at = {})
{
    Bytes tail = emfbuilder::Utf16(text);
    while (tail.size() % 4)
        tail.push_back(0);
    b.Record(kExtTextOutW,
        { 0, 0, 0, 0, graphicsMode, 0, 0, U(at[0]), U(at[1]), U(int(text.size())), 76, 0, 0, 0, 0, 0, 0 },
        tail);
}

// The small text record at (0, 0), one byte a character, without a rectangle.
void SmallTextOut(EmfBuilder& b, const std::string& text, uint32_t graphicsMode)
{
    constexpr uint32_t kNoRectangle = 0x100;
    constexpr uint32_t kSmallChars = 0x200;
    Bytes record;
    for (const uint32_t v : { 0u, 0u, U(int(text.size())), kNoRectangle | kSmallChars, graphicsMode, 0u, 0u })
        Writer::Put32(record, v);
    record.insert(record.end(), text.begin(), text.end());
    while (record.size() % 4)
        record.push_back(0);
    b.Record(kSmallTextOut, {}, record);
}

Bytes EmfText(int xSign, int ySign, int angle, uint32_t graphicsMode = kCompatible)
{
    EmfBuilder b = EmfPage(xSign, ySign, angle);
    ExtTextOutW(b, u"ABCDE", graphicsMode);
    return b.File();
}

// The same page as a placeable Windows metafile: its window put where the enhanced page has it.
Bytes WmfText(int ySign, int angle)
{
    Writer w(4);
    w.Record(wmfwriter::kSetWindowOrg, { -ySign * 1000, -1000 });
    w.Record(wmfwriter::kSetWindowExt, { ySign * 2000, 2000 });
    w.Record(kCreateFontIndirect, { -200, 0, angle, angle, 400, 0, 0, 0, 0 });
    w.Record(wmfwriter::kSelectObject, { 0 });
    w.Text(0, 0, "ABCDE");
    return w.File(0, 0, kSize, kSize, 96);
}

enum class Runs { Up, Down };

struct DirectionCase {
    const char* name;
    std::function<Bytes()> file;
    Runs runs;
};

// Whether any pixel between the rows (bottom excluded) is not white.
bool InkBetween(const PLAnyBmp& bmp, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < bmp.GetWidth(); ++x)
            if (bmp.GetPixel32(x, y) != PLPixel32(255, 255, 255, 255))
                return true;
    return false;
}

TEST(MetafileTextDirection, CompatibleTextTurnsWithAMirroredPage)
{
    const DirectionCase cases[] = {
        // A chart's vertical axis title on a page whose y axis points up.
        { "emf-y-up-2700", [] { return EmfText(1, -1, 2700); }, Runs::Up },
        { "wmf-y-up-2700", [] { return WmfText(-1, 2700); }, Runs::Up },
        { "emf-upright-900", [] { return EmfText(1, 1, 900); }, Runs::Up },
        { "wmf-upright-900", [] { return WmfText(1, 900); }, Runs::Up },
        { "emf-y-up-900", [] { return EmfText(1, -1, 900); }, Runs::Down },
        // Two flips make no mirror; one flip of x does.
        { "emf-both-flipped-900", [] { return EmfText(-1, -1, 900); }, Runs::Up },
        { "emf-x-flipped-900", [] { return EmfText(-1, 1, 900); }, Runs::Down },
        // Logical (0, 0) millions of pixels away from the picture: the page mirrors all the same.
        { "emf-y-up-2700-far-from-the-origin",
            [] {
                constexpr int kFar = 5'000'000;
                EmfBuilder b = EmfPage(1, -1, 2700);
                b.Record(kSetWindowExtEx, { 1, U(-1) });
                b.Record(kSetViewportExtEx, { 1, 1 });
                b.Record(kSetWindowOrgEx, { kFar, kFar });
                b.Record(kExtCreateFontIndirectW, { 2, U(-20), 0, 2700, 2700, 400, 0, 0 },
                    emfbuilder::FaceName(u"Arial"));
                b.Record(kSelectObject, { 2 });
                ExtTextOutW(b, u"ABCDE", kCompatible, { kFar, kFar });
                return b.File();
            },
            Runs::Up },
        // The world transform's flip counts as the mapping's does.
        { "emf-world-flips-y-2700",
            [] {
                EmfBuilder b = EmfPage(1, 1, 2700);
                b.Record(kSetWorldTransform,
                    { FloatBits(1), FloatBits(0), FloatBits(0), FloatBits(-1), FloatBits(0), FloatBits(0) });
                ExtTextOutW(b, u"ABCDE");
                return b.File();
            },
            Runs::Up },
        // Advanced text keeps its escapement as written.
        { "emf-y-up-advanced-2700", [] { return EmfText(1, -1, 2700, kAdvanced); }, Runs::Down },
        { "emf-small-text-y-up-2700",
            [] {
                EmfBuilder b = EmfPage(1, -1, 2700);
                SmallTextOut(b, "ABCDE", kCompatible);
                return b.File();
            },
            Runs::Up },
        { "emf-small-text-y-up-advanced-2700",
            [] {
                EmfBuilder b = EmfPage(1, -1, 2700);
                SmallTextOut(b, "ABCDE", kAdvanced);
                return b.File();
            },
            Runs::Down },
        // The current position moves on along the text: the second part goes on up the picture.
        { "emf-y-up-2700-from-the-current-position",
            [] {
                EmfBuilder b = EmfPage(1, -1, 2700);
                b.Record(kSetTextAlign, { kUpdatePosition });
                b.Record(kMoveToEx, { 0, 0 });
                ExtTextOutW(b, u"ABC");
                ExtTextOutW(b, u"DE");
                return b.File();
            },
            Runs::Up },
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bmp = decodefortest::Decode(c.file(), c.name);
        ASSERT_EQ(bmp->GetSize(), PLCoord(kSize, kSize));
        decodefortest::ToImage(*bmp).save(
            QString::fromStdString((decodefortest::TestFolder() / (std::string(c.name) + ".png")).string()));
        const bool above = InkBetween(*bmp, 0, kSize / 2 - 3);
        const bool below = InkBetween(*bmp, kSize / 2 + 3, kSize);
        EXPECT_EQ(above, c.runs == Runs::Up);
        EXPECT_EQ(below, c.runs == Runs::Down);
    }
}

} // namespace
