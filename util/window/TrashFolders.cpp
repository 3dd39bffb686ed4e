#include "util/window/TrashFolders.h"

#include "platform/win/LastError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

void Refuse(const std::string& path, const char* why)
{
    win::SetLastError(EPERM, "The trash folder \"" + path + "\" " + why + ".");
}

// Sets the last error for a name inside the folder that could not be opened as a folder without
// following a link: a refusal when it is a link or not a folder, else the error itself.
void RefuseNotAFolder(int at, const std::string& name, const std::string& path, int error)
{
    struct stat info { };
    if (error != ELOOP && error != ENOTDIR) {
        win::SetLastError(static_cast<win::DWORD>(error));
        return;
    }
    const bool link = ::fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    Refuse(path, link ? "is a symbolic link" : "is not a folder");
}

} // namespace

void MadeFolders::Add(int at, const std::string& name, const std::string& path)
{
    made_.push_back({ win::FileDescriptor(at == AT_FDCWD ? -1 : ::fcntl(at, F_DUPFD_CLOEXEC, 0)), name });
    paths_.push_back(path);
}

void MadeFolders::RemoveSince(std::size_t mark)
{
    while (made_.size() > mark) {
        const Made& made = made_.back();
        ::unlinkat(made.at.Valid() ? made.at.Get() : AT_FDCWD, made.name.c_str(), AT_REMOVEDIR);
        made_.pop_back();
    }
}

std::optional<win::FileDescriptor> OwnFolderAt(
    int at, const std::string& name, const std::string& path, MadeFolders& made)
{
    const bool making = ::mkdirat(at, name.c_str(), 0700) == 0;
    if (!making && errno != EEXIST) {
        win::CaptureLastError();
        return std::nullopt;
    }
    if (making)
        made.Add(at, name, path);
    win::FileDescriptor folder(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.Valid()) {
        RefuseNotAFolder(at, name, path, errno);
        return std::nullopt;
    }
    struct stat info { };
    if (::fstat(folder.Get(), &info) != 0) {
        win::CaptureLastError();
        return std::nullopt;
    }
    if (info.st_uid != ::geteuid()) {
        Refuse(path, "belongs to another user");
        return std::nullopt;
    }
    if (making) // whatever the process's file mode mask
        ::fchmod(folder.Get(), 0700);
    return folder;
}
