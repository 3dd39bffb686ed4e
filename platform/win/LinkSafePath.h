// Opening the folders on the way to a file one by one, each from the one before, so that what is
// then done relative to the last folder's descriptor happens in the folder that was checked: a
// folder swapped for a link afterwards cannot redirect it.
//
// Every symbolic link on the way is followed only under the rule for links in shared folders
// (the kernel's fs.protected_symlinks, applied here whether the kernel's own protection is on or
// not): in a sticky folder that others may write, a link is followed only when it belongs to the
// user or to the folder's owner, so that another user cannot plant one where the user's file goes.
#pragma once

#include "platform/win/FileDescriptor.h"

#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace win {

// Where a path leads: the folder its last name is in, held open (O_PATH), and that name; an empty
// name when the path names a folder itself ("/", "a/", "a/.", "a/..").
struct OpenedPath {
    FileDescriptor folder;
    std::string name;
};

// Opens the folders of the path. With followLast, links at the end are followed too (under the
// same rule), to the name they point to, whether that exists or not. Nothing, with errno set, when
// a link is refused by the rule (EACCES), more than 40 links are met (ELOOP), a folder on the way
// is missing (ENOENT) or is not a folder (ENOTDIR), or the path is empty (ENOENT).
std::optional<OpenedPath> OpenPathFolders(const std::string& path, bool followLast);

// Whether a link owned by linkOwner may be followed in the folder: not in a sticky folder that
// others may write, unless it is the user's own (by the effective user) or the folder owner's.
bool MayFollowLinkIn(const struct stat& folder, uid_t linkOwner);

} // namespace win
