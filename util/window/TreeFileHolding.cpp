// What the file tree holds across events that may delete items: its own members (the root, computer
// and network items, the items of a drag, a press and an edit) and the items its operations hold.
// Whatever deletes an item lets go of it everywhere as its row goes; an operation then finds its
// item again in its place, under the drive item it was under.
#include "util/window/TreeFileCtrl.h"

std::shared_ptr<TreeFileHeldItem> CTreeFileCtrl::Hold(QTreeWidgetItem* item) const
{
    return std::make_shared<TreeFileHeldItem>(held_, item, PlaceOf(item));
}

TreeFileItemPlace CTreeFileCtrl::PlaceOf(const QTreeWidgetItem* item) const
{
    TreeFileItemPlace place;
    place.path = ItemToPath(item);
    for (const QTreeWidgetItem* up = item; up != nullptr && rootFolder_.empty(); up = up->parent()) {
        if (IsDriveItem(up)) {
            place.drive = ItemToPath(up);
            place.network = networkItem_ != nullptr && up->parent() == networkItem_;
            break;
        }
    }
    return place;
}

QTreeWidgetItem* CTreeFileCtrl::ItemAgain(const TreeFileHeldItem& held)
{
    if (held.Item() != nullptr)
        return held.Item();
    const TreeFileItemPlace& place = held.Place();
    if (place.path.empty())
        return nullptr;
    if (place.drive.empty())
        return PathToItem(place.path); // one item a path in the tree of a root folder
    return LookupFromDrive(place.drive, place.network, place.path, false);
}

// Items about to go (a folder listed again, collapsed, or the tree rebuilt): a drag of one of them
// ends dropping nothing, and no pointer to them is kept.
void CTreeFileCtrl::OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    const auto going = [&](QTreeWidgetItem* item) {
        for (QModelIndex index = indexFromItem(item); index.isValid(); index = index.parent()) {
            if (index.parent() == parent && index.row() >= first && index.row() <= last)
                return true;
        }
        return false;
    };
    if (dropTarget_ != nullptr && going(dropTarget_))
        dropTarget_ = nullptr;
    if (dragItem_ != nullptr && going(dragItem_))
        EndDragging();
    for (QTreeWidgetItem** kept : { &pressed_, &editing_, &rootItem_, &computerItem_, &networkItem_ }) {
        if (*kept != nullptr && going(*kept))
            *kept = nullptr;
    }
    held_->LetGo(going);
}

void CTreeFileCtrl::OnAboutToReset()
{
    dropTarget_ = nullptr;
    EndDragging();
    for (QTreeWidgetItem** kept : { &pressed_, &editing_, &rootItem_, &computerItem_, &networkItem_ })
        *kept = nullptr;
    held_->LetGoOfAll();
}
