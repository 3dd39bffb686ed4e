// The work a metafile may cause is bounded by its cost: every drawing is charged the pixels of its
// bounding box inside the picture and the clip, and drawing past kPixelWorkPerPixel times the
// picture's size is skipped. Real files need a small part of that; small hostile files that repeat
// a drawing over the whole picture stop at it.
#include "imaging/metafile/MetafilePlayer.h"
#include "imaging/metafile/RecordingMetafileCanvas.h"
#include "metafile/EmfRecordWriters.h"
#include "metafile/FixtureTable.h"
#include "metafile/LibEmfPictures.h"
#include "metafile/RealisticMetafiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

using namespace emfrecords;
using fixturetable::Enhanced;

// Windows metafile functions.
constexpr int kSetRop2Wmf = 0x0104;
constexpr int kPatBltWmf = 0x061D;
constexpr int kDibStretchBlt = 0x0B41;

constexpr uint32_t kXorPen = 7;
constexpr uint32_t kNotBrushAndPicture = 0x005F00E9;
constexpr uint32_t kBrushThroughSource = 0x00E20746;

// A placeable Windows metafile of 100 x 100 units, one unit a pixel at 100 x 100.
Bytes Placeable(const std::function<void(Writer&)>& records)
{
    Writer w(8);
    w.Record(wmfwriter::kSetWindowOrg, { 0, 0 });
    w.Record(wmfwriter::kSetWindowExt, { 100, 100 });
    records(w);
    return w.File(0, 0, 100, 100, 96);
}

struct Played {
    int64_t work = 0;
    std::vector<std::string> calls;
};

Played Play(const Bytes& file, int width, int height)
{
    const metafile::Metafile m = metafile::Parse(file.data(), file.size());
    metafile::RecordingMetafileCanvas canvas;
    metafile::MetafilePlayer player(m, canvas, width, height);
    player.Play();
    return { player.PixelWork(), canvas.calls };
}

// The work in passes over the picture.
double Passes(const Played& played, int width, int height)
{
    return double(played.work) / (double(width) * height);
}

// Real files draw everything they hold, and need well under the budget: the largest, a page of
// eight layers over the whole picture, about 8.1 passes over its picture (the chart 2.5, the
// diagram 2.2 with its 136 turned blits, libEMF's shapes 1.1; the fixtures of these tests at most
// 4.2).
TEST(MetafileWorkBudget, RealFilesNeedAFractionOfIt)
{
    struct Case {
        const char* name;
        Bytes file;
        int width;
        int height;
    };
    const Case cases[] {
        { "chart", realistic::ChartExport(), 600, 600 },
        { "diagram", realistic::BlitDiagram(), 1000, 1000 },
        { "full-picture layers", realistic::FullPicturePage(), 800, 800 },
        { "libEMF shapes", libemf::ShapesPicture(), 400, 200 },
    };
    for (const Case& c : cases) {
        // Drawn for a person to look at.
        const auto bmp = decodefortest::Decode(c.file, std::string(c.name) + ".emf");
        decodefortest::ToImage(*bmp).save(
            QString::fromStdString((decodefortest::TestFolder() / (std::string(c.name) + ".png")).string()));
        const double passes = Passes(Play(c.file, c.width, c.height), c.width, c.height);
        RecordProperty(c.name, std::to_string(passes));
        EXPECT_LT(passes * 1.5, double(metafile::kPixelWorkPerPixel)) << c.name;
        EXPECT_GT(passes, 0.5) << c.name;
    }
}

