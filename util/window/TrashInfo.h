// The names and info files of items in a trash: an item keeps its name, or takes " 2", " 3" ...
// before its extension, and its info file (<name>.trashinfo) says where it came from and when.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kTrashInfoExtension = ".trashinfo";

// The name of the number'th item of a name in the trash: the name itself, or with " 2", " 3" ...
// before its extension; shortened before the extension so that its info file's name fits the
// file system's limit.
std::string TrashName(const std::string& name, int number);

// The info file of an item that was at the path (absolute, or relative to the folder the trash
// lies in), deleted now: every byte of the path but letters, digits and "-._~/" as %XX.
std::string TrashInfoText(const std::string& path);
