// The back and forward history, going up a level, the update handlers of the history commands, and
// the icon indexes of items.
#include "util/window/TreeFileCtrl.h"

#include "platform/qt/fw/CmdUI.h"
#include "util/window/SystemImageList.h"
#include "util/window/TreeFileItemRoles.h"

#include <algorithm>
#include <optional>

namespace {

// The index kept in the role, or -1 for no item or an item given none (the computer item).
int IndexIn(const QTreeWidgetItem* item, int role)
{
    const QVariant index = item != nullptr ? item->data(0, role) : QVariant();
    return index.isValid() ? index.toInt() : -1;
}

} // namespace

CTreeFileCtrl::HistoryEntry CTreeFileCtrl::HistoryEntryOf(const QTreeWidgetItem* item) const
{
    if (item != nullptr && item == computerItem_)
        return { {}, HistoryEntry::Special::computer };
    if (item != nullptr && item == networkItem_)
        return { {}, HistoryEntry::Special::network };
    return { ItemToPath(item) };
}

QTreeWidgetItem* CTreeFileCtrl::SelectHistoryEntry(const HistoryEntry& entry)
{
    QTreeWidgetItem* item = nullptr;
    switch (entry.special) {
    case HistoryEntry::Special::computer:
        item = computerItem_;
        break;
    case HistoryEntry::Special::network:
        item = networkItem_;
        break;
    case HistoryEntry::Special::none:
        // The root item is found by its path but, as the root folder, never selected by it.
        if (entry.path != rootFolder_ || rootItem_ == nullptr)
            return SetSelectedPath(entry.path, false);
        item = rootItem_;
        break;
    }
    if (item != nullptr) {
        setCurrentItem(item);
        scrollToItem(item);
    }
    return item;
}

// Steps to the newest entry of `from` whose item still exists, dropping those that are gone, and
// remembers the item left in `to`.
void CTreeFileCtrl::HistoryStep(std::vector<HistoryEntry>& from, std::vector<HistoryEntry>& to)
{
    const QTreeWidgetItem* current = currentItem();
    const std::optional<HistoryEntry> left
        = current != nullptr ? std::optional(HistoryEntryOf(current)) : std::nullopt;
    while (!from.empty()) {
        const HistoryEntry entry = from.back();
        from.pop_back();
        navigating_ = true;
        QTreeWidgetItem* item = SelectHistoryEntry(entry);
        navigating_ = false;
        if (item != nullptr) {
            if (left.has_value())
                to.push_back(*left);
            OnSelectionChanged(item, entry.path);
            return;
        }
    }
}

void CTreeFileCtrl::GoBack()
{
    HistoryStep(back_, forward_);
}

void CTreeFileCtrl::GoForward()
{
    HistoryStep(forward_, back_);
}

void CTreeFileCtrl::SetMaxHistory(int limit)
{
    maxHistory_ = std::max(limit, 0);
    for (std::vector<HistoryEntry>* history : { &back_, &forward_ }) {
        if (static_cast<int>(history->size()) > maxHistory_)
            history->resize(static_cast<size_t>(maxHistory_));
    }
}

void CTreeFileCtrl::SelectParentItem()
{
    QTreeWidgetItem* selected = currentItem();
    if (selected == nullptr || selected->parent() == nullptr)
        return;
    setCurrentItem(selected->parent());
    scrollToItem(selected->parent());
}

void CTreeFileCtrl::OnUpOneLevel() { }

void CTreeFileCtrl::OnUpdateGoBack(fw::CmdUI& ui) const
{
    ui.Enable(CanGoBack() ? win::TRUE : win::FALSE);
}

void CTreeFileCtrl::OnUpdateGoForward(fw::CmdUI& ui) const
{
    ui.Enable(CanGoForward() ? win::TRUE : win::FALSE);
}

void CTreeFileCtrl::OnUpdateUpOneLevel(fw::CmdUI& ui) const
{
    const QTreeWidgetItem* selected = currentItem();
    ui.Enable(selected != nullptr && selected->parent() != nullptr ? win::TRUE : win::FALSE);
}

int CTreeFileCtrl::GetIconIndex(const std::string& path) const
{
    return GetSystemImageList().GetIconIndex(path);
}

int CTreeFileCtrl::GetOpenIconIndex(const std::string& path) const
{
    return GetSystemImageList().GetOpenIconIndex(path);
}

int CTreeFileCtrl::GetItemIconIndex(const QTreeWidgetItem* item) const
{
    return IndexIn(item, kImageRole);
}

int CTreeFileCtrl::GetItemOpenIconIndex(const QTreeWidgetItem* item) const
{
    return IndexIn(item, kOpenImageRole);
}