// A file repeating a drawing over the whole picture three times as often as the budget allows draws
// it as often as it allows, whatever the drawing: fills, fills under a mix mode, blits without and
// with a source under operations worked out pixel by pixel, pictures stretched from one pixel,
// gradients, text over a filled rectangle and lines as wide as the picture, in both kinds of file.
TEST(MetafileWorkBudget, RepeatedWholePictureDrawingStopsAtIt)
{
    const int repeats = 3 * int(metafile::kPixelWorkPerPixel);
    const std::array<int, 4> page { 0, 0, 100, 100 };
    const Bytes pixel = SolidDib(1, 1, 0xFF0000);
    struct Case {
        const char* name;
        Bytes file;
        const char* call; // what each drawing hands the canvas
    };
    const auto emf = [&](const std::function<void(EmfBuilder&)>& once,
                         const std::function<void(EmfBuilder&)>& first = {}) {
        return Enhanced([&](EmfBuilder& b) {
            if (first)
                first(b);
            for (int i = 0; i < repeats; ++i)
                once(b);
        });
    };
    const auto wmf
        = [&](const std::function<void(Writer&)>& once, const std::function<void(Writer&)>& first = {}) {
              return Placeable([&](Writer& w) {
                  if (first)
                      first(w);
                  for (int i = 0; i < repeats; ++i)
                      once(w);
              });
          };
    const auto brush = [](EmfBuilder& b) { SolidBrush(b, 1, 0xFF0000); };
    const std::vector<Case> cases {
        { "emf rectangles", emf([](EmfBuilder& b) {
             b.Record(emr::Rectangle, { 0, 0, 100, 100 });
         }),
            "shape" },
        { "emf rectangles under a mix mode",
            emf(
                [](EmfBuilder& b) {
                    b.Record(emr::Rectangle, { 0, 0, 100, 100 });
                },
                [](EmfBuilder& b) { b.Record(emr::SetRop2, { kXorPen }); }),
            "shape" },
        { "wmf rectangles", wmf([](Writer& w) {
             w.Record(wmfwriter::kRectangle, { 100, 100, 0, 0 });
         }),
            "shape" },
        { "wmf rectangles under a mix mode",
            wmf(
                [](Writer& w) {
                    w.Record(wmfwriter::kRectangle, { 100, 100, 0, 0 });
                },
                [](Writer& w) { w.Record(kSetRop2Wmf, { int(kXorPen) }); }),
            "shape" },
        { "emf blits without a source",
            emf([&](EmfBuilder& b) { PatBlt(b, page, kNotBrushAndPicture); }, brush), "blit" },
        { "wmf pattern blits",
            wmf(
                [](Writer& w) {
                    w.Record(kPatBltWmf, { 0x00E9, 0x005F, 100, 100, 0, 0 });
                },
                [](Writer& w) {
                    w.Brush(0, 0, 0, 255);
                    w.Record(wmfwriter::kSelectObject, { 0 });
                }),
            "blit" },
        { "emf blits with a source",
            emf([&](EmfBuilder& b) { Blit(b, emr::StretchBlt, pixel, page, kBrushThroughSource); }, brush),
            "blit" },
        { "wmf blits with a source", wmf([&](Writer& w) {
             w.RecordOf(kDibStretchBlt, { 0x0746, 0x00E2, 1, 1, 0, 0, 100, 100, 0, 0 }, pixel);
         }),
            "blit" },
        { "1 x 1 stretched", emf([&](EmfBuilder& b) { StretchDiBits(b, pixel, page); }), "picture" },
        { "1 x 1 blended", emf([&](EmfBuilder& b) { Blit(b, emr::AlphaBlend, pixel, page, 0x00800000); }),
            "picture" },
        { "gradient rectangles", emf([](EmfBuilder& b) {
             GradientRectangles(b, { { { 0, 0, 100, 100 }, 0xFF0000, 0x0000FF } }, true);
         }),
            "picture" },
        { "gradient rectangles in one record", Enhanced([&](EmfBuilder& b) {
             GradientRectangles(b,
                 std::vector<GradientRectangle>(size_t(repeats), { { 0, 0, 100, 100 }, 0xFF0000, 0x0000FF }),
                 false);
         }),
            "picture" },
        { "text over a filled rectangle", emf([&](EmfBuilder& b) { Text(b, 10, 10, "A", &page); }), "text" },
        { "lines as wide as the picture",
            emf(
                [](EmfBuilder& b) {
                    b.Record(emr::MoveToEx, { 0, 50 });
                    b.Record(emr::LineTo, { 100, 50 });
                },
                [](EmfBuilder& b) { SolidPen(b, 1, 16384, 0); }),
            "shape" },
    };
    for (const Case& c : cases) {
        constexpr int kSide = 50;
        const Played played = Play(c.file, kSide, kSide);
        const auto drawn = std::count_if(played.calls.begin(), played.calls.end(),
            [&](const std::string& call) { return call.rfind(c.call, 0) == 0; });
        EXPECT_GE(drawn, 1) << c.name;
        EXPECT_LE(drawn, metafile::kPixelWorkPerPixel) << c.name;
        EXPECT_LE(played.work, metafile::kPixelWorkPerPixel * kSide * kSide) << c.name;
    }
}

} // namespace

// Pictures that Qt draws several times slower than a fill are charged that many passes: a smooth
// stretch of more than 128 times, a smooth picture turned by the world transform, and a plain
// picture turned and stretched more than 512 times; others are charged their pixels once.
TEST(MetafileWorkBudget, PicturesTheCanvasDrawsSlowlyAreChargedTheirCost)
{
    constexpr int kSide = 400; // the page's 100 units
    constexpr uint32_t kHalftone = 4;
    const int repeats = 3 * int(metafile::kPixelWorkPerPixel);
    // Turned by 30 degrees about the page's centre, a square of 300 units covers the whole page.
    const float c = std::cos(std::numbers::pi_v<float> / 6);
    const float s = std::sin(std::numbers::pi_v<float> / 6);
    const std::array<float, 6> turned { c, s, -s, c, 50 - 50 * c + 50 * s, 50 - 50 * s - 50 * c };
    struct Case {
        const char* name;
        int source; // the picture's side
        bool smooth;
        bool turn;
        int64_t weight;
    };
    const Case cases[] {
        { "smooth, 400 times", 1, true, false, 8 },
        { "smooth, 100 times", 4, true, false, 1 },
        { "smooth and turned", 16, true, true, 6 },
        { "plain, turned 1,600 times", 1, false, true, 4 },
        { "plain, turned 400 times", 4, false, true, 1 },
        { "plain, 400 times", 1, false, false, 1 },
    };
    for (const Case& t : cases) {
        const Bytes dib = SolidDib(t.source, t.source, 0xFF0000);
        const std::array<int, 4> to
            = t.turn ? std::array<int, 4> { -100, -100, 300, 300 } : std::array<int, 4> { 0, 0, 100, 100 };
        const Bytes file = Enhanced([&](EmfBuilder& b) {
            if (t.smooth)
                b.Record(emr::SetStretchBltMode, { kHalftone });
            if (t.turn)
                SetWorldTransform(b, turned);
            for (int i = 0; i < repeats; ++i)
                StretchDiBits(b, dib, to);
        });
        const Played played = Play(file, kSide, kSide);
        const auto drawn = std::count_if(played.calls.begin(), played.calls.end(),
            [](const std::string& call) { return call.rfind("picture", 0) == 0; });
        EXPECT_EQ(drawn, metafile::kPixelWorkPerPixel / t.weight) << t.name;
        EXPECT_EQ(played.work, drawn * t.weight * kSide * kSide) << t.name;
    }
}
