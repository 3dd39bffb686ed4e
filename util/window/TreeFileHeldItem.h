// Items of the file tree held across events that may delete them: a question on the screen, a menu
// left open, a call queued until the view is done with the item. The tree lets go of each held item
// as its row goes, so that a deleted item is never used; the holder keeps what the item stood for,
// its place, to find it again by.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QTreeWidgetItem;

// Where an item is listed: its path, and the drive item it is under. A file may show under two
// drive items, one drive being mounted inside the other: its place names the one.
struct TreeFileItemPlace {
    std::string path;
    std::string drive; // the path of the drive item; none in the tree of a root folder
    bool network = false; // the drive item is under the network item
};

// The items held now. The tree asks it to let go of those whose rows are going.
class TreeFileHeldItems {
public:
    template <typename Going> void LetGo(const Going& going)
    {
        for (QTreeWidgetItem** item : items_) {
            if (*item != nullptr && going(*item))
                *item = nullptr;
        }
    }
    void LetGoOfAll();

private:
    friend class TreeFileHeldItem;
    std::vector<QTreeWidgetItem**> items_;
};

class TreeFileHeldItem {
public:
    // The holder keeps the list of held items alive: it may outlive the tree (in a menu or a queued
    // call the tree's end takes with it).
    TreeFileHeldItem(std::shared_ptr<TreeFileHeldItems> held, QTreeWidgetItem* item, TreeFileItemPlace place);
    ~TreeFileHeldItem();
    TreeFileHeldItem(const TreeFileHeldItem&) = delete;
    TreeFileHeldItem& operator=(const TreeFileHeldItem&) = delete;

    // The item, or null once it was deleted.
    QTreeWidgetItem* Item() const { return item_; }
    const TreeFileItemPlace& Place() const { return place_; }

private:
    std::shared_ptr<TreeFileHeldItems> held_;
    QTreeWidgetItem* item_;
    TreeFileItemPlace place_;
};
