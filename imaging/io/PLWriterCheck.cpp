#include "imaging/io/PLWriterCheck.h"

#include "platform/win/FileDescriptor.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <string_view>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The signal a broken lease raises. SIGIO is the kernel's own signal for it; a standard signal is
// pending at most once, so a thread takes it with one wait, and the kernel never falls back to
// another signal (as it does for a real-time signal whose queue is full). No real-time signal is
// borrowed from whatever else in the process may use one.
constexpr int kBreakSignal = SIGIO;

sigset_t OnlyTheBreakSignal()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, kBreakSignal);
    return set;
}

// Blocks the break signal in this thread while it lives, and restores the thread's mask after.
class BlockedBreakSignal {
public:
    BlockedBreakSignal()
    {
        const sigset_t only = OnlyTheBreakSignal();
        m_Active = ::pthread_sigmask(SIG_BLOCK, &only, &m_Previous) == 0;
    }
    ~BlockedBreakSignal()
    {
        if (m_Active)
            ::pthread_sigmask(SIG_SETMASK, &m_Previous, nullptr);
    }
    BlockedBreakSignal(const BlockedBreakSignal&) = delete;
    BlockedBreakSignal& operator=(const BlockedBreakSignal&) = delete;

    bool Active() const { return m_Active; }

private:
    sigset_t m_Previous {};
    bool m_Active = false;
};

// Makes this thread alone the one a broken lease on the descriptor signals, with the break
// signal. The kernel keeps an owner set before the lease is taken (it makes the whole process the
// owner only of a descriptor without one).
bool SignalThisThreadOnBreak(int fd)
{
    const f_owner_ex owner { F_OWNER_TID, ::gettid() };
    return ::fcntl(fd, F_SETOWN_EX, &owner) == 0 && ::fcntl(fd, F_SETSIG, kBreakSignal) == 0;
}

// Whether the break signal is pending for this thread alone (sent to it, not to the whole
// process), as /proc shows the thread's own pending signals; nothing when that cannot be read.
std::optional<bool> PendingForThisThreadAlone()
{
    const win::FileDescriptor status(::open("/proc/thread-self/status", O_RDONLY | O_CLOEXEC));
    if (!status.Valid())
        return std::nullopt;
    char text[8192];
    size_t length = 0;
    while (length < sizeof text - 1) {
        const ssize_t got = ::read(status.Get(), text + length, sizeof text - 1 - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        length += static_cast<size_t>(got);
    }
    text[length] = '\0';
    constexpr std::string_view label = "\nSigPnd:";
    const char* line = std::strstr(text, label.data());
    if (!line)
        return std::nullopt;
    char* end = nullptr;
    const unsigned long long mask = std::strtoull(line + label.size(), &end, 16);
    if (end == line + label.size())
        return std::nullopt;
    return (mask >> (kBreakSignal - 1) & 1) != 0;
}

// Takes the signal a break of the lease on the descriptor sent to this thread, if any. Once the
// lease is given back no break can signal any more, so what a break sent is pending now. A signal
// pending for the whole process is another thread's to take, and stays; one that someone else sent
// to this thread meanwhile is put back as it came.
void TakeBreakSignal(int fd)
{
    sigset_t pending;
    if (::sigpending(&pending) != 0 || !sigismember(&pending, kBreakSignal))
        return;
    // Where the thread's own pending signals cannot be read, the signal is taken all the same: a
    // break left pending would reach the thread as soon as the signal is unblocked.
    if (!PendingForThisThreadAlone().value_or(true))
        return;
    const sigset_t only = OnlyTheBreakSignal();
    siginfo_t info {};
    const timespec now {};
    // A thread's own pending signal is taken before one of the whole process.
    int taken = -1;
    do
        taken = ::sigtimedwait(&only, &info, &now);
    while (taken < 0 && errno == EINTR);
    if (taken != kBreakSignal || (info.si_code == POLL_MSG && info.si_fd == fd))
        return;
    ::syscall(SYS_rt_tgsigqueueinfo, ::getpid(), ::gettid(), kBreakSignal, &info);
}

} // namespace

bool HeldOpenForWriting(int fd)
{
    const BlockedBreakSignal blocked;
    if (!blocked.Active() || !SignalThisThreadOnBreak(fd))
        return false;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) != 0)
        return errno == EAGAIN;
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    TakeBreakSignal(fd);
    return false;
}
