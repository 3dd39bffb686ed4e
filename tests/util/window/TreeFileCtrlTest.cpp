/*
 * Tests CTreeFileCtrl, a Qt tree widget of folders, files and mounted drives. Each test lays out
 * files in a temporary folder, points the tree at a root folder or a mount-table file, and drives
 * it by expanding, selecting, refreshing and stepping through history before checking item texts,
 * paths and flags. Listing is lazy, so many checks expand an item first or rely on SetSelectedPath
 * to open the folders on the way. Subclasses override the tree's virtual hooks (volume serials,
 * the up-one-level command, listing and selection) to script answers or record what the control
 * does and in which order. Helpers at the end check icons pixel by pixel and exchange the selected
 * path with a dialog built from a template.
 */
#include "util/window/TreeFileCtrl.h"

#include "platform/qt/fw/CmdTarget.h"
#include "platform/qt/fw/CmdUI.h"
#include "platform/qt/fw/Control.h"
#include "platform/qt/fw/ControlHost.h"
#include "platform/qt/fw/DataExchange.h"
#include "platform/qt/fw/DialogTemplate.h"
#include "platform/win/AppContext.h"
#include "tests/util/TempFolder.h"
#include "tests/util/window/ApplicationFixture.h"
#include "util/window/SystemImageList.h"
#include "util/window/TreeFileItemIcon.h"

#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The fixture builds a "photos" folder whose names mix upper and lower case, with a dot-file, an
// empty folder and two files, plus a sibling "other" folder. This layout lets the tests tell a
// case-insensitive, folders-first order from a plain byte order. In byte order "Beta" and
// "Zeta.txt" would come before "alpha" and "apple.txt".
class TreeFileCtrlTest : public ApplicationFixture {
protected:
    TreeFileCtrlTest()
    {
        folder_.Write("photos/Beta/b1.jpg", "b");
        folder_.Write("photos/alpha/a1.jpg", "a");
        folder_.Write("photos/Zeta.txt", "z");
        folder_.Write("photos/apple.txt", "p");
        folder_.Write("photos/.hidden", "h");
        // Write only creates files, so the empty folder has to be made separately. It has nothing
        // inside for Write to create.
        fs::create_directories(folder_.Path() / "photos/empty");
        folder_.Write("other/x.txt", "x");
        tree_ = CTreeFileCtrl::CreateObject();
        // A fixed size gives the grabbed screenshots and visualItemRect a stable layout.
        tree_->resize(320, 360);
    }

    // Collects the column-0 texts of the direct children in their order, so an expectation checks
    // both which items exist and how they are sorted. Pass invisibleRootItem for the top level.
    std::vector<std::string> Texts(QTreeWidgetItem* parent) const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts.push_back(parent->child(i)->text(0).toStdString());
        return texts;
    }
    // Has no trailing slash, so "Root() + "/x"" forms child paths and equals what GetRootFolder
    // returns.
    std::string Root() const { return folder_ / "photos"; }

    TempFolder folder_;
    std::unique_ptr<CTreeFileCtrl> tree_;
};

