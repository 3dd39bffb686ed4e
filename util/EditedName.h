// A file name after an edit of the text that shows it. The name is the file system's bytes, shown as
// UTF-8 with U+FFFD for bytes that are not; the edit keeps, byte for byte, every part of the name it
// did not change, and only what was typed is taken as the text's UTF-8.
#pragma once

#include <string>
#include <string_view>

// What the edit kept is the common beginning of the shown and the edited text, then the common end
// of what remains after it; each maps back to the bytes of the name it was read from. An edit that
// changes nothing gives the name back.
std::string EditedName(std::string_view name, std::string_view editedText);
