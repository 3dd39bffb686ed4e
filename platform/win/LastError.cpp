#include "platform/win/LastError.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace win {

namespace {
thread_local DWORD lastError = 0;
thread_local std::string lastErrorText; // empty: the system's text for the code
} // namespace

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD code)
{
    lastError = code;
    lastErrorText.clear();
}

void SetLastError(DWORD code, std::string text)
{
    lastError = code;
    lastErrorText = std::move(text);
}

void CaptureLastError()
{
    SetLastError(static_cast<DWORD>(errno));
}

std::optional<std::string> SystemErrorText(DWORD code)
{
    if (code == ERROR_NOT_REGULAR_FILE)
        return "Not a regular file";
    if (code == 0 || code > static_cast<DWORD>(INT32_MAX))
        return std::nullopt;
    // The description alone (no "Unknown error N" for codes the system does not know), and no
    // dependence on the process locale.
    const char* text = strerrordesc_np(static_cast<int>(code));
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    return std::string(text);
}

std::optional<std::string> LastErrorText()
{
    if (!lastErrorText.empty())
        return lastErrorText;
    return SystemErrorText(lastError);
}

std::string ErrorText(DWORD code)
{
    return SystemErrorText(code).value_or("Reason not known");
}

} // namespace win
