/*
 * Resolves an absolute path one name at a time from an open handle on the root. It keeps an O_PATH
 * descriptor and the real name for each level reached. Open keeps the names on a stack with the
 * next name last: ".." pops a level, "." is skipped, and any other name goes to Enter. Enter opens
 * the name without following links; for a link that MayFollow allows, it pushes the target's names
 * instead, and an absolute target first drops back to the root. levels_ and names_ stay in step,
 * with names_ one shorter.
 */
#include "util/window/RealFolder.h"

#include "platform/win/LastError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <iterator>

namespace {

// The kernel's bound on the links one path may go through.
constexpr int kMaxLinks = 40;

// The names of a path, in order; an empty list for the root.
std::vector<std::string> NamesOf(const std::string& path)
{
    std::vector<std::string> names;
    // Empty names from repeated or trailing slashes are skipped: "/a//b/" gives a, b.
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start)
            names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Whether the link in the folder may be followed: it belongs to the user, to root, or to the
// folder's owner.
bool MayFollow(int folder, const struct stat& link)
{
    struct stat owner { };
    return link.st_uid == ::geteuid() || link.st_uid == 0
        || (::fstat(folder, &owner) == 0 && link.st_uid == owner.st_uid);
}

std::optional<std::string> LinkTarget(int folder, const char* name)
{
    std::array<char, PATH_MAX> target {};
    const ssize_t length = ::readlinkat(folder, name, target.data(), target.size());
    // A length that fills the whole buffer may be a cut-off target, so it is refused as
    // ENAMETOOLONG.
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
        win::SetLastError(length < 0 ? static_cast<win::DWORD>(errno) : ENAMETOOLONG);
        return std::nullopt;
    }
    return std::string(target.data(), static_cast<std::size_t>(length));
}

} // namespace

std::optional<RealFolder> RealFolder::Open(const std::string& path)
{
    if (!path.starts_with('/')) {
        win::SetLastError(EINVAL);
        return std::nullopt;
    }
    RealFolder folder;
    // Level 0 is the root, and Up never removes it.
    folder.levels_.emplace_back(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.levels_.back().Valid()) {
        win::CaptureLastError();
        return std::nullopt;
    }
    std::vector<std::string> toGo = NamesOf(path);
    std::reverse(toGo.begin(), toGo.end()); // the next name last, so that a link's names go on the end
    // Counts every link on the way, including links met inside targets, against kMaxLinks.
    int linksFollowed = 0;
    while (!toGo.empty()) {
        const std::string name = std::move(toGo.back());
        toGo.pop_back();
        if (name == "..")
            folder.Up();
        else if (name != "." && !folder.Enter(name, toGo, linksFollowed))
            return std::nullopt;
    }
    return folder;
}

bool RealFolder::Enter(const std::string& name, std::vector<std::string>& toGo, int& linksFollowed)
{
    // With O_NOFOLLOW and O_DIRECTORY, a link or a non-folder fails here; the code below tells the
    // two apart.
    win::FileDescriptor next(::openat(Folder(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.Valid()) {
        levels_.push_back(std::move(next));
        names_.push_back(name);
        return true;
    }
    const int error = errno;
    struct stat link { };
    // It goes on only when the error could come from a link and the name really is one; a plain
    // file keeps its ENOTDIR.
    if ((error != ENOTDIR && error != ELOOP)
        || ::fstatat(Folder(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(link.st_mode)) {
        win::SetLastError(static_cast<win::DWORD>(error));
        return false;
    }
    // The refusal text names the link by the real path reached so far.
    const std::string shown = (names_.empty() ? "/" : Path() + "/") + name;
    if (!MayFollow(Folder(), link)) {
        win::SetLastError(
            EPERM, "The symbolic link \"" + shown + "\" belongs to another user: it is not followed.");
        return false;
    }
    // The 41st link followed fails with ELOOP.
    if (++linksFollowed > kMaxLinks) {
        win::SetLastError(ELOOP);
        return false;
    }
    const std::optional<std::string> target = LinkTarget(Folder(), name.c_str());
    if (!target)
        return false;
    // An absolute target restarts from the root level and drops every level below it.
    if (target->starts_with('/')) {
        levels_.resize(1);
        names_.clear();
    }
    std::vector<std::string> names = NamesOf(*target);
    // Inserted reversed so the target's first name is taken next: target "x/y" with "z" still to
    // go leaves the stack z, y, x.
    toGo.insert(toGo.end(), std::make_move_iterator(names.rbegin()), std::make_move_iterator(names.rend()));
    return true;
}

void RealFolder::Up()
{
    // At the root ".." stays at the root.
    if (levels_.size() > 1) {
        levels_.pop_back();
        names_.pop_back();
    }
}

std::string RealFolder::PathOf(std::size_t level) const
{
    std::string path;
    // Joins the names of levels 1 to level; level 0 gives an empty string, which becomes "/".
    for (std::size_t i = 0; i < level; ++i)
        path += "/" + names_[i];
    return path.empty() ? "/" : path;
}