TEST_F(TreeFileCtrlTest, ListsLazilyFoldersFirstWithoutRegardToCaseAndFilesOnAndOff)
{
    // The trailing slash is given on purpose: the next check expects the control to store the
    // folder without it.
    tree_->SetRootFolder(Root() + "/");
    EXPECT_EQ(tree_->GetRootFolder(), Root());
    EXPECT_EQ(Texts(tree_->invisibleRootItem()),
        (std::vector<std::string> { "alpha", "Beta", "empty", "apple.txt", "Zeta.txt" }));
    // Item 0 is "alpha", the first folder in the case-insensitive order.
    QTreeWidgetItem* alpha = tree_->topLevelItem(0);
    EXPECT_EQ(alpha->childCount(), 0); // not listed before it is expanded
    // Before an unlisted folder is listed, its children are unknown, so it shows the expand
    // button.
    EXPECT_EQ(alpha->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // Files never show an expand button; an empty folder loses it once listed.
    EXPECT_EQ(tree_->topLevelItem(3)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    alpha->setExpanded(true);
    // Expanding lists the folder. The test expects this to happen from setExpanded alone, with no
    // explicit listing call.
    EXPECT_EQ(Texts(alpha), (std::vector<std::string> { "a1.jpg" }));
    QTreeWidgetItem* empty = tree_->topLevelItem(2);
    empty->setExpanded(true);
    // "empty" had the button until it was expanded; listing found nothing and removed the button.
    EXPECT_EQ(empty->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);

    // Collapsing forgets the listing: expanding again reads the folder afresh.
    alpha->setExpanded(false);
    EXPECT_EQ(alpha->childCount(), 0);
    // The new file is added while alpha is collapsed. It appears on the next expansion only if the
    // listing is read again.
    folder_.Write("photos/alpha/a2.jpg", "a");
    alpha->setExpanded(true);
    EXPECT_EQ(Texts(alpha), (std::vector<std::string> { "a1.jpg", "a2.jpg" }));

    tree_->SetFileNameMask("*.txt");
    // With the extension mode set to 0, the texts show file names without extensions: "apple.txt"
    // shows as "apple".
    tree_->SetExtensionMode(0);
    EXPECT_EQ(Texts(tree_->invisibleRootItem()),
        (std::vector<std::string> { "alpha", "Beta", "empty", "apple", "Zeta" }));
    EXPECT_NE(tree_->PathToItem(Root() + "/Zeta.txt"), nullptr); // found by its full name
    // Even with "*.*", the dot-file stays hidden: the default attribute hide mask filters it.
    // Clearing that mask in the next call makes PathToItem find it.
    tree_->SetFileNameMask("*.*");
    EXPECT_EQ(tree_->PathToItem(Root() + "/.hidden"), nullptr);
    tree_->SetAttributeHideMask(0);
    EXPECT_NE(tree_->PathToItem(Root() + "/.hidden"), nullptr);

    tree_->SetFlags(0x3E); // every allowance, no files
    EXPECT_EQ(Texts(tree_->invisibleRootItem()), (std::vector<std::string> { "alpha", "Beta", "empty" }));
    // With files off, alpha has nothing to list, because it holds only .jpg files.
    EXPECT_EQ(tree_->PathToItem(Root() + "/alpha")->childCount(), 0);
    // Primes the fixture's modal answerer with IDYES so that any confirmation box raised by the
    // delete is accepted.
    modal_->AnswerNext(win::IDYES);
    EXPECT_TRUE(tree_->DeleteItemFile(tree_->PathToItem(Root() + "/empty"), true));
}

TEST_F(TreeFileCtrlTest, FindsAndSelectsPathsExactlyInsideTheRootOnly)
{
    // "photos2" starts with the same characters as "photos". It is used below to show that a plain
    // string-prefix match would wrongly place it inside the root.
    fs::create_directories(folder_.Path() / "photos2/alpha");
    tree_->SetRootFolder(Root());
    EXPECT_EQ(tree_->PathToItem(Root() + "/alpha/a1.jpg"), nullptr); // not listed yet
    // SetSelectedPath has to list and expand "alpha" itself, because the lookup just before found
    // nothing.
    QTreeWidgetItem* item = tree_->SetSelectedPath(Root() + "/alpha/a1.jpg", false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(tree_->GetSelectedPath(), Root() + "/alpha/a1.jpg");
    EXPECT_EQ(tree_->PathToItem(Root() + "/alpha/a1.jpg"), item);
    EXPECT_TRUE(tree_->PathToItem(Root() + "/alpha")->isExpanded());
    // Letter case matters; a sibling folder sharing the root's name as a prefix is outside.
    EXPECT_EQ(tree_->SetSelectedPath(Root() + "/ALPHA", false), nullptr);
    // The path begins with the root string but lies in a sibling folder, so it is refused.
    EXPECT_EQ(tree_->SetSelectedPath(folder_ / "photos2/alpha", false), nullptr);
    EXPECT_EQ(tree_->SetSelectedPath(Root() + "/missing/x", false), nullptr);
    EXPECT_EQ(tree_->SetSelectedPath("", false), nullptr);

    // Switching on the root item rebuilds the tree under a single top-level item for the root
    // folder. That item is expanded and maps back to the root path.
    tree_->SetShowRootItem(true);
    ASSERT_EQ(tree_->topLevelItemCount(), 1);
    EXPECT_TRUE(tree_->RootItem()->isExpanded());
    EXPECT_EQ(tree_->PathToItem(Root()), tree_->RootItem());
    // The selection survives the rebuild.
    EXPECT_EQ(tree_->GetSelectedPath(), Root() + "/alpha/a1.jpg");
}

TEST_F(TreeFileCtrlTest, ComputerItemListsTheMountsOfTheTableAndFindsPathsUnderThem)
{
    fs::create_directories(folder_.Path() / "share/jobs");
    // The file follows the /proc/mounts line format: device, mount point, type, options and two
    // numbers. The test expects the "proc" entry to be left out of the drives. It expects the nfs4
    // entry to go under the network item rather than the computer item.
    folder_.Write("mounts",
        "/dev/sda1 " + (folder_ / "other") + " ext4 rw 0 0\nproc /proc proc rw 0 0\n/dev/sda2 " + Root()
            + " ext4 rw 0 0\nserver:/jobs " + (folder_ / "share") + " nfs4 rw 0 0\n");
    tree_->SetMountTable(folder_ / "mounts");
    ASSERT_NE(tree_->ComputerItem(), nullptr);
    ASSERT_NE(tree_->NetworkItem(), nullptr);
    // Before anything is expanded, the top level holds only the computer item and the network
    // item.
    EXPECT_EQ(tree_->topLevelItemCount(), 2);
    QTreeWidgetItem* jobs = tree_->SetSelectedPath(folder_ / "share/jobs", false);
    ASSERT_NE(jobs, nullptr);
    // The first parent is the drive item for "share"; that item sits under the network item.
    EXPECT_EQ(jobs->parent()->parent(), tree_->NetworkItem());
    QTreeWidgetItem* item = tree_->SetSelectedPath(Root() + "/Beta/b1.jpg", false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Texts(tree_->ComputerItem()), (std::vector<std::string> { folder_ / "other", Root() }));
    // Without volume labels, a drive item's text is its mount point path: b1.jpg sits under Beta,
    // and Beta sits under that drive item.
    EXPECT_EQ(item->parent()->parent()->text(0).toStdString(), Root());

    tree_->SetShowNetwork(false);
    tree_->SetShowMyComputer(false);
    // With both special items hidden, the computer's drives move up to the top level, and the
    // network drive is left out.
    EXPECT_EQ(Texts(tree_->invisibleRootItem()), (std::vector<std::string> { folder_ / "other", Root() }));
}

TEST_F(TreeFileCtrlTest, ADiscDriveWithoutAMediumListsNothing)
{
    const std::string disc = folder_ / "disc"; // its mount point gone: no medium answers
    // Two optical-type entries: one whose mount point does not exist, and one on the existing root
    // folder. A regular disk entry is added for comparison.
    folder_.Write("mounts",
        "/dev/sr0 " + disc + " iso9660 ro 0 0\n/dev/sr1 " + Root() + " udf ro 0 0\n/dev/sda1 "
            + (folder_ / "other") + " ext4 rw 0 0\n");
    tree_->SetMountTable(folder_ / "mounts");
    EXPECT_FALSE(tree_->CanAccessDrive(disc));
    // A path inside a mount point counts as being on that drive, so the check applies to the drive
    // that holds "alpha".
    EXPECT_TRUE(tree_->CanAccessDrive(Root() + "/alpha"));
    EXPECT_TRUE(tree_->CanAccessDrive(folder_ / "other"));
    tree_->ComputerItem()->setExpanded(true);
    QTreeWidgetItem* empty = tree_->PathToItem(disc);
    ASSERT_NE(empty, nullptr);
    empty->setExpanded(true);
    // Trying to expand the inaccessible drive leaves it collapsed and empty, instead of showing an
    // empty open branch.
    EXPECT_FALSE(empty->isExpanded());
    EXPECT_EQ(empty->childCount(), 0);
    QTreeWidgetItem* present = tree_->PathToItem(Root());
    present->setExpanded(true);
    EXPECT_GT(present->childCount(), 0);
}

// Answers volume serials from a table, so that a test can put media in and take them out.
class ScriptedSerialTree : public CTreeFileCtrl {
public:
    // Records every path it is asked about, so a test can check which drives get queried and with
    // what path. A path missing from the map answers nullopt, as a drive with no readable medium
    // would.
    std::optional<unsigned long long> GetVolumeSerial(const std::string& path) override
    {
        asked.push_back(path);
        const auto found = serials.find(path);
        return found != serials.end() ? std::optional(found->second) : std::nullopt;
    }
    std::map<std::string, unsigned long long> serials;
    std::vector<std::string> asked;
};

TEST_F(TreeFileCtrlTest, KeepsTheLastSerialReadPerDriveOnOpeningADiscAndOnSelectingADrive)
{
    const std::string disc = Root(), fixed = folder_ / "other";
    folder_.Write("mounts", "/dev/sr0 " + disc + " udf ro 0 0\n/dev/sda1 " + fixed + " ext4 rw 0 0\n");
    ScriptedSerialTree tree;
    tree.SetMountTable(folder_ / "mounts");
    // The sentinel StoredVolumeSerial returns for a drive with no serial kept.
    constexpr unsigned long long none = CTreeFileCtrl::kNoVolumeSerial;
    EXPECT_EQ(tree.StoredVolumeSerial(disc), none);

    tree.serials[disc] = 0x1234ABCD;
    // The question is asked with the drive's mount point, not with "alpha" below it, as the check
    // on asked shows.
    EXPECT_TRUE(tree.CanAccessDrive(disc + "/alpha"));
    EXPECT_EQ(tree.StoredVolumeSerial(disc + "/Beta/b1.jpg"), 0x1234ABCDU); // kept under the drive
    EXPECT_TRUE(tree.CanAccessDrive(fixed)); // a fixed drive is not asked
    // Exactly one query so far, for the disc's mount point: the fixed drive's access check asked
    // nothing.
    EXPECT_EQ(tree.asked, std::vector<std::string> { disc });
    EXPECT_EQ(tree.StoredVolumeSerial(fixed), none);

    tree.serials.erase(disc); // the disc taken out: its old serial is forgotten
    EXPECT_FALSE(tree.CanAccessDrive(disc));
    EXPECT_EQ(tree.StoredVolumeSerial(disc), none);
    tree.serials[disc] = 0x5678; // another disc, read on opening the drive
    tree.ComputerItem()->setExpanded(true);
    // Expanding the computer item lists the drives; expanding the disc drive then reads the new
    // serial.
    tree.PathToItem(disc)->setExpanded(true);
    EXPECT_EQ(tree.StoredVolumeSerial(disc), 0x5678U);

    // Selecting a drive of any kind reads its serial; a failed read leaves the item as it is.
    tree.serials[fixed] = 0x42;
    tree.setCurrentItem(tree.PathToItem(fixed));
    EXPECT_EQ(tree.StoredVolumeSerial(fixed), 0x42U);
    tree.serials.erase(fixed);
    // Selecting the disc first makes the following selection of the fixed drive a real change, so
    // its serial is read again. That read fails because the entry was erased.
    tree.setCurrentItem(tree.PathToItem(disc));
    tree.setCurrentItem(tree.PathToItem(fixed));
    // Lets any work queued by the selection change run before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.StoredVolumeSerial(fixed), none);
    // The failed read cleared the stored serial, but the fixed drive stays selected.
    EXPECT_EQ(tree.GetSelectedPath(), fixed);
    // Selecting a folder reads nothing, and a path on no drive has no entry.
    tree.asked.clear();
    tree.setCurrentItem(tree.PathToItem(disc + "/alpha"));
    EXPECT_EQ(tree.asked, std::vector<std::string> {});
    EXPECT_EQ(tree.StoredVolumeSerial("/nowhere"), none);
}

TEST_F(TreeFileCtrlTest, DrivesShowTheLabelOfTheirVolumeWhenNamesAreOn)
{
    // Empty files named like device nodes. The mount table lists them as devices, and the label
    // link points at the first one.
    folder_.Write("dev/sdz1", "");
    folder_.Write("dev/sdz2", "");
    fs::create_directories(folder_.Path() / "labels");
    // Both names as the system writes them: a blank of the label as "\x20", of the mount point as "\040".
    fs::create_directory_symlink("../dev/sdz1", folder_.Path() / "labels/Studio\\x20Card");
    fs::create_directories(folder_.Path() / "photo card");
    folder_.Write("mounts",
        (folder_ / "dev/sdz1") + " " + Root() + " ext4 rw 0 0\n" + (folder_ / "dev/sdz2") + " "
            + (folder_ / "photo\\040card") + " ext4 rw 0 0\n");
    tree_->SetVolumeLabels(folder_ / "labels");
    tree_->SetMountTable(folder_ / "mounts");
    EXPECT_EQ(tree_->GetDriveDisplayName(Root()), "Studio Card (" + Root() + ")");
    EXPECT_EQ(tree_->GetDriveDisplayName(folder_ / "photo card"), folder_ / "photo card");
    tree_->ComputerItem()->setExpanded(true);
    EXPECT_EQ(Texts(tree_->ComputerItem()),
        (std::vector<std::string> { "Studio Card (" + Root() + ")", folder_ / "photo card" }));
    EXPECT_NE(tree_->SetSelectedPath(Root() + "/alpha", false), nullptr); // found by path, not by the text
    tree_->SetShowDriveNames(false);
    // The drive names come from the listing, so the computer item is expanded again after the
    // switch to rebuild its children.
    tree_->ComputerItem()->setExpanded(true);
    EXPECT_EQ(Texts(tree_->ComputerItem()), (std::vector<std::string> { Root(), folder_ / "photo card" }));
}

TEST_F(TreeFileCtrlTest, AVanishedItemGoesAndItsParentKeepsTheButtonWhileSiblingsRemain)
{
    tree_->SetRootFolder(Root());
    // Deletion must be allowed before DeleteItemFile acts.
    tree_->SetAllowDelete(true);
    tree_->SetSelectedPath(Root() + "/Beta/b1.jpg", false);
    folder_.Write("photos/Beta/b2.jpg", "b");
    // Refresh relists, so the file added outside the control appears next to b1.jpg under the
    // already opened Beta.
    tree_->Refresh();
    QTreeWidgetItem* beta = tree_->PathToItem(Root() + "/Beta");
    ASSERT_EQ(beta->childCount(), 2);
    modal_->AnswerNext(win::IDYES);
    EXPECT_TRUE(tree_->DeleteItemFile(beta->child(0), true));
    // One sibling is left, so Beta keeps its expand button.
    EXPECT_EQ(beta->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    modal_->AnswerNext(win::IDYES);
    EXPECT_TRUE(tree_->DeleteItemFile(beta->child(0), true));
    // With its last child gone, Beta loses the button.
    EXPECT_EQ(beta->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);

    // Selecting or expanding an item whose file went outside the control removes it.
    fs::remove_all(folder_.Path() / "photos/alpha");
    fs::remove(folder_.Path() / "photos/apple.txt");
    tree_->setCurrentItem(tree_->PathToItem(Root() + "/apple.txt"));
    tree_->PathToItem(Root() + "/alpha")->setExpanded(true);
    // Lets the queued removals run; both the file and the folder are then gone from the top level.
    QCoreApplication::processEvents();
    EXPECT_EQ(Texts(tree_->invisibleRootItem()), (std::vector<std::string> { "Beta", "empty", "Zeta.txt" }));
}

TEST_F(TreeFileCtrlTest, HistoryKeepsPathsDropsVanishedOnesAndSurvivesRebuild)
{
    tree_->SetRootFolder(Root());
    // Each selection pushes the previous one onto the back history, and selecting b1.jpg passes
    // through Beta. Back holds alpha, Beta and b1.jpg, oldest at index 0, while Zeta.txt is
    // current.
    for (const char* path : { "/alpha", "/Beta/b1.jpg", "/Zeta.txt" })
        tree_->SetSelectedPath(Root() + path, false);
    // The folder on the way was selected too.
    EXPECT_EQ(tree_->GetBackCount(), 3);
    EXPECT_EQ(tree_->GetBackItemPath(1), Root() + "/Beta");
    tree_->Refresh(); // frees every item; the history holds paths
    EXPECT_EQ(tree_->GetBackCount(), 3);
    // Going back moves Zeta.txt to the forward history, which the next check reads at index 0.
    tree_->GoBack();
    EXPECT_EQ(tree_->GetSelectedPath(), Root() + "/Beta/b1.jpg");
    EXPECT_EQ(tree_->GetForwardItemPath(0), Root() + "/Zeta.txt");
    // Removing Beta also removes b1.jpg, the current selection, so both vanished paths must be
    // skipped.
    fs::remove_all(folder_.Path() / "photos/Beta");
    tree_->Refresh();
    tree_->GoBack(); // "Beta" is gone: dropped, "alpha" selected
    EXPECT_EQ(tree_->GetSelectedPath(), Root() + "/alpha");
    EXPECT_FALSE(tree_->CanGoBack());
    // Forward still reaches Zeta.txt after the vanished entries were dropped.
    tree_->GoForward();
    EXPECT_EQ(tree_->GetSelectedPath(), Root() + "/Zeta.txt");

    // The back history holds at most the limit plus one; a lower limit keeps the oldest.
    tree_->SetMaxHistory(2);
    // Alternating the two paths makes each call a real change of selection, so each one pushes an
    // entry. With a limit of 2, the count stays at 2 + 1 = 3.
    for (int i = 0; i < 6; ++i)
        tree_->SetSelectedPath(Root() + (i % 2 == 0 ? "/alpha" : "/empty"), false);
    EXPECT_EQ(tree_->GetBackCount(), 3);
}

// The computer, network and root items enter the history as any item does, and a rebuild, which
// lists every item afresh, keeps them.
TEST_F(TreeFileCtrlTest, BackAndForwardReturnToTheComputerNetworkAndRootItems)
{
    fs::create_directories(folder_.Path() / "share");
    folder_.Write("mounts",
        "/dev/sda1 " + Root() + " ext4 rw 0 0\nserver:/jobs " + (folder_ / "share") + " nfs4 rw 0 0\n");
    tree_->SetMountTable(folder_ / "mounts");
    tree_->ComputerItem()->setExpanded(true);
    // Child 0 is the drive on the root folder. Expanding it lists "alpha" so that the lambda below
    // can find it.
    tree_->ComputerItem()->child(0)->setExpanded(true);
    // Looked up on each use, because a Refresh frees every item and a stored pointer would dangle.
    const auto alpha = [&] { return tree_->PathToItem(Root() + "/alpha"); };
    ASSERT_NE(alpha(), nullptr);
    tree_->setCurrentItem(tree_->ComputerItem());
    tree_->setCurrentItem(alpha());
    // Only the computer item is behind alpha; the empty start was not pushed.
    ASSERT_EQ(tree_->GetBackCount(), 1);
    EXPECT_EQ(tree_->GetBackItemPath(0), ""); // the computer item has no path
    // The back entry is the computer item, which has no path. After the rebuild, GoBack still has
    // to find it.
    tree_->Refresh();
    tree_->GoBack();
    EXPECT_EQ(tree_->currentItem(), tree_->ComputerItem());
    ASSERT_EQ(tree_->GetForwardCount(), 1);
    EXPECT_EQ(tree_->GetForwardItemPath(0), Root() + "/alpha");
    tree_->GoForward();
    EXPECT_EQ(tree_->currentItem(), alpha());
    // Going forward pushed the computer item back, so the back history is again one entry long.
    EXPECT_EQ(tree_->GetBackCount(), 1);

    tree_->setCurrentItem(tree_->NetworkItem());
    // The network item moves to the forward history and must survive the Refresh that follows.
    tree_->GoBack(); // to alpha, leaving the network item in the forward history
    EXPECT_EQ(tree_->currentItem(), alpha());
    tree_->Refresh();
    tree_->GoForward();
    EXPECT_EQ(tree_->currentItem(), tree_->NetworkItem());
    tree_->GoBack();
    // Two steps back pass alpha and reach the computer item.
    tree_->GoBack();
    EXPECT_EQ(tree_->currentItem(), tree_->ComputerItem());

    tree_->SetRootFolder(Root());
    // The root item is an entry like the computer and network items; going back from alpha must
    // return to it.
    tree_->SetShowRootItem(true);
    tree_->setCurrentItem(tree_->RootItem());
    tree_->SetSelectedPath(Root() + "/alpha", false);
    tree_->GoBack();
    EXPECT_EQ(tree_->currentItem(), tree_->RootItem());
    EXPECT_EQ(tree_->GetForwardItemPath(tree_->GetForwardCount() - 1), Root() + "/alpha");
}

// Whatever deletes the root item lets go of it: nothing looks a path up from it afterwards.
TEST_F(TreeFileCtrlTest, ARootItemWhoseFolderIsGoneIsRemovedAndNeverUsedAgain)
{
    // A root folder that does not exist: opening its item finds it gone.
    tree_->SetShowRootItem(true);
    // The root item is switched on before the root folder is set, so the missing folder gets an
    // item that the control then finds gone.
    tree_->SetRootFolder(folder_ / "missing");
    // Lets the deferred removal of the root item run.
    QCoreApplication::processEvents();
    EXPECT_EQ(tree_->RootItem(), nullptr);
    EXPECT_EQ(tree_->topLevelItemCount(), 0);
    // With the root item gone, neither a lookup nor a selection under the missing folder may reach
    // it.
    EXPECT_EQ(tree_->SetSelectedPath(folder_ / "missing/a", false), nullptr);
    EXPECT_EQ(tree_->PathToItem(folder_ / "missing"), nullptr);

    // A root folder removed from outside, its item selected by the user.
    tree_->SetRootFolder(Root());
    ASSERT_NE(tree_->RootItem(), nullptr);
    ASSERT_NE(tree_->PathToItem(Root() + "/alpha"), nullptr);
    fs::remove_all(Root());
    // Selecting the item is what makes the control notice that its folder has vanished.
    tree_->setCurrentItem(tree_->RootItem());
    QCoreApplication::processEvents();
    EXPECT_EQ(tree_->RootItem(), nullptr);
    EXPECT_EQ(tree_->PathToItem(Root() + "/alpha"), nullptr);
    EXPECT_EQ(tree_->SetSelectedPath(Root() + "/alpha", false), nullptr);
}

TEST_F(TreeFileCtrlTest, ExpandAllEndsOnALinkLoopAndNeverEntersLinks)
{
    // The link inside alpha points back at photos. Entering it would repeat the whole tree without
    // end.
    fs::create_symlink(folder_.Path() / "photos", folder_.Path() / "photos/alpha/loop");
    tree_->SetRootFolder(Root());
    tree_->ExpandAll();
    QTreeWidgetItem* loop = tree_->PathToItem(Root() + "/alpha/loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->childCount(), 0);
    EXPECT_FALSE(loop->isExpanded());
    // The expansion still reached ordinary folders such as Beta.
    EXPECT_TRUE(tree_->PathToItem(Root() + "/Beta")->isExpanded());
    tree_->CollapseAll();
    EXPECT_FALSE(tree_->PathToItem(Root() + "/Beta")->isExpanded());

    // Shown so that the grab renders a laid-out, visible widget. The picture is saved to the test
    // output for a person to look at.
    tree_->show();
    tree_->SetSelectedPath(Root() + "/Beta/b1.jpg", false);
    tree_->grab().save(QString::fromStdString(OutputPath("file-tree.png")));
}

} // namespace

namespace {

class CountingUpTree : public CTreeFileCtrl {
public:
    // Replaces the base handler entirely. The test then checks that Backspace reaches this hook
    // and that the selection does not move.
    void OnUpOneLevel() override { ++ups; }
    int ups = 0;
};

struct UpdateStates {
    bool back;
    bool forward;
    bool up;
};

// Runs the three update handlers on fresh CmdUI objects and reads back whether each one enabled
// its command. The handlers are called on a const tree.
UpdateStates Updates(const CTreeFileCtrl& tree)
{
    fw::CmdUI back(1), forward(2), up(3);
    tree.OnUpdateGoBack(back);
    tree.OnUpdateGoForward(forward);
    tree.OnUpdateUpOneLevel(up);
    return { back.IsEnabled(), forward.IsEnabled(), up.IsEnabled() };
}

TEST_F(TreeFileCtrlTest, UpdateHandlersFollowTheHistoryAndTheParentAndBackspaceCallsTheUpHook)
{
    CountingUpTree tree;
    tree.SetRootFolder(Root());
    UpdateStates states = Updates(tree);
    EXPECT_FALSE(states.back || states.forward || states.up); // nothing selected, no history

    ASSERT_NE(tree.SetSelectedPath(Root() + "/alpha/a1.jpg", false), nullptr);
    states = Updates(tree);
    // The first entry pushed was "alpha", selected on the way to a1.jpg.
    EXPECT_TRUE(states.back); // the folder on the way was selected first
    EXPECT_TRUE(states.up);

    tree.SelectParentItem();
    EXPECT_EQ(tree.GetSelectedPath(), Root() + "/alpha");
    states = Updates(tree);
    EXPECT_TRUE(states.back);
    EXPECT_FALSE(states.up); // a top-level item has no parent
    // With no parent above alpha, SelectParentItem has nowhere to go.
    tree.SelectParentItem(); // so this leaves the selection alone
    EXPECT_EQ(tree.GetSelectedPath(), Root() + "/alpha");

    tree.GoBack();
    states = Updates(tree);
    // Going back from alpha returns to a1.jpg and pushes alpha forward.
    EXPECT_TRUE(states.forward);

    // The Backspace key press is expected to call OnUpOneLevel.
    QTest::keyClick(&tree, Qt::Key_Backspace);
    EXPECT_EQ(tree.ups, 1);
    EXPECT_EQ(tree.GetSelectedPath(), Root() + "/alpha/a1.jpg"); // the hook decides; the base does nothing
}

TEST_F(TreeFileCtrlTest, ItemsKeepTheirIconIndexesAndFoldersHaveAnOpenOne)
{
    tree_->SetRootFolder(Root());
    QTreeWidgetItem* alpha = tree_->PathToItem(Root() + "/alpha");
    QTreeWidgetItem* apple = tree_->PathToItem(Root() + "/apple.txt");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(apple, nullptr);
    // An item's stored icon index equals the index looked up for its path.
    EXPECT_EQ(tree_->GetItemIconIndex(alpha), tree_->GetIconIndex(Root() + "/alpha"));
    // Another folder's path gives the same open icon, so the open icon is shared by folders.
    EXPECT_EQ(tree_->GetItemOpenIconIndex(alpha), tree_->GetOpenIconIndex(Root() + "/Beta"));
    EXPECT_NE(tree_->GetItemOpenIconIndex(alpha), tree_->GetItemIconIndex(alpha));
    EXPECT_FALSE(GetSystemImageList().GetIcon(tree_->GetItemOpenIconIndex(alpha)).isNull());
    // A file has no separate open icon: both indexes are the same.
    EXPECT_EQ(tree_->GetItemOpenIconIndex(apple), tree_->GetItemIconIndex(apple));
    EXPECT_NE(tree_->GetItemIconIndex(apple), tree_->GetItemIconIndex(alpha));
    // A null item answers -1 for both indexes.
    EXPECT_EQ(tree_->GetItemIconIndex(nullptr), -1);
    EXPECT_EQ(tree_->GetItemOpenIconIndex(nullptr), -1);
}

// Whether the opaque pixels of the picture appear, unchanged, somewhere in the area of the image.
bool Shows(const QImage& image, const QRect& area, const QImage& picture)
{
    // Both images are converted to one format so that the raw ARGB values from pixel() can be
    // compared directly.
    const QImage sought = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage seen = image.convertToFormat(QImage::Format_ARGB32);
    // Only fully opaque picture pixels must match, because pixels with any transparency blend with
    // the row's background when drawn.
    const auto matchesAt = [&](int left, int top) {
        for (int y = 0; y < sought.height(); ++y) {
            for (int x = 0; x < sought.width(); ++x) {
                if (qAlpha(sought.pixel(x, y)) == 255 && seen.pixel(left + x, top + y) != sought.pixel(x, y))
                    return false;
            }
        }
        return true;
    };
    // QRect's bottom() and right() are inclusive, hence the +1. For an area with top 0 and height
    // 20, bottom() is 19, so a 16-pixel-tall picture is tried at tops 0 through 4.
    for (int top = area.top(); top + sought.height() <= area.bottom() + 1; ++top) {
        for (int left = area.left(); left + sought.width() <= area.right() + 1; ++left) {
            if (matchesAt(left, top))
                return true;
        }
    }
    return false;
}

// Renders an icon of the system image list at 16x16, the size both icon tests compare at.
QImage Picture(int index)
{
    return GetSystemImageList().GetIcon(index).pixmap(16, 16).toImage();
}

TEST_F(TreeFileCtrlTest, AFolderShowsItsOpenIconWhileSelectedWhetherExpandedOrNot)
{
    tree_->SetRootFolder(Root());
    tree_->show();
    QTreeWidgetItem* alpha = tree_->PathToItem(Root() + "/alpha");
    const QImage closed = Picture(tree_->GetItemIconIndex(alpha));
    const QImage open = Picture(tree_->GetItemOpenIconIndex(alpha));
    // The two pictures must differ, or the shown and not-shown checks below could not tell the
    // states apart.
    ASSERT_NE(closed, open);
    const auto shown = [&](const QImage& picture) {
        // visualItemRect is in viewport coordinates, so the viewport is grabbed, fresh on each
        // call, and the search stays inside alpha's row.
        return Shows(tree_->viewport()->grab().toImage(), tree_->visualItemRect(alpha), picture);
    };
    EXPECT_TRUE(shown(closed));
    EXPECT_FALSE(shown(open));
    tree_->setCurrentItem(alpha);
    EXPECT_TRUE(shown(open));
    EXPECT_FALSE(shown(closed));
    alpha->setExpanded(true);
    // Expanding the selected folder keeps the open icon.
    EXPECT_TRUE(shown(open));
    tree_->grab().save(QString::fromStdString(OutputPath("file-tree-open-folder.png")));
    tree_->setCurrentItem(tree_->PathToItem(Root() + "/apple.txt"));
    EXPECT_TRUE(alpha->isExpanded());
    // Once the selection moves away, alpha shows the closed icon again even though it stays
    // expanded, so the open icon follows selection, not expansion.
    EXPECT_TRUE(shown(closed));
    EXPECT_FALSE(shown(open));
}

TEST_F(TreeFileCtrlTest, TheShareOverlayMarksBothIconsOfASharedFolder)
{
    tree_->SetRootFolder(Root());
    QTreeWidgetItem* alpha = tree_->PathToItem(Root() + "/alpha");
    const int image = tree_->GetItemIconIndex(alpha);
    const int openImage = tree_->GetItemOpenIconIndex(alpha);
    // The icon is built from both indexes. Normal mode gives the closed picture and Selected mode
    // gives the open one, as the checks after the loop expect.
    const QIcon plain = TreeFileItemIcon(image, openImage, false);
    const QIcon shared = TreeFileItemIcon(image, openImage, true);
    for (const QIcon::Mode mode : { QIcon::Normal, QIcon::Selected }) {
        SCOPED_TRACE(mode);
        const QImage marked = shared.pixmap(16, 16, mode).toImage();
        EXPECT_NE(marked, plain.pixmap(16, 16, mode).toImage());
        EXPECT_EQ(marked.pixelColor(2, 11), QColor(0x1F, 0x5F, 0xBF)); // inside the overlay's disc
    }
    EXPECT_EQ(plain.pixmap(16, 16, QIcon::Normal).toImage(), Picture(image));
    EXPECT_EQ(plain.pixmap(16, 16, QIcon::Selected).toImage(), Picture(openImage));
    // Invalid indexes give a null icon even when the overlay is asked for.
    EXPECT_TRUE(TreeFileItemIcon(-1, -1, true).isNull());
}

TEST_F(TreeFileCtrlTest, CopiesAnItemAfterAnotherAndABranchWithItsChildren)
{
    tree_->SetRootFolder(Root());
    QTreeWidgetItem* alpha = tree_->PathToItem(Root() + "/alpha");
    alpha->setExpanded(true);
    QTreeWidgetItem* apple = tree_->PathToItem(Root() + "/apple.txt");

    // A null parent means the top level. Placed after alpha, which is first, the copy lands at
    // index 1.
    QTreeWidgetItem* copy = tree_->CopyItem(apple, nullptr, alpha);
    EXPECT_EQ(tree_->indexOfTopLevelItem(copy), 1);
    // The copy keeps the source's path, file flag and icon index.
    EXPECT_EQ(tree_->ItemToPath(copy), Root() + "/apple.txt");
    EXPECT_TRUE(tree_->ItemIsFile(copy));
    EXPECT_EQ(tree_->GetItemIconIndex(copy), tree_->GetItemIconIndex(apple));

    QTreeWidgetItem* beta = tree_->PathToItem(Root() + "/Beta");
    // A null "after" item appends the copy as Beta's last child.
    QTreeWidgetItem* last = tree_->CopyItem(apple, beta, nullptr);
    EXPECT_EQ(beta->indexOfChild(last), beta->childCount() - 1);

    // Copied into itself, the branch is copied once: its one child and the copy.
    QTreeWidgetItem* branch = tree_->CopyBranch(alpha, alpha, nullptr);
    // Only the child that existed before the copy is copied into the branch, so the copy placed
    // inside alpha does not copy itself.
    EXPECT_EQ(Texts(alpha), (std::vector<std::string> { "a1.jpg", "alpha" }));
    EXPECT_EQ(Texts(branch), (std::vector<std::string> { "a1.jpg" }));
    // The copied child keeps its own path instead of one derived from its new position, which
    // would be alpha/alpha/a1.jpg.
    EXPECT_EQ(tree_->ItemToPath(branch->child(0)), Root() + "/alpha/a1.jpg");
    EXPECT_EQ(branch->childIndicatorPolicy(), alpha->childIndicatorPolicy());
    // A null source copies nothing and returns null.
    EXPECT_EQ(tree_->CopyBranch(nullptr, beta, nullptr), nullptr);
}

} // namespace

namespace {

constexpr win::UINT kTreeId = 1001;

// A window with a tree control and a button made from a template, exchanging one path.
class TreeHost : public fw::CmdTarget, public fw::ControlHost {
public:
    TreeHost()
    {
        // The template holds a tree control with the id below and an OK button.
        const fw::DialogTemplate form { 400, "Folders", 160, 120,
            { { kTreeId, fw::ControlKind::tree, "", 7, 7, 146, 86 },
                { win::IDOK, fw::ControlKind::button, "OK", 103, 99, 50, 14 } } };
        // Creates the template's controls inside the host's window, with this object as their
        // host.
        CreateControls(form, *this, &window);
    }
    // Links the tree control's selection with the path member for UpdateData in both directions.
    void DoDataExchange(fw::DataExchange& dx) override { DDX_TreeFilePath(dx, kTreeId, path); }

    QWidget window;
    std::string path;
};

TEST_F(TreeFileCtrlTest, AttachesToATemplatesTreeControlAndExchangesTheSelectedPath)
{
    TreeHost host;
    const fw::Control& control = *host.GetDlgItem(kTreeId);
    // The OK button is not a tree control, so attaching to it fails.
    EXPECT_EQ(CTreeFileCtrl::Attach(CTreeFileCtrl::CreateObject(), *host.GetDlgItem(win::IDOK)), nullptr);
    EXPECT_EQ(CTreeFileCtrl::FromControl(control), nullptr);
    CTreeFileCtrl* tree = CTreeFileCtrl::Attach(CTreeFileCtrl::CreateObject(), control);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(CTreeFileCtrl::FromControl(control), tree);
    EXPECT_EQ(CTreeFileCtrl::Attach(CTreeFileCtrl::CreateObject(), control), nullptr); // one tree only
    host.window.show();
    // Activating the layout settles the geometry before it is compared.
    control.GetWidget()->layout()->activate();
    EXPECT_EQ(tree->geometry(), control.GetWidget()->rect()); // it fills the control

    tree->SetRootFolder(Root());
    host.path = Root() + "/alpha/a1.jpg";
    // FALSE moves the path from the host into the control, which selects it.
    EXPECT_TRUE(host.UpdateData(win::FALSE));
    EXPECT_EQ(tree->GetSelectedPath(), Root() + "/alpha/a1.jpg");
    tree->SetSelectedPath(Root() + "/Beta", false);
    // TRUE reads the control's selection back into the host's path.
    EXPECT_TRUE(host.UpdateData(win::TRUE));
    EXPECT_EQ(host.path, Root() + "/Beta");
}

// Drives mounted after the tree was built appear once their item is closed and opened again, and
// drives gone since disappear: opening reads the mount table afresh.
TEST_F(TreeFileCtrlTest, ReopeningTheComputerOrNetworkItemReadsTheDrivesAgain)
{
    fs::create_directories(folder_.Path() / "share");
    // Made on disk with a real space. In the mount table it is written with "\040", and the test
    // expects the decoded name.
    fs::create_directories(folder_.Path() / "old share");
    folder_.Write("mounts",
        "/dev/sda1 " + (folder_ / "other") + " ext4 rw 0 0\nserver:/old " + (folder_ / "old\\040share")
            + " nfs4 rw 0 0\n");
    tree_->SetMountTable(folder_ / "mounts");
    QTreeWidgetItem* computer = tree_->ComputerItem();
    QTreeWidgetItem* network = tree_->NetworkItem();
    computer->setExpanded(true);
    network->setExpanded(true);
    EXPECT_EQ(Texts(computer), (std::vector<std::string> { folder_ / "other" }));
    EXPECT_EQ(Texts(network), (std::vector<std::string> { folder_ / "old share" }));

    // The mount table is replaced while both items stay open with the old drives listed.
    folder_.Write("mounts",
        "/dev/sdb1 " + Root() + " ext4 rw 0 0\nserver:/jobs " + (folder_ / "share") + " nfs4 rw 0 0\n");
    for (QTreeWidgetItem* item : { computer, network }) {
        item->setExpanded(false);
        EXPECT_EQ(item->childCount(), 0);
        // The children are gone after the collapse, but the child flag stays, so the item can be
        // opened again.
        EXPECT_TRUE(tree_->ItemHasChildFlag(item));
        item->setExpanded(true);
    }
    EXPECT_EQ(Texts(computer), (std::vector<std::string> { Root() }));
    EXPECT_EQ(Texts(network), (std::vector<std::string> { folder_ / "share" }));
}

// Drive names are for the drives' own items: a drive mounted inside a folder shows its own name
// there, with or without a label.
TEST_F(TreeFileCtrlTest, AMountPointInsideAFolderShowsItsOwnName)
{
    folder_.Write("dev/sdz1", "");
    folder_.Write("dev/sdz2", "");
    fs::create_directories(folder_.Path() / "labels");
    // Only the second device has a label link, and it is mounted at alpha inside the first drive.
    fs::create_directory_symlink("../dev/sdz2", folder_.Path() / "labels/Card");
    folder_.Write("mounts",
        (folder_ / "dev/sdz1") + " " + Root() + " ext4 rw 0 0\n" + (folder_ / "dev/sdz2") + " " + Root()
            + "/alpha ext4 rw 0 0\n");
    tree_->SetVolumeLabels(folder_ / "labels");
    tree_->SetMountTable(folder_ / "mounts");
    tree_->ComputerItem()->setExpanded(true);
    EXPECT_EQ(
        Texts(tree_->ComputerItem()), (std::vector<std::string> { Root(), "Card (" + Root() + "/alpha)" }));
    QTreeWidgetItem* photos = tree_->ComputerItem()->child(0);
    photos->setExpanded(true);
    EXPECT_EQ(
        Texts(photos), (std::vector<std::string> { "alpha", "Beta", "empty", "apple.txt", "Zeta.txt" }));
    // Listed as a folder of the drive, the mount point keeps its own name "alpha" instead of the
    // drive's label text.
    EXPECT_TRUE(tree_->HasChildWithText(photos, "alpha"));

    tree_->SetRootFolder(Root());
    EXPECT_EQ(Texts(tree_->invisibleRootItem()),
        (std::vector<std::string> { "alpha", "Beta", "empty", "apple.txt", "Zeta.txt" }));
}

// Records what the control does and whether the wait cursor shows meanwhile.
class WatchedTree : public CTreeFileCtrl {
public:
    // Records the call and then lets the base class list as usual, so the tree is still built.
    void DisplayPath(const std::string& path, QTreeWidgetItem* parent) override
    {
        Note("list " + path);
        CTreeFileCtrl::DisplayPath(path, parent);
    }
    void DisplayDrives(QTreeWidgetItem* parent) override
    {
        Note("drives");
        CTreeFileCtrl::DisplayDrives(parent);
    }
    // Records only the path and does not call the base class.
    void OnSelectionChanged(QTreeWidgetItem*, const std::string& path) override { selected.push_back(path); }
    // Reads the override cursor at the moment of each call. A note gets " (waiting)" only while
    // the wait cursor is set.
    void Note(const std::string& what)
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        const bool waiting = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
        listed.push_back(what + (waiting ? " (waiting)" : ""));
    }
    std::vector<std::string> listed;
    std::vector<std::string> selected;
};

TEST_F(TreeFileCtrlTest, TheWaitCursorShowsWhileTheTreeIsBuiltOrAFolderListed)
{
    folder_.Write("mounts", "/dev/sda1 " + Root() + " ext4 rw 0 0\n");
    WatchedTree tree;
    tree.SetMountTable(folder_ / "mounts");
    tree.ComputerItem()->setExpanded(true);
    tree.SetRootFolder(Root());
    tree.PathToItem(Root() + "/alpha")->setExpanded(true);
    EXPECT_EQ(tree.listed,
        (std::vector<std::string> {
            "drives (waiting)", "list " + Root() + " (waiting)", "list " + Root() + "/alpha (waiting)" }));
    // The cursor override is removed again once listing ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Selecting a path selects each folder on the way, as a user going there would; a rebuild brings
// the selection back the same way, and the selection hook hears of each.
TEST_F(TreeFileCtrlTest, SelectingAPathSelectsEachFolderOnTheWayAndARebuildDoesSoAgain)
{
    folder_.Write("photos/alpha/deep/d1.jpg", "d");
    WatchedTree tree;
    tree.SetRootFolder(Root());
    ASSERT_NE(tree.SetSelectedPath(Root() + "/alpha/deep/d1.jpg", false), nullptr);
    const std::vector<std::string> walk { Root() + "/alpha", Root() + "/alpha/deep",
        Root() + "/alpha/deep/d1.jpg" };
    // Selecting the deep file made each folder on the way the selection in turn, and the hook
    // heard all three.
    EXPECT_EQ(tree.selected, walk);
    // Only the two folders were pushed; there was no selection before the first one.
    EXPECT_EQ(tree.GetBackCount(), 2);
    tree.selected.clear();
    tree.Refresh();
    // The rebuild walks down to the old selection the same way, and the hook hears each step
    // again.
    EXPECT_EQ(tree.selected, walk);
    EXPECT_EQ(tree.GetSelectedPath(), Root() + "/alpha/deep/d1.jpg");
}

} // namespace
