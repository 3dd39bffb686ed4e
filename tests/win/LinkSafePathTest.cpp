// Opening a path's folders one by one under the rule for links in shared folders: where each path
// leads (the folder its last name is in, and that name), and the ways that are refused.
#include "platform/win/LinkSafePath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class LinkSafePath : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("orvanel-ways-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "a/b");
        std::ofstream(dir / "a/b/file") << "x";
        fs::create_symlink("a/b", dir / "to-b");
        fs::create_symlink(dir / "a/b/file", dir / "to-file");
        fs::create_symlink("a/b/new", dir / "dangling");
        fs::create_symlink("loop", dir / "loop");
        fs::create_symlink(".", dir / "a/here");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

// The inode of a folder held open, or of the folder at a path.
ino_t InodeOf(int folder)
{
    struct stat info { };
    return ::fstat(folder, &info) == 0 ? info.st_ino : 0;
}

ino_t InodeOf(const fs::path& folder)
{
    struct stat info { };
    return ::stat(folder.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(LinkSafePath, WhereEachPathLeads)
{
    struct Case {
        std::string path; // relative to the scratch folder unless absolute
        bool followLast;
        std::string folder; // relative to the scratch folder, or absolute
        std::string name;
    };
    const Case cases[] = {
        { "a/b/file", true, "a/b", "file" },
        { "a/b/missing", true, "a/b", "missing" },
        { "a//./b/file", true, "a/b", "file" },
        { "a/b/", true, "a/b", "" },
        { "a/b/.", true, "a/b", "" },
        { "a/b/..", true, "a", "" },
        { "to-b/file", true, "a/b", "file" },
        { "to-b/../b/file", true, "a/b", "file" },
        { "to-file", true, "a/b", "file" },
        { "to-file", false, ".", "to-file" },
        { "dangling", true, "a/b", "new" },
        { "a/here/here/b", true, "a", "b" },
        { "a/here", true, "a", "" },
        { "/", true, "/", "" },
    };
    // Each path as an absolute one, and as it is from the scratch folder as the current folder.
    const int home = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(home, 0);
    for (const bool relative : { false, true }) {
        ASSERT_EQ(::chdir(relative ? dir.c_str() : "/"), 0);
        for (const Case& c : cases) {
            const std::string path = relative || c.path.front() == '/' ? c.path : (dir / c.path).string();
            SCOPED_TRACE(path);
            const std::optional<win::OpenedPath> opened = win::OpenPathFolders(path, c.followLast);
            ASSERT_TRUE(opened) << std::strerror(errno);
            const fs::path folder = c.folder.front() == '/' ? fs::path(c.folder) : dir / c.folder;
            EXPECT_EQ(InodeOf(opened->folder.Get()), InodeOf(folder));
            EXPECT_EQ(opened->name, c.name);
        }
    }
    EXPECT_EQ(::fchdir(home), 0);
    ::close(home);
}

TEST_F(LinkSafePath, RefusedWays)
{
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        { "", ENOENT },
        { (dir / "missing/x").string(), ENOENT },
        { (dir / "a/b/file/x").string(), ENOTDIR },
        { (dir / "a/b/file/").string(), ENOTDIR },
        { (dir / "loop").string(), ELOOP },
        { (dir / "loop/x").string(), ELOOP },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        errno = 0;
        EXPECT_FALSE(win::OpenPathFolders(c.path, true));
        EXPECT_EQ(errno, c.error);
    }
}

// A link another user planted in a sticky folder others may write is not followed, at the end of
// the path or on the way; the user's own there is.
TEST_F(LinkSafePath, APlantedLinkInASharedStickyFolderIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's link needs root";
    fs::create_directory(dir / "shared");
    ASSERT_EQ(::chmod((dir / "shared").c_str(), 01777), 0);
    fs::create_symlink(dir / "a/b", dir / "shared/planted");
    ASSERT_EQ(::lchown((dir / "shared/planted").c_str(), 65534, 65534), 0);
    fs::create_symlink(dir / "a/b", dir / "shared/own");
    for (const char* path : { "shared/planted/file", "shared/planted" }) {
        SCOPED_TRACE(path);
        errno = 0;
        EXPECT_FALSE(win::OpenPathFolders((dir / path).string(), true));
        EXPECT_EQ(errno, EACCES);
    }
    const std::optional<win::OpenedPath> own = win::OpenPathFolders((dir / "shared/own/file").string(), true);
    ASSERT_TRUE(own);
    EXPECT_EQ(InodeOf(own->folder.Get()), InodeOf(dir / "a/b"));
    // Not followed at the end, the planted link is the name itself.
    const std::optional<win::OpenedPath> unfollowed
        = win::OpenPathFolders((dir / "shared/planted").string(), false);
    ASSERT_TRUE(unfollowed);
    EXPECT_EQ(unfollowed->name, "planted");
}

} // namespace
