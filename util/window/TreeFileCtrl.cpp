/*
 * Shows the file system as a Qt tree: the contents of a given root folder, or the mounted drives
 * (under optional Computer and Network items), with each folder listed only when it is first
 * expanded. Items keep their path, raw name bytes, file flag and icon numbers in item data roles,
 * which lookups and sorting read back. Each setter stores its setting and rebuilds the whole tree
 * through Refresh, which reads the mount table again and reselects the previous path. Lookup and
 * SetSelectedPath walk a path's names down from the innermost mount's drive item or from the root
 * folder, listing items on the way. navigating_ marks changes the control makes itself, so that
 * OnCurrentChanged keeps them out of the history; items whose file has gone are removed later
 * through a queued call.
 */
#include "util/window/TreeFileCtrl.h"

#include "platform/qt/QtColour.h"
#include "util/NameEscapes.h"
#include "util/PathText.h"
#include "util/ShareEnumerator.h"
#include "util/SplitText.h"
#include "util/Wildcard.h"
#include "util/window/SystemImageList.h"
#include "util/window/TreeFileItemIcon.h"
#include "util/window/TreeFileItemRoles.h"
#include "util/window/WaitCursor.h"

#include <QHeaderView>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The one bit of attributeHideMask_ that CanDisplayFile tests: when set, files whose names start
// with '.' are hidden. No other bit of the mask has an effect there.
constexpr unsigned kHiddenAttribute = 0x2;

// The mounts whose folders hold the path, the innermost first. Copies: opening the computer item
// on the way reads the mount table again.
std::vector<MountPoint> MountsHolding(const std::vector<MountPoint>& mounts, const std::string& path)
{
    std::vector<MountPoint> holding;
    std::copy_if(mounts.begin(), mounts.end(), std::back_inserter(holding),
        [&](const MountPoint& mount) { return PathIsInside(path, mount.path); });
    // Longest mount path first, so the innermost mount comes first: with "/" and "/media/usb" both
    // holding "/media/usb/x", "/media/usb" is tried before "/". stable_sort keeps table order
    // between paths of equal length.
    std::stable_sort(holding.begin(), holding.end(),
        [](const MountPoint& a, const MountPoint& b) { return a.path.size() > b.path.size(); });
    return holding;
}

} // namespace

std::unique_ptr<CTreeFileCtrl> CTreeFileCtrl::CreateObject()
{
    return std::make_unique<CTreeFileCtrl>();
}

CTreeFileCtrl::CTreeFileCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::SelectedClicked); // gated by edit()
    // Expanding and collapsing drive the lazy listing: OnExpanded lists an unlisted item, and
    // OnCollapsed drops the listing again.
    connect(this, &QTreeWidget::itemExpanded, this, &CTreeFileCtrl::OnExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CTreeFileCtrl::OnCollapsed);
    connect(this, &QTreeWidget::currentItemChanged, this, &CTreeFileCtrl::OnCurrentChanged);
    connect(this, &QTreeWidget::itemChanged, this, &CTreeFileCtrl::OnItemChanged);
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, &CTreeFileCtrl::OnRowsAboutToBeRemoved);
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, &CTreeFileCtrl::OnAboutToReset);
}

CTreeFileCtrl::~CTreeFileCtrl()
{
    // The model outlives this part of the control; it must not call back into it.
    disconnect(model(), nullptr, this, nullptr);
    EndDragging();
    StopAllWatchers();
    // Set before clear(), so that the current-item changes caused by deleting the items stop early
    // in OnCurrentChanged, before any history or vanish check.
    navigating_ = true;
    clear();
}

void CTreeFileCtrl::SetRootFolder(const std::string& path)
{
    // Trailing slashes are dropped so that Lookup's path == rootFolder_ test and its
    // substr(rootFolder_.size()) line up with the paths it is given.
    rootFolder_ = WithoutTrailingSlashes(path);
    Refresh();
}

void CTreeFileCtrl::SetShowFiles(bool show)
{
    showFiles_ = show;
    Refresh();
}

void CTreeFileCtrl::SetShowMyComputer(bool show)
{
    showComputerItem_ = show;
    Refresh();
}

void CTreeFileCtrl::SetShowRootItem(bool show)
{
    showRootItem_ = show;
    Refresh();
}

