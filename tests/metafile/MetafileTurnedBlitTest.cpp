// Blits under a world transform that turns or shears: the destination rectangle is in logical units
// and passes through the transform, so the picture fills the turned parallelogram. A 30-degree
// rotation moved by (100, 40) takes logical (0, 0) to (100, 60) onto the parallelogram with corners
// (100, 40), (186.6, 90), (156.6, 142) and (70, 92); (170, 90) and (80, 90) lie inside it,
// (105, 120) inside its upright box but outside it.
#include "metafile/DecodeForTest.h"
#include "metafile/EmfRecordWriters.h"
#include "metafile/FixtureTable.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using namespace emfrecords;
using fixturetable::kBlack;
using fixturetable::kRed;
using fixturetable::kWhite;
using fixturetable::Near;
using fixturetable::Show;
using fixturetable::Spot;

const PLPixel32 kYellow(255, 255, 0, 255);

constexpr uint32_t kRed24 = 0xFF0000; // a DIB's colour
constexpr uint32_t kBlueBrush = 0xFF0000; // a brush's colour (0x00BBGGRR)
constexpr uint32_t kMergeCopy = 0x00C000CA; // brush and source
constexpr uint32_t kNotBrushAndPicture = 0x005F00E9; // not (brush and picture)
constexpr uint32_t kLeftMultiply = 2;

// The rotation by 30 degrees moved by (100, 40).
std::array<float, 6> Turned()
{
    const float c = std::cos(std::numbers::pi_v<float> / 6);
    const float s = std::sin(std::numbers::pi_v<float> / 6);
    return { c, s, -s, c, 100, 40 };
}

struct Case {
    const char* name;
    std::function<void(EmfBuilder&)> records;
    std::vector<Spot> spots;
};

std::vector<Spot> Inside(const PLPixel32& colour)
{
    return { { 170, 90, colour }, { 80, 90, colour }, { 105, 120, kWhite } };
}

TEST(MetafileTurnedBlits, FillTheTurnedDestination)
{
    const Bytes red = SolidDib(2, 2, kRed24);
    const std::array<int, 4> to { 0, 0, 100, 60 };
    const std::vector<Case> cases {
        { "stretchdibits", [&](EmfBuilder& b) { StretchDiBits(b, red, to); }, Inside(kRed) },
        { "stretchdibits-after-modify",
            [&](EmfBuilder& b) {
                ModifyWorldTransform(b, Turned(), kLeftMultiply);
                StretchDiBits(b, red, to);
            },
            Inside(kRed) },
        { "stretchblt", [&](EmfBuilder& b) { Blit(b, emr::StretchBlt, red, to, kSourceCopy); },
            Inside(kRed) },
        { "bitblt", [&](EmfBuilder& b) { Blit(b, emr::BitBlt, SolidDib(100, 60, kRed24), to, kSourceCopy); },
            Inside(kRed) },
        { "alphablend", [&](EmfBuilder& b) { Blit(b, emr::AlphaBlend, red, to, 0x00FF0000); }, Inside(kRed) },
        // Worked out pixel by pixel: a blue brush and a red source make black.
        { "mergecopy",
            [&](EmfBuilder& b) {
                SolidBrush(b, 1, kBlueBrush);
                Blit(b, emr::StretchBlt, red, to, kMergeCopy);
            },
            Inside(kBlack) },
        // Without a source: not (blue and white) is yellow.
        { "pattern-operation",
            [&](EmfBuilder& b) {
                SolidBrush(b, 1, kBlueBrush);
                PatBlt(b, to, kNotBrushAndPicture);
            },
            Inside(kYellow) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmfBuilder b(200);
        // The modifying case multiplies onto the identity; the others set the transform.
        if (std::string(c.name).find("modify") == std::string::npos)
            SetWorldTransform(b, Turned());
        c.records(b);
        const auto bmp = decodefortest::Decode(b.File(), std::string(c.name) + ".emf");
        decodefortest::ToImage(*bmp).save(
            QString::fromStdString((decodefortest::TestFolder() / (std::string(c.name) + ".png")).string()));
        for (const Spot& s : c.spots)
            EXPECT_TRUE(Near(bmp->GetPixel32(s.x, s.y), s.colour, s.tolerance))
                << s.x << "," << s.y << " is " << Show(bmp->GetPixel32(s.x, s.y)) << ", not "
                << Show(s.colour);
    }
}

// A shear keeps the picture's rows level and slants its columns: x + y / 2.
TEST(MetafileTurnedBlits, FillTheShearedDestination)
{
    EmfBuilder b(200);
    SetWorldTransform(b, { 1, 0, 0.5F, 1, 20, 20 });
    StretchDiBits(b, SolidDib(2, 2, kRed24), { 0, 0, 100, 100 });
    // Corners (20, 20), (120, 20), (70, 120), (170, 120).
    const auto bmp = decodefortest::Decode(b.File(), "shear.emf");
    for (const Spot& s : std::vector<Spot> { { 25, 25, kRed }, { 160, 115, kRed }, { 30, 110, kWhite },
             { 115, 30, kRed }, { 140, 40, kWhite } })
        EXPECT_TRUE(Near(bmp->GetPixel32(s.x, s.y), s.colour, s.tolerance))
            << s.x << "," << s.y << " is " << Show(bmp->GetPixel32(s.x, s.y)) << ", not " << Show(s.colour);
}

} // namespace
