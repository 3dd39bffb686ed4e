/*
 * Tests the win layer: the last error, kept per thread, taken from errno and given a system or own
 * text; wildcard matching of file names; finding a file; millisecond ticks; a reentrant mutex with
 * timed locks through SingleLock; and thread handles with exit codes, forced termination and join.
 * The first two last-error tests end by setting the last error back to 0 on the test thread.
 */
#include "platform/win/FileFind.h"
#include "platform/win/LastError.h"
#include "platform/win/Mutex.h"
#include "platform/win/ThreadHandle.h"
#include "platform/win/Ticks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

TEST(LastError, CapturedPerThreadWithSystemText)
{
    win::SetLastError(0);
    errno = ENOENT;
    win::CaptureLastError();
    // Clearing errno after the capture shows that GetLastError returns the stored code, not errno
    // as it is now.
    errno = 0;
    EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(ENOENT));
    EXPECT_EQ(win::SystemErrorText(ENOENT), "No such file or directory");

    // It starts at 1, so reading 0 in the other thread proves that thread has its own last error,
    // still unset.
    win::DWORD seenByOther = 1;
    std::thread([&] { seenByOther = win::GetLastError(); }).join();
    EXPECT_EQ(seenByOther, 0u);

    // Codes with no system text, 0 included, give no text at all.
    EXPECT_FALSE(win::SystemErrorText(0));
    EXPECT_FALSE(win::SystemErrorText(123456));
    EXPECT_FALSE(win::SystemErrorText(0xFFFFFFFF));
    win::SetLastError(0);
}

// A text set with the code is the last error's text until the next error replaces the code.
TEST(LastError, AnOperationsOwnTextLastsUntilTheNextError)
{
    // A text given with the code replaces the system's text in LastErrorText.
    win::SetLastError(EPERM, "The trash folder \"/x/Trash\" is a symbolic link.");
    EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(EPERM));
    EXPECT_EQ(win::LastErrorText(), "The trash folder \"/x/Trash\" is a symbolic link.");
    // Capturing errno replaces the code and drops the own text, so the system text of ENOENT shows
    // again.
    errno = ENOENT;
    win::CaptureLastError();
    EXPECT_EQ(win::LastErrorText(), "No such file or directory");
    // Setting a code alone drops an earlier own text as well.
    win::SetLastError(EPERM, "own");
    win::SetLastError(EACCES);
    EXPECT_EQ(win::LastErrorText(), "Permission denied");
    win::SetLastError(0);
    EXPECT_FALSE(win::LastErrorText());
}

TEST(FileFind, WildcardMatch)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    for (const auto& c : std::vector<Case> {
             { "*", "", true },
             { "*", "anything", true },
             { "*.jpg", "a.jpg", true },
             { "*.jpg", "a.jpg.png", false },
             { "a*b*c", "aXbYc", true },
             { "a*b*c", "aXbY", false },
             { "a*bc", "abcbc", true },
             { "?", "", false },
             { "??", "ab", true },
             { "proof-??.jpg", "proof-1.jpg", false },
             { "[ab]", "a", false }, // brackets are plain characters
             { "[ab]", "[ab]", true },
             { "ABC", "abc", false },
         })
        EXPECT_EQ(win::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(FileFind, MissingPathSetsLastError)
{
    win::SetLastError(0);
    EXPECT_FALSE(win::FindFile("/nonexistent-orvanel/file.txt"));
    EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(ENOENT));
    EXPECT_TRUE(win::FindFile("/"));
    // An empty path finds nothing; the last error is not checked here.
    EXPECT_FALSE(win::FindFile(""));
}

TEST(Ticks, CountMilliseconds)
{
    const win::DWORD start = win::GetTickCount();
    win::Sleep(15);
    // The DWORD subtraction is unsigned, so it gives the elapsed time even across a wrap of the
    // counter.
    EXPECT_GE(win::GetTickCount() - start, 15u);
}

