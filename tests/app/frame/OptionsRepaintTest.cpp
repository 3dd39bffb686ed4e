// A sample picture changed in the program options shows at once: the drawing repaints with it
// when the dialog closes with OK, and the form keeps what is typed in it but not yet applied.
#include "app/dialogs/ProgramOptionsDlg.h"
#include "app/form/OrvanelForm.h"
#include "app/frame/MainFrameFixture.h"
#include "model/LayoutUnit.h"
#include "qt/fw/DialogScript.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>

namespace frametest {
namespace {

// What the window shows of the view's pixels, read from the window's backing store as it stands:
// no paint is made for it.
QImage ShownPixels(QWidget& frame, QWidget& viewport)
{
    const QPoint corner = viewport.mapTo(&frame, QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(frame.winId(), corner.x(), corner.y(), viewport.width(), viewport.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The rectangle of the view's client area that the image unit covers, a little inside its edges.
QRect ImageArea(const COrvanelView& view, const LayoutUnit& unit)
{
    const win::RECT r = view.LayoutToClient(unit.GetBounds());
    return QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
        QPoint(std::max(r.left, r.right), std::max(r.top, r.bottom)))
        .adjusted(3, 3, -3, -3);
}

TEST_F(MainFrameTest, ANewSampleInTheOptionsShowsWhenTheDialogCloses)
{
    QWidget& viewport = *view; // the view paints its own client area
    RunUntilIdle();
    const QRect area = ImageArea(*view, Unit("PImage"));
    ASSERT_FALSE(area.isEmpty());
    const QImage before = ShownPixels(*frame, viewport).copy(area);
    COrvanelForm& form = *frame->GetFormView();
    qttest::TypeInto(form, 1036, "345"); // typed, not applied
    const int x = Unit("PImage").GetPosition().x;
    qttest::ScriptDialog<ProgramOptionsDlg>(*modal, ProgramOptionsDlg::IDD, [](ProgramOptionsDlg& dialog) {
        qttest::TypeInto(dialog, 1018, QString::fromStdString(SamplePath("GroupSample.jpg")));
        qttest::Click(dialog, win::IDOK);
    });
    qttest::Click(form, 1017);
    RunUntilIdle(); // the pending paints, and nothing else
    const QImage shown = ShownPixels(*frame, viewport).copy(area);
    view->repaint();
    const QImage drawn = ShownPixels(*frame, viewport).copy(area);
    shown.save(QString::fromStdString(qttest::OutputPath("options-new-sample.png").string()));
    EXPECT_NE(shown, before) << "the old sample still shows";
    EXPECT_EQ(shown, drawn) << "the view does not show the new sample";
    EXPECT_EQ(form.GetDlgItem(1036)->GetWindowText(), "345");
    EXPECT_EQ(Unit("PImage").GetPosition().x, x);
}

} // namespace
} // namespace frametest
