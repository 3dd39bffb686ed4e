// The desktop's trash (the freedesktop.org trash of the user's home, or of the file's own
// volume), where deleted files can be restored from.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Moves the file, link or folder tree to the trash, by the path's own bytes whatever their
// encoding; false with the last error set when it could not go there (it is then left where it
// was, and nothing the attempt made is left behind). A refused trash folder is named in the last
// error's text, with why it was refused.
//
// The item goes to the trash of the volume that holds its real folder: the folders of the path are
// followed through their symbolic links (a link another user could have planted excepted), the
// item itself, when it is a link, is not, and is what moves.
bool MoveToTrash(const std::string& path);
// The same, adding to changed every path the trash made, wrote or removed on the way (the trash
// folders it made, the info file, the item's place in the trash), as its own path and, where the
// trash lies beyond a link of the path, as reached through that link: what a watcher of those
// folders reports. Added whether or not the move succeeded.
bool MoveToTrash(const std::string& path, std::vector<std::string>& changed);

// Where the trashes are looked for: the user's own trash folder (none without a home) and the top
// folder of the volume that holds the file (none: found from the file's real folder, up to where
// the volume's mount begins).
struct TrashPlaces {
    std::optional<std::string> home;
    std::optional<std::string> volumeTop;
};

// The places of the desktop's trash: the home's from $XDG_DATA_HOME or $HOME, the volume's top
// found from the file.
TrashPlaces DesktopTrashPlaces();

// MoveToTrash with the trashes looked for in the given places; the paths changed are added when
// changed is given.
bool MoveToTrashIn(
    const std::string& path, const TrashPlaces& places, std::vector<std::string>* changed = nullptr);
