// The volume a file lies on: its file system and, where the kernel tells it, the mount that shows
// it. A folder mounted again elsewhere is a volume of its own, which a rename cannot leave.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

struct Volume {
    dev_t device = 0;
    uint64_t mount = 0; // 0: not known
};

// Whether a rename can go from one to the other: the same file system, and the same mount where
// both are known.
bool SameVolume(const Volume& a, const Volume& b);

// The volume of the name inside the folder at (AT_FDCWD: name is a path), with the flags of
// statx (AT_SYMLINK_NOFOLLOW: of a link itself; AT_EMPTY_PATH: of the folder at). None, with the
// last error set, when it cannot be told.
std::optional<Volume> VolumeAt(int at, const char* name, int flags);
std::optional<Volume> VolumeOfFolder(int folder);

// The volume a path is on, or would be made on: that of its nearest existing folder.
std::optional<Volume> VolumeOfPath(std::string path);