void CTreeFileCtrl::SetMonitorChanges(bool monitor)
{
    // Stored atomically; DisplayPath reads it with load() to decide whether each folder it lists
    // is watched.
    monitoring_.store(monitor);
    Refresh();
}

void CTreeFileCtrl::SetShowNetwork(bool show)
{
    showNetwork_ = show;
    Refresh();
}

void CTreeFileCtrl::SetShowDriveNames(bool show)
{
    showDriveNames_ = show;
    Refresh();
}

void CTreeFileCtrl::SetVolumeLabels(const std::string& folder)
{
    volumeLabels_ = folder;
    Refresh();
}

std::string CTreeFileCtrl::GetDriveDisplayName(const std::string& path) const
{
    const MountPoint* mount = MountOfPath(mounts_, path);
    std::error_code error;
    // Only a mount point's own path gets a label. Its device is resolved through links, so that
    // "/dev/disk/..." style aliases and the device node compare equal.
    const fs::path device
        = mount != nullptr && mount->path == path ? fs::canonical(mount->device, error) : fs::path();
    if (device.empty() || error)
        return path;
    // Each entry of the volumeLabels_ folder is resolved too; the first one that resolves to the
    // same device names the drive, for example "Data (/media/data)". A missing folder or any
    // resolution error leaves the plain path.
    for (fs::directory_iterator entry(volumeLabels_, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code linkError;
        if (fs::canonical(entry->path(), linkError) == device && !linkError)
            return DecodeVolumeLabelName(entry->path().filename().string()) + " (" + path + ")";
    }
    return path;
}

void CTreeFileCtrl::SetAttributeHideMask(unsigned mask)
{
    attributeHideMask_ = mask;
    Refresh();
}

void CTreeFileCtrl::SetFileNameMask(const std::string& mask)
{
    fileNameMask_ = mask;
    Refresh();
}

void CTreeFileCtrl::SetShowSharedOverlay(bool show)
{
    showShareOverlay_ = show;
    Refresh();
}

void CTreeFileCtrl::SetCompressedColour(win::COLORREF colour)
{
    compressedColour_ = colour;
    Refresh();
}

void CTreeFileCtrl::SetUseCompressedColour(bool use)
{
    useCompressedColour_ = use;
    Refresh();
}

void CTreeFileCtrl::SetUseEncryptedColour(bool use)
{
    useEncryptedColour_ = use;
    Refresh();
}

void CTreeFileCtrl::SetNetworkResourceType(int type)
{
    networkResourceType_ = type;
    Refresh();
}

void CTreeFileCtrl::SetExtensionMode(int mode)
{
    extensionMode_ = mode;
    Refresh();
}

void CTreeFileCtrl::SetFlags(unsigned flags)
{
    // Bits: 0x01 show files, 0x02 drag and drop, 0x04 rename, 0x08 open, 0x10 properties, 0x20
    // delete. For example, 0x05 shows files and allows only renaming. SetShowFiles comes last
    // because it alone rebuilds the tree.
    allowDragDrop_ = (flags & 0x02) != 0;
    allowRename_ = (flags & 0x04) != 0;
    allowOpen_ = (flags & 0x08) != 0;
    allowProperties_ = (flags & 0x10) != 0;
    allowDelete_ = (flags & 0x20) != 0;
    SetShowFiles((flags & 0x01) != 0);
}

bool CTreeFileCtrl::MatchesFileNameMask(const std::string& name) const
{
    // The mask "*.*" is taken as matching every name without consulting the wildcard matcher.
    return fileNameMask_ == "*.*" || WildcardMatchNoCase(fileNameMask_, name);
}

bool CTreeFileCtrl::CanDisplayFile(const fs::directory_entry& entry) const
{
    std::error_code error;
    // An entry whose type cannot be read makes is_directory return false, and it is then treated
    // as a file.
    if (!showFiles_ || entry.is_directory(error))
        return false;
    return (attributeHideMask_ & kHiddenAttribute) == 0 || !entry.path().filename().string().starts_with('.');
}

bool CTreeFileCtrl::CanDisplayFolder(const fs::directory_entry& entry) const
{
    std::error_code error;
    const std::string name = entry.path().filename().string();
    // Folders ignore both the name mask and the hidden-file bit, so dot-named folders are always
    // shown.
    return entry.is_directory(error) && name != "." && name != "..";
}

bool CTreeFileCtrl::CanDisplayDrive(const std::string& path) const
{
    const MountPoint* mount = MountOfPath(mounts_, path);
    // A path on no known mount is always shown; otherwise the mount's kind value is tested as a
    // bit against driveHideMask_.
    return mount == nullptr || (driveHideMask_ & static_cast<unsigned>(mount->kind)) == 0;
}

bool CTreeFileCtrl::CanDisplayNetworkItem(const MountPoint&) const
{
    return true;
}

void CTreeFileCtrl::SetMountTable(const std::string& tablePath, const std::string& blockDevices)
{
    mountTable_ = tablePath;
    blockDevices_ = blockDevices;
    Refresh();
}

void CTreeFileCtrl::SetDriveHideMask(unsigned mask)
{
    driveHideMask_ = mask;
    Refresh();
}

bool CTreeFileCtrl::CanMonitor(const std::string& path) const
{
    const MountPoint* mount = MountOfPath(mounts_, path);
    // Removable and optical mounts are never watched; a path on no known mount is.
    return mount == nullptr || (mount->kind != DriveKind::removable && mount->kind != DriveKind::cdRom);
}

void CTreeFileCtrl::UseSystemImageList()
{
    Refresh();
}

void CTreeFileCtrl::Refresh()
{
    const WaitCursor wait;
    // The selection and whether it was open are read before clear() destroys the items;
    // RestoreSelection later looks the path up in the new tree.
    const std::string selected = GetSelectedPath();
    const bool expanded = currentItem() != nullptr && currentItem()->isExpanded();
    GetShareEnumerator().Refresh();
    StopAllWatchers();
    navigating_ = true;
    clear();
    // clear() deleted these items. Many methods compare items against these pointers, so they must
    // not keep pointing at deleted ones.
    computerItem_ = nullptr;
    networkItem_ = nullptr;
    rootItem_ = nullptr;
    // Read before any listing, because DisplayDrives, CanDisplayDrive and GetDriveDisplayName all
    // consult mounts_.
    ReadMounts();
    if (!rootFolder_.empty()) {
        DisplayPath(rootFolder_, invisibleRootItem());
    } else {
        if (showComputerItem_)
            computerItem_ = AddSpecialItem("Computer");
        else
            DisplayDrives(invisibleRootItem());
        // Linux has no browsable neighbourhood: the network item holds the mounted network shares.
        if (showNetwork_)
            networkItem_ = AddSpecialItem("Network");
    }
    // Cleared before restoring, so that the walk back to the old selection passes through
    // OnCurrentChanged like a user's selection, while restoringSelection_ keeps it out of the
    // history.
    navigating_ = false;
    if (!selected.empty())
        RestoreSelection(selected, expanded);
}

void CTreeFileCtrl::RestoreSelection(const std::string& path, bool expand)
{
    // The selection comes back as any selection does, the hook hearing of each item on the way;
    // the history, of paths, has lost nothing.
    const bool wasRestoring = std::exchange(restoringSelection_, true);
    SetSelectedPath(path, expand);
    restoringSelection_ = wasRestoring;
}

void CTreeFileCtrl::ReadMounts()
{
    mounts_ = ReadMountTable(mountTable_, blockDevices_);
}

std::string CTreeFileCtrl::ItemToPath(const QTreeWidgetItem* item) const
{
    return item != nullptr ? BytesOf(item->data(0, kPathRole)) : std::string();
}

std::string CTreeFileCtrl::ShownName(const std::string& name, bool extensionHidden)
{
    // stem() drops only the last extension: "a.tar.gz" shows as "a.tar", and ".profile" keeps its
    // whole name.
    return extensionHidden ? fs::path(name).stem().string() : name;
}

bool CTreeFileCtrl::ItemIsFile(const QTreeWidgetItem* item) const
{
    return item != nullptr && item->data(0, kFileRole).toBool();
}

std::string CTreeFileCtrl::GetItemDisplayName(CTreeFileCtrlItemInfo& info) const
{
    // Mode 0 drops the extension of a file; 1, and 2 as the desktop shows names, keep it.
    info.extensionHidden
        = extensionMode_ == 0 && IsFile(info.path) && !fs::path(info.name).extension().empty();
    return ShownName(info.name, info.extensionHidden);
}

QTreeWidgetItem* CTreeFileCtrl::InsertFileItem(QTreeWidgetItem* parent, CTreeFileCtrlItemInfo info,
    bool shared, int image, int openImage, bool checkChildren)
{
    // Drive names are for the drives' own items; a mount point inside a folder shows its name.
    const bool driveItem = parent == computerItem_ || parent == networkItem_
        || (parent == invisibleRootItem() && rootFolder_.empty());
    const std::string text = driveItem && IsDrive(info.path) && showDriveNames_
        ? GetDriveDisplayName(info.path)
        : GetItemDisplayName(info);
    auto* item = new QTreeWidgetItem(parent, QStringList(LabelOf(text)));
    // Name and path are stored as raw bytes and read back with BytesOf. FindChildByName and
    // ItemToPath therefore compare exact bytes whatever their encoding; only the label is
    // converted for display.
    item->setData(0, kNameRole, BytesValue(info.name));
    item->setData(0, kExtensionHiddenRole, info.extensionHidden);
    item->setData(0, kPathRole, BytesValue(info.path));
    item->setData(0, kFileRole, info.file);
    ApplyIcons(item, image, openImage, shared);
    if (useCompressedColour_ && IsCompressed(info.path))
        item->setForeground(0, fw::ToQColor(compressedColour_));
    else if (useEncryptedColour_ && IsEncrypted(info.path))
        item->setForeground(0, fw::ToQColor(encryptedColour_));
    // Files never get an expand button; a folder keeps one until listing finds it empty.
    SetItemChildFlag(item, !info.file && (!checkChildren || HasSubItems(info.path)));
    Qt::ItemFlags flags = item->flags();
    // Tells the view that a file item is a leaf, in addition to the child flag set above.
    if (info.file)
        flags |= Qt::ItemNeverHasChildren;
    item->setFlags(flags);
    return item;
}

void CTreeFileCtrl::ApplyIcons(QTreeWidgetItem* item, int image, int openImage, bool shared)
{
    item->setData(0, kImageRole, image);
    item->setData(0, kOpenImageRole, openImage);
    item->setIcon(0, TreeFileItemIcon(image, openImage, shared));
}

void CTreeFileCtrl::SetItemIcons(QTreeWidgetItem* item)
{
    const std::string path = ItemToPath(item);
    const bool file = ItemIsFile(item);
    // A file has no open icon of its own: its kind (which may mean reading its content) is looked
    // up once.
    const int image = GetIconIndex(path);
    ApplyIcons(
        item, image, file ? image : GetOpenIconIndex(path), !file && showShareOverlay_ && IsShared(path));
}

void CTreeFileCtrl::SortChildren(QTreeWidgetItem* parent)
{
    // Taken out and put back, the items would lose their open state: the folders open below stay
    // open.
    std::vector<QTreeWidgetItem*> open;
    // Walks down only through expanded items, gathering every one of them at any depth, so that
    // each can be reopened after the children are put back.
    std::vector<QTreeWidgetItem*> below { parent };
    while (!below.empty()) {
        QTreeWidgetItem* item = below.back();
        below.pop_back();
        for (int i = 0; i < item->childCount(); ++i) {
            if (item->child(i)->isExpanded()) {
                open.push_back(item->child(i));
                below.push_back(item->child(i));
            }
        }
    }
    QList<QTreeWidgetItem*> children = parent->takeChildren();
    std::stable_sort(children.begin(), children.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        if (ItemIsFile(a) != ItemIsFile(b))
            return !ItemIsFile(a);
        // By the names as shown, letter case ignored; names shown alike keep the order of their bytes.
        const std::string nameA = BytesOf(a->data(0, kNameRole));
        const std::string nameB = BytesOf(b->data(0, kNameRole));
        const int order = LabelOf(nameA).compare(LabelOf(nameB), Qt::CaseInsensitive);
        // Labels equal but for case fall back to raw byte order: "B" (0x42) sorts before "b"
        // (0x62).
        return order != 0 ? order < 0 : nameA < nameB;
    });
    parent->addChildren(children);
    // Saved and restored rather than cleared, because SortChildren also runs inside DisplayPath,
    // which has already set the flag.
    const bool wasNavigating = std::exchange(navigating_, true);
    for (QTreeWidgetItem* item : open)
        item->setExpanded(true);
    navigating_ = wasNavigating;
}

