/*
 * Tells a file's volume from statx: the device numbers and, when the kernel reports it, the mount
 * id. A path that does not exist is judged by its nearest existing ancestor.
 */
#include "util/window/FileVolume.h"

#include "platform/win/LastError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

bool SameVolume(const Volume& a, const Volume& b)
{
    // An unknown mount (0) on either side leaves the device alone to decide.
    return a.device == b.device && (a.mount == 0 || b.mount == 0 || a.mount == b.mount);
}

std::optional<Volume> VolumeAt(int at, const char* name, int flags)
{
    struct statx info { };
    if (::statx(at, name, flags, STATX_MNT_ID, &info) != 0) {
        win::CaptureLastError();
        return std::nullopt;
    }
    return Volume { makedev(info.stx_dev_major, info.stx_dev_minor),
        (info.stx_mask & STATX_MNT_ID) != 0 ? info.stx_mnt_id : 0 };
}

std::optional<Volume> VolumeOfFolder(int folder)
{
    return VolumeAt(folder, "", AT_EMPTY_PATH);
}

std::optional<Volume> VolumeOfPath(std::string path)
{
    // Walks up from the path itself until statx succeeds; the loop stops at a path that is its own
    // parent, such as "/".
    for (std::filesystem::path at = path;; at = at.parent_path()) {
        if (std::optional<Volume> volume = VolumeAt(AT_FDCWD, at.c_str(), 0))
            return volume;
        if (at == at.parent_path())
            return std::nullopt;
    }
}
