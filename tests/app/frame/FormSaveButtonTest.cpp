// The form's Save button in the main window follows the document's modified flag whatever changed
// the layout: a drag or a nudge in the drawing view, a save, an undo.
#include "app/form/OrvanelForm.h"
#include "app/frame/MainFrameFixture.h"
#include "model/LayoutUnit.h"

namespace frametest {
namespace {

class FormSaveButton : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        path = (Folder() / "saved.txt").string();
        ASSERT_TRUE(document->WriteLayout(path));
        ASSERT_TRUE(document->ReadLayout(path)); // a saved layout, opened
        view->repaint();
        ASSERT_FALSE(document->IsModified());
        ASSERT_FALSE(SaveEnabled());
    }
    bool SaveEnabled() const
    {
        return frame->GetFormView()->GetDlgItem(1012)->IsWindowEnabled() != win::FALSE;
    }
    void DragImage()
    {
        const QPoint from = CentreOf(Unit("PImage"));
        Drag(from, from + QPoint(30, 20));
        ASSERT_EQ(GetUndoManager().GetUndoCount(), 1u);
    }

    std::string path;
};

TEST_F(FormSaveButton, ADragOrANudgeOfASavedLayoutEnablesSave)
{
    DragImage();
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(SaveEnabled());

    ASSERT_TRUE(document->OnFileSave());
    EXPECT_FALSE(SaveEnabled());
    Click(CentreOf(Unit("PImage")));
    ASSERT_NE(view->GetSelectedUnit(), nullptr);
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(SaveEnabled());
}

// Undo marks the layout modified when it undid a step, and leaves the flag alone when there was
// none to undo: Save follows either way.
TEST_F(FormSaveButton, AfterAnUndoSaveIsEnabledExactlyWhenTheLayoutIsModified)
{
    struct Case {
        const char* what;
        bool drag;
        bool saveAfterDrag;
        bool modified; // after the undo
    };
    const Case cases[] = {
        { "nothing to undo", false, false, false },
        { "a drag undone", true, false, true },
        { "a drag saved, then undone", true, true, true },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(document->ReadLayout(path)) << c.what; // a fresh history
        view->repaint();
        if (c.drag)
            DragImage();
        if (c.saveAfterDrag) {
            ASSERT_TRUE(document->OnFileSave()) << c.what;
        }
        RunUntilIdle(); // the Undo command's state
        QTest::keyClick(frame, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(GetUndoManager().GetUndoCount(), 0u) << c.what;
        EXPECT_EQ(document->IsModified() != win::FALSE, c.modified) << c.what;
        EXPECT_EQ(SaveEnabled(), c.modified) << c.what;
    }
}

} // namespace
} // namespace frametest
