#include "util/window/TreeFileCtrl.h"

#include "tests/util/TempFolder.h"
#include "tests/util/window/ApplicationFixture.h"
#include "tests/util/window/ShownEditor.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Drive A mounted at "a" and drive B at "a/b", inside it, both open: the file one.txt and the folder
// sub show twice, under A's folder b and under drive B. Whatever the user does to one of the two
// items is done to that item; the other, its twin, is left to the tree's ordinary handling of a
// change (removed once selected, when its file is gone).
class TreeFileNestedDrives : public ApplicationFixture {
protected:
    TreeFileNestedDrives()
    {
        folder_.Write("a/b/one.txt", "one");
        fs::create_directories(folder_.Path() / "a/b/sub");
        fs::create_directories(folder_.Path() / "a/dest");
        fs::create_directories(folder_.Path() / "block"); // no device is removable
        folder_.Write("mounts",
            "/dev/sdy1 " + (folder_ / "a") + " ext4 rw 0 0\n/dev/sdy2 " + (folder_ / "a/b")
                + " ext4 rw 0 0\n");
        tree_.resize(420, 480);
        tree_.SetShowDriveNames(false);
        tree_.SetMountTable(folder_ / "mounts", folder_ / "block");
        tree_.show();
        tree_.ComputerItem()->setExpanded(true);
        driveA_ = Child(tree_.ComputerItem(), folder_ / "a");
        driveB_ = Child(tree_.ComputerItem(), folder_ / "a/b");
        driveA_->setExpanded(true);
        Child(driveA_, "b")->setExpanded(true);
        driveB_->setExpanded(true);
    }
    QTreeWidgetItem* Child(QTreeWidgetItem* parent, const std::string& name) const
    {
        return tree_.FindChildByName(parent, name);
    }
    // The items under A's folder b and under drive B.
    QTreeWidgetItem* UnderA(const std::string& name) const { return Child(Child(driveA_, "b"), name); }
    QTreeWidgetItem* UnderB(const std::string& name) const { return Child(driveB_, name); }
    QPoint Centre(QTreeWidgetItem* item) const { return tree_.visualItemRect(item).center(); }

    TempFolder folder_;
    CTreeFileCtrl tree_;
    QTreeWidgetItem* driveA_ = nullptr;
    QTreeWidgetItem* driveB_ = nullptr;
};

TEST_F(TreeFileNestedDrives, ShiftDeleteRemovesTheSelectedItemAndLeavesItsTwinToBeFoundGone)
{
    QTreeWidgetItem* underA = UnderA("one.txt");
    QTreeWidgetItem* underB = UnderB("one.txt");
    ASSERT_NE(underA, nullptr);
    ASSERT_NE(underB, nullptr);
    tree_.SetAllowDelete(true);
    tree_.setCurrentItem(underA);
    modal_->AnswerNext(win::IDYES);
    QTest::keyClick(&tree_, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_FALSE(folder_.Exists("a/b/one.txt"));
    EXPECT_EQ(UnderA("one.txt"), nullptr);
    EXPECT_EQ(UnderB("one.txt"), underB);

    // The twin goes as any item whose file went: on its first selection.
    tree_.setCurrentItem(underB);
    QCoreApplication::processEvents();
    EXPECT_EQ(UnderB("one.txt"), nullptr);
    EXPECT_TRUE(modal_->AllAnswersUsed());
}

TEST_F(TreeFileNestedDrives, ADragMoveRemovesTheDraggedItemAndSelectsTheFolderDroppedOn)
{
    QTreeWidgetItem* underA = UnderA("one.txt");
    QTreeWidgetItem* subUnderA = UnderA("sub");
    QTreeWidgetItem* underB = UnderB("one.txt");
    ASSERT_NE(underA, nullptr);
    ASSERT_NE(subUnderA, nullptr);
    tree_.SetAllowDragDrop(true);
    QTest::mousePress(tree_.viewport(), Qt::LeftButton, {}, Centre(underA));
    QTest::mouseMove(tree_.viewport(), Centre(subUnderA));
    ASSERT_EQ(tree_.DropTarget(), subUnderA);
    QTest::mouseRelease(tree_.viewport(), Qt::LeftButton, {}, Centre(subUnderA));
    EXPECT_EQ(folder_.Read("a/b/sub/one.txt"), "one");
    EXPECT_FALSE(folder_.Exists("a/b/one.txt"));
    EXPECT_EQ(UnderA("one.txt"), nullptr);
    EXPECT_EQ(UnderB("one.txt"), underB);
    EXPECT_EQ(tree_.currentItem(), subUnderA);
    tree_.grab().save(QString::fromStdString(OutputPath("file-tree-nested-drives-drop.png")));
}

TEST_F(TreeFileNestedDrives, RenameFromTheMenuEditsTheItemTheMenuIsFor)
{
    QTreeWidgetItem* underA = UnderA("one.txt");
    QTreeWidgetItem* underB = UnderB("one.txt");
    ASSERT_NE(underA, nullptr);
    tree_.SetAllowRename(true);
    tree_.setCurrentItem(underA);
    const std::unique_ptr<QMenu> menu = tree_.BuildContextMenu(underA);
    const QList<QAction*> actions = menu->actions();
    const auto rename = std::find_if(
        actions.begin(), actions.end(), [](QAction* action) { return action->text() == "Rena&me"; });
    ASSERT_NE(rename, actions.end());
    (*rename)->trigger();
    QLineEdit* editor = ShownEditor(tree_);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "two.txt");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the edit ends
    QCoreApplication::processEvents(); // the folder is sorted again
    EXPECT_EQ(folder_.Read("a/b/two.txt"), "one");
    EXPECT_EQ(tree_.ItemToPath(underA), folder_ / "a/b/two.txt");
    EXPECT_EQ(underA->text(0), "two.txt");
    EXPECT_EQ(UnderB("one.txt"), underB);
    EXPECT_EQ(tree_.currentItem(), underA);
}

TEST_F(TreeFileNestedDrives, AVanishedItemGoesOnItsFirstSelectionAndItsTwinOnItsOwn)
{
    QTreeWidgetItem* underB = UnderB("one.txt");
    ASSERT_NE(UnderA("one.txt"), nullptr);
    fs::remove(folder_.Path() / "a/b/one.txt");
    tree_.setCurrentItem(UnderA("one.txt"));
    QCoreApplication::processEvents();
    EXPECT_EQ(UnderA("one.txt"), nullptr);
    EXPECT_EQ(UnderB("one.txt"), underB);
    tree_.setCurrentItem(underB);
    QCoreApplication::processEvents();
    EXPECT_EQ(UnderB("one.txt"), nullptr);
}

} // namespace
