/*
 * Each holder lists the address of its own item pointer in the shared list while it lives, so
 * letting go nulls that pointer in place.
 */
#include "util/window/TreeFileHeldItem.h"

#include <utility>

void TreeFileHeldItems::LetGoOfAll()
{
    for (QTreeWidgetItem** item : items_)
        *item = nullptr;
}

TreeFileHeldItem::TreeFileHeldItem(
    std::shared_ptr<TreeFileHeldItems> held, QTreeWidgetItem* item, TreeFileItemPlace place)
    : held_(std::move(held))
    , item_(item)
    , place_(std::move(place))
{
    held_->items_.push_back(&item_);
}

TreeFileHeldItem::~TreeFileHeldItem()
{
    // Unlisted on destruction, so letting go never writes through the address of a destroyed
    // holder.
    std::erase(held_->items_, &item_);
}