void CTreeFileCtrl::DisplayPath(const std::string& path, QTreeWidgetItem* parent)
{
    const bool wasNavigating = std::exchange(navigating_, true);
    // The old children are deleted first, so listing a folder again never duplicates its items.
    qDeleteAll(parent->takeChildren());
    // With a root folder and a shown root item, the top level gets only that item; expanding it
    // reaches OnExpanded while it is still childless, and that expansion lists the root folder
    // under it.
    if (parent == invisibleRootItem() && !rootFolder_.empty() && showRootItem_) {
        rootItem_ = InsertFileItem(parent, { rootFolder_, rootFolder_ }, false, GetIconIndex(rootFolder_),
            GetOpenIconIndex(rootFolder_), false);
        navigating_ = wasNavigating;
        rootItem_->setExpanded(true);
        return;
    }
    std::error_code error;
    int added = 0;
    // Iteration stops at the first error and keeps what was listed before it; a folder that cannot
    // be opened lists nothing.
    for (fs::directory_iterator entries(path, error), end; !error && entries != end;
         entries.increment(error)) {
        CTreeFileCtrlItemInfo info { entries->path().string(), entries->path().filename().string() };
        if (CanDisplayFolder(*entries)) {
            InsertFileItem(parent, info, showShareOverlay_ && IsShared(info.path), GetIconIndex(info.path),
                GetOpenIconIndex(info.path), true);
        } else if (MatchesFileNameMask(info.name) && CanDisplayFile(*entries)) {
            info.file = true;
            const int image = GetIconIndex(info.path);
            InsertFileItem(parent, info, false, image, image, true);
        } else {
            continue;
        }
        // Only shown entries count, so a folder holding only masked or hidden files ends with no
        // expand button.
        ++added;
    }
    SortChildren(parent);
    if (added == 0 && parent != invisibleRootItem())
        SetItemChildFlag(parent, false);
    // Watching starts after the listing, and only while monitoring is on; every folder displayed
    // this way is watched.
    if (monitoring_.load())
        StartWatchingFolder(path);
    navigating_ = wasNavigating;
}

