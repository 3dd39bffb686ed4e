// The folders of a trash: reached only as the user's own real folders, made for the user alone
// when missing, and removed again when the move they were made for fails.
#pragma once

#include "platform/win/FileDescriptor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The folders one move to the trash made, oldest first, so that a move that fails removes them
// again (a refusal makes nothing), and the paths they were made at, which whoever watches their
// folders is told of.
class MadeFolders {
public:
    // Notes the folder made as name inside the folder at (AT_FDCWD: name is a path), at path.
    void Add(int at, const std::string& name, const std::string& path);
    // Removes the folders made since the mark (a count of folders made), newest first, each only
    // while it is empty. Their paths are kept.
    std::size_t Mark() const { return made_.size(); }
    void RemoveSince(std::size_t mark);
    const std::vector<std::string>& Paths() const { return paths_; }

private:
    struct Made {
        win::FileDescriptor at; // not valid: the name is a path
        std::string name;
    };
    std::vector<Made> made_;
    std::vector<std::string> paths_;
};

// The user's own folder of the name inside the folder at (AT_FDCWD: name is a path), at path,
// made for the user alone when missing. A link (another user could have planted it to take the
// files), anything but a folder, or a folder another user owns is refused with EPERM and a text
// that names the folder and says which.
std::optional<win::FileDescriptor> OwnFolderAt(
    int at, const std::string& name, const std::string& path, MadeFolders& made);
