#include "platform/qt/fw/PathMessage.h"

#include "platform/qt/Cp1252.h"
#include "platform/qt/fw/CommonDialogs.h"
#include "platform/qt/fw/PathText.h"
#include "platform/win/LastError.h"

namespace fw {

std::string PathMessageText(std::string_view format, std::string_view path)
{
    // The format is the program's: the first "%s" in it is the path's place, whatever the path holds.
    const std::size_t at = format.find("%s");
    QString text = FromCp1252(format.substr(0, at));
    if (at != std::string_view::npos)
        text += PathToText(path) + FromCp1252(format.substr(at + 2));
    return text.toStdString();
}

int PathMessageBox(std::string_view format, std::string_view path, win::UINT type)
{
    return AfxMessageBoxUtf8(PathMessageText(format, path), type);
}

void PathErrorMessageBox(std::string_view format, std::string_view path)
{
    // The error's text first, before anything else can change the last error.
    const std::string reason = win::ErrorText(win::GetLastError());
    AfxMessageBoxUtf8(PathMessageText(format, path) + "\n" + reason, win::MB_OK);
}

} // namespace fw