QTreeWidgetItem* CTreeFileCtrl::AddSpecialItem(const char* text)
{
    auto* item = new QTreeWidgetItem(invisibleRootItem(), QStringList(QString::fromUtf8(text)));
    // An expand button with no children makes the first expansion pass OnExpanded's test and reach
    // ExpandItem, which lists the drives.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    item->setIcon(0, GetSystemImageList().GetIcon(GetSystemImageList().GetIconIndex("/")));
    return item;
}

void CTreeFileCtrl::DisplayDrives(QTreeWidgetItem* parent)
{
    if (ListDrives(parent, false) == 0 && parent != invisibleRootItem())
        SetItemChildFlag(parent, false);
}

bool CTreeFileCtrl::EnumNetworkResources(QTreeWidgetItem* parent)
{
    constexpr int kPrintResources = 2; // mounted file systems are all disk resources
    const int listed = networkResourceType_ != kPrintResources ? ListDrives(parent, true) : 0;
    if (listed == 0)
        SetItemChildFlag(parent, false);
    return listed > 0;
}

int CTreeFileCtrl::ListDrives(QTreeWidgetItem* parent, bool network)
{
    int listed = 0;
    for (const MountPoint& mount : mounts_) {
        if (mount.network != network || !CanDisplayDrive(mount.path)
            || (network && !CanDisplayNetworkItem(mount)))
            continue;
        InsertFileItem(parent, { mount.path, mount.path, network }, showShareOverlay_ && IsShared(mount.path),
            GetIconIndex(mount.path), GetOpenIconIndex(mount.path), true);
        ++listed;
    }
    return listed;
}

