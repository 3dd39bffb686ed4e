// Undo in the main window: Ctrl+Z is the window's Undo wherever the focus is, while the editing
// keys of a form field stay with the field; a proof-type change leaves nothing to undo.
#include "app/form/OrvanelForm.h"
#include "app/frame/MainFrameFixture.h"
#include "model/LayoutUnit.h"
#include "platform/qt/fw/CommandIds.h"
#include "qt/fw/DialogScript.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

namespace frametest {
namespace {

class UndoKeysTest : public MainFrameTest {
protected:
    QLineEdit* FormEdit(win::UINT id)
    {
        auto* edit = qobject_cast<QLineEdit*>(frame->GetFormView()->GetDlgItem(id)->GetWidget());
        EXPECT_NE(edit, nullptr);
        return edit;
    }
    bool UndoEnabled()
    {
        RunUntilIdle();
        return frame->GetToolBar().GetButtonAction(fw::ID_EDIT_UNDO)->isEnabled();
    }
};

TEST_F(UndoKeysTest, CtrlZInAFormFieldUndoesTheLastDrag)
{
    const int x = Unit("PImage").GetPosition().x;
    const QPoint from = CentreOf(Unit("PImage"));
    Drag(from, from + QPoint(30, 30));
    ASSERT_NE(Unit("PImage").GetPosition().x, x);
    ASSERT_TRUE(UndoEnabled());
    QLineEdit* edit = FormEdit(1036);
    qttest::TypeInto(*frame->GetFormView(), 1036, "12");
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Unit("PImage").GetPosition().x, x);
    EXPECT_EQ(GetUndoManager().GetUndoCount(), 0u);
    EXPECT_FALSE(UndoEnabled());
}

TEST_F(UndoKeysTest, WithNothingToUndoCtrlZInAFieldDoesNothing)
{
    ASSERT_FALSE(UndoEnabled());
    QLineEdit* edit = FormEdit(1036);
    qttest::TypeInto(*frame->GetFormView(), 1036, "12");
    QTest::keyClicks(edit, "3");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text().toStdString(), "123");
}

// Copy, Cut and Paste do nothing in the frame: their keys stay with the field, with a step to
// undo or without.
TEST_F(UndoKeysTest, CopyCutAndPasteKeysStayWithTheField)
{
    const QPoint from = CentreOf(Unit("PImage"));
    Drag(from, from + QPoint(30, 30));
    ASSERT_TRUE(UndoEnabled());
    QLineEdit* edit = FormEdit(1036);
    struct Case {
        Qt::Key copy;
        Qt::KeyboardModifier copyModifier;
        Qt::Key paste;
        Qt::KeyboardModifier pasteModifier;
    };
    const Case cases[] = { { Qt::Key_C, Qt::ControlModifier, Qt::Key_V, Qt::ControlModifier },
        { Qt::Key_Insert, Qt::ControlModifier, Qt::Key_Insert, Qt::ShiftModifier },
        { Qt::Key_X, Qt::ControlModifier, Qt::Key_V, Qt::ControlModifier },
        { Qt::Key_Delete, Qt::ShiftModifier, Qt::Key_Insert, Qt::ShiftModifier } };
    for (const Case& c : cases) {
        QApplication::clipboard()->clear();
        qttest::TypeInto(*frame->GetFormView(), 1036, "45");
        edit->selectAll();
        QTest::keyClick(edit, c.copy, c.copyModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "45");
        edit->end(false);
        QTest::keyClick(edit, c.paste, c.pasteModifier);
        const bool cut = c.copy == Qt::Key_X || c.copy == Qt::Key_Delete;
        EXPECT_EQ(edit->text().toStdString(), cut ? "45" : "4545");
    }
    EXPECT_EQ(GetUndoManager().GetUndoCount(), 1u) << "no key took the drag back";
}

// A proof-type change builds new units: the drag made on the old image unit is not taken back on
// the new layout's unit of the same name.
TEST_F(UndoKeysTest, AfterAProofTypeChangeThereIsNothingToUndo)
{
    const QPoint from = CentreOf(Unit("PImage"));
    Drag(from, from + QPoint(30, 30));
    ASSERT_TRUE(UndoEnabled());
    document->SetModifiedFlag();
    modal->AnswerNext(win::IDNO); // the layout is not saved
    qttest::Click(*frame->GetFormView(), 1027);
    ASSERT_EQ(document->GetLayout().GetLayoutType(), 2);
    const int x = Unit("PImage").GetPosition().x;
    EXPECT_FALSE(UndoEnabled());
    frame->SetActiveView(view);
    QTest::keyClick(frame, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Unit("PImage").GetPosition().x, x);
}

} // namespace
} // namespace frametest
