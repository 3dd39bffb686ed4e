/*
 * Walks a path one name at a time from the root or the current folder, opening each folder from
 * the descriptor of the one before with O_PATH and O_NOFOLLOW, so the kernel never resolves any
 * name past a link on its own. A link met on the way must pass the shared-folder rule; its
 * target's names then go in front of the names still to walk, with at most kMaxLinks links counted
 * over the whole walk. The result is the last folder held open and the name left to act on in it.
 */
#include "platform/win/LinkSafePath.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace win {

namespace {

constexpr int kMaxLinks = 40; // as the kernel allows in one path

// The names of a path in order; a path that ends in '/' ends in ".", so that its last name must
// be a folder.
std::deque<std::string> NamesOf(std::string_view path)
{
    std::deque<std::string> names;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (!name.empty() && name != ".")
            names.emplace_back(name);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    // After the loop, path holds what followed the last slash, so "a//b/" gives {a, b, "."} while
    // "/" alone gives no names at all.
    if (!names.empty() && (path.empty() || path == "."))
        names.emplace_back(".");
    return names;
}

FileDescriptor OpenAt(int at, const char* name, int flags)
{
    // O_NOFOLLOW with O_PATH opens a link itself rather than its target, so the fstat in
    // OpenPathFolders sees S_ISLNK.
    return FileDescriptor(::openat(at, name, O_PATH | O_NOFOLLOW | O_CLOEXEC | flags));
}

// The target of the link held open (O_PATH | O_NOFOLLOW); nothing, with errno set, on failure.
std::optional<std::string> LinkTarget(int link)
{
    std::string target(PATH_MAX, '\0');
    // An empty name reads the link that the O_PATH descriptor holds.
    const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
    if (length < 0)
        return std::nullopt;
    // A length that fills the buffer may be cut short, so it is refused.
    if (static_cast<size_t>(length) >= target.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    target.resize(static_cast<size_t>(length));
    if (target.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    return target;
}

// Whether the link held open, in the folder held open, may be followed.
bool MayFollow(int folder, int link)
{
    struct stat where { };
    struct stat linkInfo { };
    return ::fstat(folder, &where) == 0 && ::fstat(link, &linkInfo) == 0
        && MayFollowLinkIn(where, linkInfo.st_uid);
}

} // namespace

bool MayFollowLinkIn(const struct stat& folder, uid_t linkOwner)
{
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    // Outside a sticky folder that others may write, any link may be followed.
    return !shared || linkOwner == ::geteuid() || linkOwner == folder.st_uid;
}

std::optional<OpenedPath> OpenPathFolders(const std::string& path, bool followLast)
{
    if (path.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    std::deque<std::string> names = NamesOf(path);
    // A relative path starts from the current folder.
    FileDescriptor folder = OpenAt(AT_FDCWD, path.front() == '/' ? "/" : ".", O_DIRECTORY);
    int links = 0;
    while (folder.Valid() && !names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        const bool last = names.empty();
        if (name == ".") // only ever last: the path names the folder
            return OpenedPath { std::move(folder), {} };
        // Without followLast the last name is returned unopened, link or not; ".." is still
        // opened, so the folder it names comes back with an empty name.
        if (last && !followLast && name != "..")
            return OpenedPath { std::move(folder), name };
        FileDescriptor entry = OpenAt(folder.Get(), name.c_str(), 0);
        if (!entry.Valid()) {
            // errno is ENOENT here, and a missing last name goes back to the caller, which may
            // create it.
            if (errno == ENOENT && last)
                return OpenedPath { std::move(folder), name }; // a file still to be made
            return std::nullopt;
        }
        struct stat info { };
        if (::fstat(entry.Get(), &info) != 0)
            return std::nullopt;
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMaxLinks) {
                errno = ELOOP;
                return std::nullopt;
            }
            if (!MayFollow(folder.Get(), entry.Get())) {
                errno = EACCES;
                return std::nullopt;
            }
            const std::optional<std::string> target = LinkTarget(entry.Get());
            if (!target)
                return std::nullopt;
            std::deque<std::string> hops = NamesOf(*target);
            // A relative target resolves in the folder that holds the link, which stays open: link
            // b in /x pointing to "../c", with {d} left, gives {.., c, d} from /x.
            names.insert(names.begin(), hops.begin(), hops.end());
            if (target->front() == '/')
                folder = OpenAt(AT_FDCWD, "/", O_DIRECTORY);
            else if (names.empty())
                return OpenedPath { std::move(folder), {} }; // a link to "." names its folder
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            if (last)
                return OpenedPath { std::move(folder), name };
            errno = ENOTDIR;
            return std::nullopt;
        }
        // A folder named last comes back as a name in its parent, while ".." is entered instead.
        if (last && name != "..")
            return OpenedPath { std::move(folder), name };
        folder = std::move(entry);
        if (last)
            return OpenedPath { std::move(folder), {} };
    }
    // A failed openat leaves its errno for the caller.
    if (!folder.Valid())
        return std::nullopt;
    return OpenedPath { std::move(folder), {} }; // "/" itself
}

} // namespace win