void CTreeFileCtrl::ExpandItem(QTreeWidgetItem* item)
{
    const WaitCursor wait;
    // The drives are read afresh, so that one mounted since appears.
    if (item == computerItem_) {
        ReadMounts();
        DisplayDrives(item);
        return;
    }
    if (item == networkItem_) {
        ReadMounts();
        EnumNetworkResources(item);
        return;
    }
    const std::string path = ItemToPath(item);
    if (IsDrive(path) && !CanAccessDrive(path)) {
        // No medium: the drive shows no listing until one is there.
        collapseItem(item);
        return;
    }
    std::error_code error;
    if (fs::is_directory(path, error)) {
        // Under a root folder there is no computer item whose expansion rereads the mounts, so the
        // root item's expansion does it instead.
        if (item == rootItem_)
            ReadMounts();
        DisplayPath(path, item);
        return;
    }
    // The path is neither a folder nor a drive without a medium: it has gone or is no longer a
    // folder, so the item is dropped once the view has finished with it.
    RemoveVanished(item);
}

// Removes an item whose path is no longer a folder once the view has finished with it (it may be in
// the middle of expanding or selecting the item). The item is held meanwhile: the same file may show
// under another drive too, and that item is not the one found vanished.
void CTreeFileCtrl::RemoveVanished(QTreeWidgetItem* vanished)
{
    QMetaObject::invokeMethod(
        this,
        [this, held = Hold(vanished)] {
            std::error_code error;
            // Null means the held item is no longer in the tree (for example, Refresh rebuilt it),
            // and nothing is left to remove.
            QTreeWidgetItem* item = ItemAgain(*held);
            if (item == nullptr)
                return;
            const std::string& path = held->Place().path;
            // symlink_status does not follow links, so a dangling link still exists. A file item
            // that exists stays, and a folder item stays only while its path is still a folder.
            const bool exists = fs::exists(fs::symlink_status(path, error));
            if (exists && (ItemIsFile(item) || fs::is_directory(path, error)))
                return;
            // Marked as navigating so that the current-item change caused by the deletion is not
            // recorded or checked again.
            const bool wasNavigating = std::exchange(navigating_, true);
            RemoveItem(item);
            navigating_ = wasNavigating;
        },
        Qt::QueuedConnection);
}

