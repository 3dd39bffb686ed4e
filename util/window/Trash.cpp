#include "util/window/Trash.h"

#include "platform/win/FileDescriptor.h"
#include "platform/win/LastError.h"
#include "util/window/FileVolume.h"
#include "util/window/RealFolder.h"
#include "util/window/TrashFolders.h"
#include "util/window/TrashInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The item to move: its real folder, held open, and its name there.
struct Item {
    RealFolder folder;
    std::string name;
    Volume volume;
    std::string reachedFolder; // the folder's path as the caller gave it
    std::string Path() const { return folder.Levels() > 1 ? folder.Path() + "/" + name : "/" + name; }
};

// The item of the path: its folder resolved to the real one, the item itself not followed when
// it is a link. None, with the last error set, when it cannot be reached.
std::optional<Item> FindItem(const std::string& path)
{
    std::error_code error;
    std::string absolute = fs::absolute(path, error).string();
    while (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    const std::size_t slash = absolute.rfind('/');
    const std::string name = slash == std::string::npos ? std::string() : absolute.substr(slash + 1);
    if (error || name.empty() || name == "." || name == "..") {
        win::SetLastError(error ? static_cast<win::DWORD>(error.value()) : EINVAL);
        return std::nullopt;
    }
    const std::string folderPath = slash == 0 ? "/" : absolute.substr(0, slash);
    std::optional<RealFolder> folder = RealFolder::Open(folderPath);
    if (!folder)
        return std::nullopt;
    const std::optional<Volume> volume = VolumeAt(folder->Folder(), name.c_str(), AT_SYMLINK_NOFOLLOW);
    if (!volume)
        return std::nullopt;
    return Item { std::move(*folder), name, *volume, folderPath };
}

// The level of the item's real folder where its volume begins; none when the folder itself lies on
// another volume (the item is where a volume is mounted, and cannot move).
std::optional<std::size_t> TopLevel(const Item& item)
{
    std::optional<std::size_t> top;
    for (std::size_t level = item.folder.Levels(); level-- > 0;) {
        const std::optional<Volume> volume = VolumeOfFolder(item.folder.Level(level));
        if (!volume || !SameVolume(*volume, item.volume))
            break;
        top = level;
    }
    return top;
}

// The top folder as the caller's path reached it, when that is not its real path: the folder as
// many levels above the path's own folder as the top is above the real one, when it is the same
// folder. What the trash writes under the top is written there too, for whoever watches that path.
std::optional<std::string> ReachedTop(const Item& item, std::size_t top)
{
    fs::path reached = fs::path(item.reachedFolder).lexically_normal();
    for (std::size_t level = item.folder.Levels() - 1; level > top; --level)
        reached = reached.parent_path();
    struct stat there { };
    struct stat real { };
    if (reached.string() == item.folder.PathOf(top) || ::stat(reached.c_str(), &there) != 0
        || ::fstat(item.folder.Level(top), &real) != 0 || there.st_dev != real.st_dev
        || there.st_ino != real.st_ino)
        return std::nullopt;
    return reached.string();
}

// A trash opened for a deletion: its "files" and "info" folders, held open so that nothing swapped
// in by name afterwards can redirect the move, and its path.
struct OpenTrash {
    win::FileDescriptor files;
    win::FileDescriptor info;
    std::string path;
};

// The trash of the name inside a folder, at path, with its "files" and "info", all the user's own
// real folders, on the volume of what goes there (so that going there is a rename). Nothing, with
// the last error set and what it made removed, when it cannot be used.
std::optional<OpenTrash> TrashAt(
    int at, const std::string& name, const std::string& path, const Volume& volume, MadeFolders& made)
{
    const std::size_t mark = made.Mark();
    std::optional<win::FileDescriptor> trash = OwnFolderAt(at, name, path, made);
    std::optional<win::FileDescriptor> files
        = trash ? OwnFolderAt(trash->Get(), "files", path + "/files", made) : std::nullopt;
    std::optional<win::FileDescriptor> info
        = files ? OwnFolderAt(trash->Get(), "info", path + "/info", made) : std::nullopt;
    if (info) {
        const std::optional<Volume> there = VolumeOfFolder(files->Get());
        if (there && SameVolume(*there, volume))
            return OpenTrash { std::move(*files), std::move(*info), path };
        win::SetLastError(EXDEV);
    }
    made.RemoveSince(mark);
    return std::nullopt;
}

// The user's own trash, the folders above it made when missing (they are the user's own and used
// as they are).
std::optional<OpenTrash> HomeTrash(const fs::path& trash, const Volume& volume, MadeFolders& made)
{
    fs::path above;
    for (const fs::path& part : trash.parent_path()) {
        above /= part;
        if (::mkdir(above.c_str(), 0777) == 0)
            made.Add(AT_FDCWD, above.string(), above.string());
    }
    win::FileDescriptor folder(::open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) {
        win::CaptureLastError();
        return std::nullopt;
    }
    return TrashAt(folder.Get(), trash.filename().string(), trash.string(), volume, made);
}

// The trash of a volume: the user's folder in its shared ".Trash" (a real folder with the sticky
// bit, so that users cannot take each other's), else its ".Trash-<uid>".
std::optional<OpenTrash> VolumeTrash(
    int top, const std::string& topPath, const Volume& volume, MadeFolders& made)
{
    const std::string uid = std::to_string(::getuid());
    const std::string below = topPath == "/" ? "/" : topPath + "/";
    const win::FileDescriptor shared(
        ::openat(top, ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info { };
    if (shared.Valid() && ::fstat(shared.Get(), &info) == 0 && (info.st_mode & S_ISVTX) != 0) {
        if (std::optional<OpenTrash> trash
            = TrashAt(shared.Get(), uid, below + ".Trash/" + uid, volume, made))
            return trash;
    }
    return TrashAt(top, ".Trash-" + uid, below + ".Trash-" + uid, volume, made);
}

bool WriteAll(int descriptor, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Claims a free name in the trash by creating its info file (which no other deletion can then
// take), with the path the item is written with. The name, or nothing with the last error set.
std::optional<std::string> ClaimInfoFile(
    const OpenTrash& trash, const std::string& name, const std::string& written)
{
    for (int number = 1; number < 10000; ++number) {
        const std::string candidate = TrashName(name, number);
        struct stat existing { };
        if (::fstatat(trash.files.Get(), candidate.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        const std::string info = candidate + std::string(kTrashInfoExtension);
        const int descriptor = ::openat(
            trash.info.Get(), info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0) {
            win::CaptureLastError();
            return std::nullopt;
        }
        const bool wrote = WriteAll(descriptor, TrashInfoText(written));
        if (!wrote)
            win::CaptureLastError();
        if (::close(descriptor) != 0 || !wrote) {
            if (wrote)
                win::CaptureLastError();
            ::unlinkat(trash.info.Get(), info.c_str(), 0);
            return std::nullopt;
        }
        return candidate;
    }
    win::SetLastError(EEXIST);
    return std::nullopt;
}

// Moves the item into the trash's files under the name, never over another item.
bool MoveInto(const Item& item, const OpenTrash& trash, const std::string& name)
{
    const int from = item.folder.Folder();
    if (::renameat2(from, item.name.c_str(), trash.files.Get(), name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if ((errno == EINVAL || errno == ENOSYS)
        && ::renameat(from, item.name.c_str(), trash.files.Get(), name.c_str()) == 0)
        return true;
    win::CaptureLastError();
    return false;
}

// The path as the item's info file writes it: relative to the top folder of its volume when it
// lies below it, so that the volume can be mounted elsewhere, else absolute.
std::string WrittenPath(const std::string& path, const std::optional<std::string>& top)
{
    if (!top)
        return path;
    const fs::path relative = fs::path(path).lexically_relative(*top);
    return !relative.empty() && *relative.begin() != ".." ? relative.string() : path;
}

// Where the item goes: the trash, and the folder its info file's path is written relative to
// (none: the path is absolute).
struct Destination {
    std::optional<OpenTrash> trash;
    std::optional<std::string> relativeTo;
};

// The user's own trash, when it lies on the item's volume.
std::optional<fs::path> HomeTrashFor(const TrashPlaces& places, const Volume& volume)
{
    if (!places.home)
        return std::nullopt;
    const fs::path home = fs::path(*places.home).lexically_normal();
    const std::optional<Volume> homeVolume = home.has_filename() ? VolumeOfPath(home.string()) : std::nullopt;
    return homeVolume && SameVolume(*homeVolume, volume) ? std::optional(home) : std::nullopt;
}

// The user's own trash for what lies on its volume, the volume's for the rest.
Destination DestinationOf(
    const Item& item, std::size_t topLevel, const TrashPlaces& places, MadeFolders& made)
{
    if (const std::optional<fs::path> home = HomeTrashFor(places, item.volume))
        return { HomeTrash(*home, item.volume, made), std::nullopt };
    if (!places.volumeTop) {
        const std::string top = item.folder.PathOf(topLevel);
        return { VolumeTrash(item.folder.Level(topLevel), top, item.volume, made), top };
    }
    const win::FileDescriptor top(::open(places.volumeTop->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!top.Valid()) {
        win::CaptureLastError();
        return {};
    }
    return { VolumeTrash(top.Get(), *places.volumeTop, item.volume, made), *places.volumeTop };
}

// Every path the trash made, wrote or removed: the folders it made, the info file and the item's
// place in the trash, and, for a volume's trash beyond a link of the caller's path, the same as
// reached through it. Not the item's own real path: where the tree shows the file there too, that
// item is brought up to date as any change is.
std::vector<std::string> ChangedPaths(const Item& item, std::size_t topLevel, const Destination& destination,
    const MadeFolders& made, const std::optional<std::string>& name)
{
    std::vector<std::string> paths = made.Paths();
    if (name) {
        paths.push_back(destination.trash->path + "/files/" + *name);
        paths.push_back(destination.trash->path + "/info/" + *name + std::string(kTrashInfoExtension));
    }
    const std::string realTop = item.folder.PathOf(topLevel);
    if (destination.relativeTo != realTop)
        return paths;
    if (const std::optional<std::string> reached = ReachedTop(item, topLevel)) {
        const std::size_t count = paths.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (paths[i].starts_with(realTop + "/"))
                paths.push_back(*reached + paths[i].substr(realTop.size()));
        }
    }
    return paths;
}

} // namespace

TrashPlaces DesktopTrashPlaces()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome != nullptr && dataHome[0] == '/')
        return { (fs::path(dataHome) / "Trash").string(), std::nullopt };
    if (home != nullptr && home[0] == '/')
        return { (fs::path(home) / ".local/share/Trash").string(), std::nullopt };
    return {};
}

bool MoveToTrash(const std::string& path)
{
    return MoveToTrashIn(path, DesktopTrashPlaces());
}

bool MoveToTrash(const std::string& path, std::vector<std::string>& changed)
{
    return MoveToTrashIn(path, DesktopTrashPlaces(), &changed);
}

bool MoveToTrashIn(const std::string& path, const TrashPlaces& places, std::vector<std::string>* changed)
{
    // Worked on by the path's own bytes, whatever their encoding: the item goes into the trash of
    // its own volume (the user's, when that is where it lies) by a rename, so nothing is copied
    // and a refusal leaves it where it was.
    const std::optional<Item> item = FindItem(path);
    if (!item)
        return false;
    const std::optional<std::size_t> topLevel = TopLevel(*item);
    if (!topLevel) {
        win::SetLastError(EBUSY);
        return false;
    }
    MadeFolders made;
    const Destination destination = DestinationOf(*item, *topLevel, places, made);
    const std::optional<OpenTrash>& trash = destination.trash;
    const std::optional<std::string> name = trash
        ? ClaimInfoFile(*trash, item->name, WrittenPath(item->Path(), destination.relativeTo))
        : std::nullopt;
    const bool moved = name && MoveInto(*item, *trash, *name);
    if (!moved) {
        if (name)
            ::unlinkat(trash->info.Get(), (*name + std::string(kTrashInfoExtension)).c_str(), 0);
        made.RemoveSince(0);
    }
    if (changed != nullptr) {
        const std::vector<std::string> paths = ChangedPaths(*item, *topLevel, destination, made, name);
        changed->insert(changed->end(), paths.begin(), paths.end());
    }
    return moved;
}
