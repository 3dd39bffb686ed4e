// A picture drawn through its display copy on the Qt device, where only part of its drawing shows:
// the pixels painted are those of the whole turned picture stretched by the device over the whole
// drawing, cut where the view lies, whatever the zoom, the quarter turns and the signs of the
// extent, and however much of the drawing the view shows.
#include "QtTestSupport.h"

#include "app/view/PaintContext.h"
#include "model/Layout.h"
#include "platform/qt/QtDeviceContext.h"
#include "platform/win/AppContext.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every pixel its own colour, so that any misplaced pixel shows.
std::shared_ptr<Pellimar::DeviceIndepBitmap> DistinctPicture(int width, int height)
{
    auto picture = std::make_shared<Pellimar::DeviceIndepBitmap>();
    EXPECT_TRUE(picture->CreateImage(width, height, 32, false, false, 0));
    for (int y = 0; y < height; ++y) {
        PLPixel32* row = picture->GetBitmap()->GetRow32(y);
        for (int x = 0; x < width; ++x)
            row[x].Set(static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 11), 90);
    }
    return picture;
}

class NoPictures : public PictureSource {
public:
    bool Contains(const std::string&) override { return false; }
    Picture GetImage(const std::string&, ImageResult& result) override
    {
        result = { "missing", 7, 0 };
        return {};
    }
    void LoadSampleImages() override { }
};

struct CopyCase {
    QSize picture;
    int turns;
    bool mirrorX, mirrorY; // the extent's signs on the device
    int width, height; // the whole drawing in device pixels
    friend void PrintTo(const CopyCase& c, std::ostream* os)
    {
        *os << c.picture.width() << " x " << c.picture.height() << " picture, " << c.turns << " turns, "
            << c.width << " x " << c.height << (c.mirrorX ? ", mirrored across" : "")
            << (c.mirrorY ? ", upside down" : "");
    }
};

class QtPictureCopy : public ::testing::TestWithParam<CopyCase> {
protected:
    void SetUp() override
    {
        qttest::EnsureApplication();
        win::AppContext::Instance().Reset();
        layout = std::make_unique<Layout>();
        picture = DistinctPicture(GetParam().picture.width(), GetParam().picture.height());
    }
    void TearDown() override
    {
        layout.reset();
        win::AppContext::Instance().Reset();
    }

    // The view: kView pixels over the drawing, whose top-left device pixel lies at -at.
    QImage Paint(QPoint at)
    {
        const CopyCase& c = GetParam();
        QImage view = qttest::WhiteImage(kView.width(), kView.height(), 96);
        gdi::QtDeviceContext dc(view);
        dc.SetStretchBltMode(gdi::COLORONCOLOR);
        const PaintContext context { converter, dc, *layout, pictures, copies, reference };
        const int x = c.mirrorX ? c.width - at.x() : -at.x();
        const int y = c.mirrorY ? c.height - at.y() : -at.y();
        DrawPictureCopy(context, picture, c.turns, x, y, c.mirrorX ? -c.width : c.width,
            c.mirrorY ? -c.height : c.height);
        return view;
    }

    // The reference: the whole turned picture stretched by the device over the whole drawing (the
    // mirror image of it for a negative extent, counted from the picture's corner), cut where the
    // view lies.
    QImage Expected(QPoint at)
    {
        const CopyCase& c = GetParam();
        if (whole.isNull()) {
            Pellimar::DeviceIndepBitmap turned(*picture);
            EXPECT_TRUE(turned.Rotate(c.turns));
            whole = qttest::WhiteImage(c.width, c.height, 96);
            {
                gdi::QtDeviceContext dc(whole);
                dc.SetStretchBltMode(gdi::COLORONCOLOR);
                turned.GetBitmap()->StretchDraw(dc, 0, 0, c.width, c.height);
            }
            whole = whole.mirrored(c.mirrorX, c.mirrorY);
        }
        QImage view = qttest::WhiteImage(kView.width(), kView.height(), 96);
        QPainter(&view).drawImage(-at, whole);
        return view;
    }

    static constexpr QSize kView { 160, 120 };
    std::shared_ptr<Pellimar::DeviceIndepBitmap> picture;
    std::unique_ptr<Layout> layout;
    LayoutConverter converter;
    NoPictures pictures;
    DisplayCopyCache copies;
    std::string reference;
    QImage whole;
};

int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

TEST_P(QtPictureCopy, PaintsWhatStretchingTheWholePictureShowsThere)
{
    const CopyCase& c = GetParam();
    // Views over the drawing's corners, its middle, and across its edges.
    const QPoint views[] = { { 0, 0 }, { c.width - kView.width(), c.height - kView.height() },
        { c.width / 2 - 3, c.height / 3 + 1 }, { 7, 1 }, { 333, 100 }, { 700, 333 }, { -40, c.height / 2 },
        { c.width - 100, -70 } };
    for (const QPoint at : views)
        EXPECT_EQ(DifferingPixels(Paint(at), Expected(at)), 0) << "view at " << at.x() << ", " << at.y();
}

// High zooms (a drawing far larger than the view, so that only the part in view is copied; one at
// more than 250 device pixels a picture pixel) and a low one (the whole drawing is copied once),
// each at the four quarter turns and with either sign.
std::vector<CopyCase> Cases()
{
    struct Zoom {
        QSize picture, drawing;
    };
    std::vector<CopyCase> cases;
    for (const Zoom zoom : { Zoom { { 37, 23 }, { 1999, 1201 } }, Zoom { { 11, 7 }, { 2999, 1999 } },
             Zoom { { 37, 23 }, { 150, 101 } } })
        for (int turns = 0; turns < 4; ++turns)
            for (const bool mirrorX : { false, true })
                for (const bool mirrorY : { false, true })
                    cases.push_back({ zoom.picture, turns, mirrorX, mirrorY, zoom.drawing.width(),
                        zoom.drawing.height() });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(TurnsAndSigns, QtPictureCopy, ::testing::ValuesIn(Cases()), [](const auto& info) {
    const CopyCase& c = info.param;
    return std::to_string(c.picture.width()) + "x" + std::to_string(c.picture.height()) + "_over_"
        + std::to_string(c.width) + "x" + std::to_string(c.height) + "_" + std::to_string(c.turns) + "_turns"
        + (c.mirrorX ? "_mirrored" : "") + (c.mirrorY ? "_upside_down" : "");
});

} // namespace
