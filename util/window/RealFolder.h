// A folder reached by a path, held open at every level from the root down, with the real name of
// each level: where the path's symbolic links lead, as the kernel resolves them, except that a
// link another user could have planted is never followed. Nothing is looked up by name again once
// it is held, so a name swapped afterwards changes nothing.
#pragma once

#include "platform/win/FileDescriptor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class RealFolder {
public:
    // The folder of the absolute path. A link is followed when it belongs to the user, to root or
    // to the owner of the folder it lies in: any other owner could only have made it through
    // write permission on someone else's folder. None, with the last error set, when a folder of
    // the path cannot be reached (EPERM, with a text naming it, for a link not followed).
    static std::optional<RealFolder> Open(const std::string& path);

    // The levels from the root (0) to the folder itself (Levels() - 1), each held open.
    std::size_t Levels() const { return levels_.size(); }
    int Level(std::size_t level) const { return levels_[level].Get(); }
    int Folder() const { return levels_.back().Get(); }
    // The real path of a level ("/" for the root) and of the folder.
    std::string PathOf(std::size_t level) const;
    std::string Path() const { return PathOf(levels_.size() - 1); }

private:
    RealFolder() = default;
    // Goes into the named folder of the current level, following a link there as the rule allows,
    // with the rest of a link's target put before the names still to go. False, with the last error
    // set, when it cannot.
    bool Enter(const std::string& name, std::vector<std::string>& toGo, int& linksFollowed);
    void Up();

    std::vector<win::FileDescriptor> levels_;
    std::vector<std::string> names_; // names_[i] is the name of level i + 1
};
