// Messages that name a file. The path in them is shown as the fields show it (PathToText): as
// UTF-8 when its bytes are UTF-8, else each byte as its Windows-1252 character, so that a name the
// user sees in a message is the one a field shows. The words around it are the program's own
// texts of its code page; the whole goes through the UTF-8 message box, so that the name never
// passes through the code page conversion of those texts.
#pragma once

#include "platform/win/Types.h"

#include <string>
#include <string_view>

namespace fw {

// The message's UTF-8 text: the format with its "%s" replaced by the path as shown.
std::string PathMessageText(std::string_view format, std::string_view path);
// Shows it with the MB_* style and returns the ID* answer.
int PathMessageBox(std::string_view format, std::string_view path, win::UINT type = win::MB_OK);
// The message of a file the system refused, with an OK button: the text, a line feed and the
// text of the calling thread's last error.
void PathErrorMessageBox(std::string_view format, std::string_view path);

} // namespace fw
