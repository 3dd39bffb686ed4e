// The calling thread's last-error code and its text. A failing operation captures errno into the
// thread-local code at the point of failure, so that a message shown later still names the cause
// even when other calls have changed errno in between. An operation that knows more than the code
// says (which folder it refused, and why) sets a text of its own with the code.
#pragma once

#include "platform/win/Types.h"

#include <optional>
#include <string>

namespace win {

// The tool's own error codes, beside the system's (errno values): bit 29 marks a code as an
// application's, as on the original platform, so that none can be taken for a system code.
// A name that stands for something other than a regular file (a FIFO, a device, a socket).
constexpr DWORD ERROR_NOT_REGULAR_FILE = 0x20000001;

// The calling thread's last-error code; 0 when none has been set.
DWORD GetLastError();
void SetLastError(DWORD code);
// Sets the code with a text that says more than the system's text for it; the next SetLastError or
// CaptureLastError drops the text.
void SetLastError(DWORD code, std::string text);
// Stores the current errno as the calling thread's last-error code; call it right where a
// system or library call has failed.
void CaptureLastError();
// The system's text for an error code (or the tool's, for its own codes), or nothing when there
// is none (0, unknown codes).
std::optional<std::string> SystemErrorText(DWORD code);
// The text of the calling thread's last error: the one set with it, else the system's for the code.
std::optional<std::string> LastErrorText();
// The system's (or the tool's) text for an error code, or "Reason not known".
std::string ErrorText(DWORD code);

} // namespace win