TEST(Mutex, ReentrantAndTimedAgainstOtherThreads)
{
    win::Mutex mutex;
    {
        // The true argument locks at construction; the inner helper then takes the same mutex
        // again from the owning thread.
        win::SingleLock outer(mutex, true);
        win::SingleLock inner(mutex);
        EXPECT_TRUE(inner.Lock(0)) << "the owning thread may take it again";
        EXPECT_TRUE(outer.IsLocked());

        bool otherGotIt = true;
        std::thread([&] {
            win::SingleLock other(mutex);
            // It times out after 10 ms because this thread still holds the mutex twice.
            otherGotIt = other.Lock(10);
        }).join();
        EXPECT_FALSE(otherGotIt);
    }
    // Both helpers released the mutex on leaving scope.
    bool otherGotIt = false;
    std::thread([&] {
        win::SingleLock other(mutex);
        otherGotIt = other.Lock(10);
        EXPECT_TRUE(other.Unlock());
        // The second unlock fails because this helper no longer holds the lock.
        EXPECT_FALSE(other.Unlock());
    }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST(ThreadHandle, NullInvalidAndValid)
{
    win::ThreadHandle null;
    win::ThreadHandle invalid = win::ThreadHandle::Invalid();
    // The value 5 is checked at the end: a failed GetExitCode must leave the code as it was.
    win::DWORD code = 5;
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(null.IsValid());
    EXPECT_FALSE(invalid.IsNull());
    EXPECT_FALSE(invalid.IsValid());
    // Every operation fails on both the null handle and the invalid one.
    for (win::ThreadHandle* handle : { &null, &invalid }) {
        EXPECT_FALSE(handle->GetExitCode(code));
        EXPECT_FALSE(handle->Terminate(1));
        EXPECT_FALSE(handle->Close());
        EXPECT_FALSE(handle->Join());
    }
    EXPECT_EQ(code, 5u);
}

TEST(ThreadHandle, ExitCodeIsStillActiveUntilTheBodyReturns)
{
    std::atomic<bool> release = false;
    win::ThreadHandle handle = win::ThreadHandle::Start([&] {
        while (!release)
            win::Sleep(1);
        return win::DWORD { 42 };
    });
    win::DWORD code = 0;
    ASSERT_TRUE(handle.GetExitCode(code));
    EXPECT_EQ(code, win::STILL_ACTIVE);
    release = true;
    // Polls until the exit code leaves STILL_ACTIVE; a failing GetExitCode also ends the loop.
    while (handle.GetExitCode(code) && code == win::STILL_ACTIVE)
        win::Sleep(1);
    EXPECT_EQ(code, 42u);
    // Closing leaves the handle null.
    EXPECT_TRUE(handle.Close());
    EXPECT_TRUE(handle.IsNull());
}

TEST(ThreadHandle, TerminateFixesTheExitCodeAndLetsGo)
{
    // The flag is shared and captured by copy because the body keeps running after Terminate and
    // Close and may outlive this test's stack.
    auto release = std::make_shared<std::atomic<bool>>(false);
    win::ThreadHandle handle = win::ThreadHandle::Start([release] {
        while (!*release)
            win::Sleep(1);
        return win::DWORD { 0 };
    });
    EXPECT_TRUE(handle.Terminate(1));
    win::DWORD code = 0;
    ASSERT_TRUE(handle.GetExitCode(code));
    EXPECT_EQ(code, 1u);
    EXPECT_TRUE(handle.Close()) << "closing does not wait for a thread that still runs";
    *release = true;
}

TEST(ThreadHandle, JoinWaitsForATerminatedBody)
{
    std::atomic<int> steps = 0;
    win::ThreadHandle handle = win::ThreadHandle::Start([&] {
        for (; steps < 20; ++steps)
            win::Sleep(1);
        return win::DWORD { 0 };
    });
    EXPECT_TRUE(handle.Terminate(1));
    // Join returns only after the body has run all 20 steps, even though the handle was
    // terminated.
    EXPECT_TRUE(handle.Join());
    EXPECT_EQ(steps, 20);
    win::DWORD code = 0;
    ASSERT_TRUE(handle.GetExitCode(code));
    EXPECT_EQ(code, 1u) << "the forced exit code stays";
    EXPECT_TRUE(handle.Close());
}

} // namespace