// Removes an item whose file has gone; its parent keeps the expand button while siblings remain.
void CTreeFileCtrl::RemoveItem(QTreeWidgetItem* item)
{
    QTreeWidgetItem* parent = item->parent();
    // Deleting a QTreeWidgetItem detaches it from its parent, so childCount below already leaves
    // it out.
    delete item;
    if (parent != nullptr && parent->childCount() == 0)
        SetItemChildFlag(parent, false);
}

void CTreeFileCtrl::OnExpanded(QTreeWidgetItem* item)
{
    // Only an unlisted item with a forced indicator is listed. An item already holding children,
    // such as one reopened by SortChildren, is left as it is.
    if (item->childCount() == 0 && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        ExpandItem(item);
}

void CTreeFileCtrl::OnCollapsed(QTreeWidgetItem* item)
{
    const WaitCursor wait;
    const std::string path = ItemToPath(item);
    // A collapsed drive's watch ends here; the drives listed under the computer or network item
    // are stopped below.
    if (IsDrive(path))
        StopWatchingFolder(path);
    const bool special = item == rootItem_ || item == computerItem_ || item == networkItem_;
    if (item == computerItem_ || item == networkItem_) {
        for (int i = 0; i < item->childCount(); ++i)
            StopWatchingFolder(ItemToPath(item->child(i))); // the drives go with the listing
    }
    // Collapsing forgets the listing, so that expanding again reads the folder (or the drives)
    // afresh.
    if (QTreeWidgetItem* current = currentItem(); current != nullptr && current != item) {
        // When the current item lies somewhere inside the collapsed one, the selection moves up to
        // it before its descendants are deleted, so the current item is never one about to be
        // destroyed.
        for (QTreeWidgetItem* up = current->parent(); up != nullptr; up = up->parent()) {
            if (up == item) {
                setCurrentItem(item);
                break;
            }
        }
    }
    // The expand button stays only on a folder that had something to list; the computer, network
    // and root items keep theirs.
    const bool wasNavigating = std::exchange(navigating_, true);
    DeleteChildren(item, !special);
    if (special)
        SetItemChildFlag(item, true);
    navigating_ = wasNavigating;
}

bool CTreeFileCtrl::IsDriveItem(const QTreeWidgetItem* item) const
{
    if (item == nullptr || ItemToPath(item).empty())
        return false;
    const QTreeWidgetItem* parent = item->parent();
    // Top-level items have no parent, so with no root folder they are the drives; otherwise an
    // item is a drive only directly under the computer or network item.
    return parent == nullptr ? rootFolder_.empty() : parent == computerItem_ || parent == networkItem_;
}

QTreeWidgetItem* CTreeFileCtrl::FindChildByName(QTreeWidgetItem* parent, const std::string& name) const
{
    const QVariant wanted = BytesValue(name);
    for (int i = 0; i < parent->childCount(); ++i) {
        // Matches raw name bytes. Drive items store the mount path as their name, so a whole mount
        // path such as "/media/usb" finds its drive item.
        if (parent->child(i)->data(0, kNameRole) == wanted)
            return parent->child(i);
    }
    return nullptr;
}

std::string CTreeFileCtrl::DriveOf(const std::string& path) const
{
    // With a root folder, the whole tree counts as one drive: the root folder itself.
    if (!rootFolder_.empty())
        return rootFolder_;
    return DriveOfPath(mounts_, path);
}

void CTreeFileCtrl::ExpandForWalk(QTreeWidgetItem* item)
{
    // Lists the item directly when it is unlisted, rather than relying on setExpanded, which
    // signals nothing for an item already expanded; the walk then finds its children either way.
    if (item->childCount() == 0 && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        ExpandItem(item);
    item->setExpanded(true);
}

QTreeWidgetItem* CTreeFileCtrl::Lookup(const std::string& rawPath, bool expandOnWay)
{
    const std::string path(WithoutTrailingSlashes(rawPath));
    if (path.empty())
        return nullptr;
    if (rootFolder_.empty()) {
        // A drive mounted inside another may be listed as a drive or only as a folder of the other.
        for (const MountPoint& mount : MountsHolding(mounts_, path)) {
            if (QTreeWidgetItem* item = LookupFromDrive(mount.path, mount.network, path, expandOnWay))
                return item;
        }
        return nullptr;
    }
    // Paths outside the root folder find nothing. The root folder itself gives rootItem_ only for
    // a lookup without expansion (null when the root item is hidden).
    if (path == rootFolder_ || !PathIsInside(path, rootFolder_))
        return path == rootFolder_ && !expandOnWay ? rootItem_ : nullptr;
    QTreeWidgetItem* start = invisibleRootItem();
    if (rootItem_ != nullptr) {
        start = rootItem_;
        if (expandOnWay)
            ExpandForWalk(start);
    }
    // For example, root "/home" and path "/home/a/b" leave "/a/b", walked from the root item or,
    // when that is hidden, from the top level.
    return WalkSegments(start, path.substr(rootFolder_.size()), expandOnWay);
}

QTreeWidgetItem* CTreeFileCtrl::LookupFromDrive(
    const std::string& drive, bool network, const std::string& path, bool expandOnWay)
{
    if (!PathIsInside(path, drive))
        return nullptr;
    QTreeWidgetItem* parent = invisibleRootItem();
    // Without the matching computer or network item, the drives are top-level items under the
    // invisible root.
    if (QTreeWidgetItem* special = network ? networkItem_ : computerItem_; special != nullptr) {
        parent = special;
        if (expandOnWay)
            ExpandForWalk(parent);
    }
    QTreeWidgetItem* driveItem = FindChildByName(parent, drive);
    if (driveItem == nullptr)
        return nullptr;
    return WalkSegments(driveItem, path.substr(drive.size()), expandOnWay);
}

// Follows the names of `rest` down from `start`; when expanding on the way, each item passed (the
// root item aside) is selected and expanded, as a user walking there would.
QTreeWidgetItem* CTreeFileCtrl::WalkSegments(
    QTreeWidgetItem* start, const std::string& rest, bool expandOnWay)
{
    std::vector<std::string> segments;
    SplitText(rest, segments, "/");
    QTreeWidgetItem* parent = start;
    for (const std::string& segment : segments) {
        if (expandOnWay && parent != invisibleRootItem()) {
            if (parent != rootItem_)
                setCurrentItem(parent);
            ExpandForWalk(parent);
        }
        QTreeWidgetItem* child = FindChildByName(parent, segment);
        if (child == nullptr)
            return nullptr;
        parent = child;
    }
    // An empty rest leaves start unchanged; the invisible root stands for no item, so null is
    // returned for it.
    return parent == invisibleRootItem() ? nullptr : parent;
}

// Every item showing the path: a mount nested in another can appear both as its own drive item and
// as a folder under the outer drive. Each is returned, innermost drive first, and nothing is
// expanded.
std::vector<QTreeWidgetItem*> CTreeFileCtrl::ListedItemsOf(const std::string& drive)
{
    std::vector<QTreeWidgetItem*> items;
    if (!rootFolder_.empty()) {
        if (QTreeWidgetItem* item = PathToItem(drive))
            items.push_back(item);
        return items;
    }
    for (const MountPoint& mount : MountsHolding(mounts_, drive)) {
        if (QTreeWidgetItem* item = LookupFromDrive(mount.path, mount.network, drive, false))
            items.push_back(item);
    }
    return items;
}

QTreeWidgetItem* CTreeFileCtrl::PathToItem(const std::string& path) const
{
    // Lookup is not const; with expandOnWay false it neither selects nor lists anything on the
    // way.
    return const_cast<CTreeFileCtrl*>(this)->Lookup(path, false);
}

QTreeWidgetItem* CTreeFileCtrl::SetSelectedPath(const std::string& path, bool expand)
{
    // With expansion, Lookup selects and lists each item down the way, so the target's item exists
    // before it is made current.
    QTreeWidgetItem* item = Lookup(path, true);
    if (item == nullptr)
        return nullptr;
    setCurrentItem(item);
    scrollToItem(item);
    if (expand)
        ExpandForWalk(item);
    return item;
}

std::string CTreeFileCtrl::GetSelectedPath() const
{
    return ItemToPath(currentItem());
}

void CTreeFileCtrl::OnCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (current == nullptr)
        return;
    const std::string currentPath = ItemToPath(current);
    // A drive stands whether or not its mount point answers; its serial is read on selection.
    const bool drive = IsDrive(currentPath);
    if (drive)
        ReadVolumeSerial(currentPath);
    // Changes the control makes itself stop here, after the serial read, out of the history and
    // the vanish check.
    if (navigating_)
        return;
    std::error_code error;
    // Drives are exempt; any other item whose path no longer exists, even as a dangling link, is
    // removed instead of being selected.
    if (!drive && !currentPath.empty() && !fs::exists(fs::symlink_status(currentPath, error))) {
        RemoveVanished(current);
        return;
    }
    // Any item left enters the history, the computer and network items too.
    if (previous != nullptr && !restoringSelection_) {
        // The cap lets back_ reach one more than the maximum: with GetMaxHistory() at 10, an
        // eleventh entry is pushed freely, then each later push first drops the oldest, keeping
        // 11.
        if (static_cast<int>(back_.size()) > GetMaxHistory())
            back_.erase(back_.begin());
        back_.push_back(HistoryEntryOf(previous));
    }
    OnSelectionChanged(current, currentPath);
}

void CTreeFileCtrl::OnSelectionChanged(QTreeWidgetItem*, const std::string&) { }

void CTreeFileCtrl::ExpandAll()
{
    // Depth first; a folder is entered once per (device, inode) on the way down and a symbolic
    // link never, so that a link loop or a mount seen twice ends.
    struct Step {
        QTreeWidgetItem* item;
        std::set<std::pair<dev_t, ino_t>> onTheWay;
    };
    std::vector<Step> steps;
    // Pushed in reverse so the first top-level item is popped and handled first.
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        steps.push_back({ topLevelItem(i), {} });
    while (!steps.empty()) {
        Step step = std::move(steps.back());
        steps.pop_back();
        QTreeWidgetItem* item = step.item;
        // The computer and network items have no path; they skip the folder test and are always
        // expanded.
        if (item != computerItem_ && item != networkItem_) {
            struct stat info { };
            const std::string path = ItemToPath(item);
            // lstat does not follow links, so a link to a folder fails S_ISDIR and is never
            // entered. insert fails for a folder already met on this branch's way down.
            if (ItemIsFile(item) || ::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)
                || !step.onTheWay.insert({ info.st_dev, info.st_ino }).second)
                continue;
        }
        ExpandForWalk(item);
        // Each child gets its own copy of the set, so the same folder reached along two separate
        // branches is expanded in both; only a repeat on one path down is cut.
        for (int i = item->childCount() - 1; i >= 0; --i)
            steps.push_back({ item->child(i), step.onTheWay });
    }
}

void CTreeFileCtrl::CollapseAll()
{
    collapseAll();
}
