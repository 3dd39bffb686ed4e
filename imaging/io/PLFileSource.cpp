/*
 * Opens an image file as a data source: the file is mapped into memory where that works, and
 * otherwise read whole into a buffer. Either way, Contents gives the bytes to the base source.
 * Only a regular, non-empty file of at most INT_MAX bytes that is not open for writing is taken.
 * For a mapping, a duplicate descriptor and the file's size and modification time are kept so that
 * IsIntact can spot a later change. Close frees all of it and runs before every open.
 */
#include "imaging/io/PLFileSource.h"

#include "imaging/io/PLTextException.h"
#include "imaging/io/PLWidePath.h"
#include "imaging/io/PLWriterCheck.h"
#include "platform/win/FileDescriptor.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The library's code for a failed open: a missing folder differs from a missing file.
int OpenErrorCode(int error, const std::string& path)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return PL_ERR_ACCESS_DENIED;
    case ENOTDIR:
        return PL_ERR_PATH_NOT_FOUND;
    // ENOENT doesn't say which part is missing, so the parent folder is checked. For
    // "gone/pic.png" with no folder "gone" the result is PL_ERR_PATH_NOT_FOUND, and a bare
    // "pic.png" counts as a missing file.
    case ENOENT: {
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (folder.empty())
            return PL_ERR_FILE_NOT_FOUND;
        std::error_code ec;
        return std::filesystem::is_directory(folder, ec) ? PL_ERR_FILE_NOT_FOUND : PL_ERR_PATH_NOT_FOUND;
    }
    default:
        return PL_ERR_FILE_NOT_FOUND;
    }
}

} // namespace

PLFileSource::~PLFileSource()
{
    Close();
}

int PLFileSource::OpenFile(const char* name)
{
    // This drops any earlier mapping, buffer and descriptor, so a failed open leaves the source
    // empty.
    Close();
    if (!name)
        return PL_ERR_FILE_NOT_FOUND;
    const int error = MapOrReadFile(name);
    if (error != 0)
        return error;
    // The cast cannot overflow, because MapOrReadFile refuses any file over INT_MAX bytes.
    Open(name, static_cast<int>(m_ContentSize));
    SetData(Contents());
    return 0;
}

int PLFileSource::OpenFileW(const wchar_t* name)
{
    Close();
    if (!name)
        return PL_ERR_FILE_NOT_FOUND;
    // Only the opening uses the UTF-8 form; OpenW still receives the wide name.
    const int error = MapOrReadFile(Utf8Path(name));
    if (error != 0)
        return error;
    OpenW(name, static_cast<int>(m_ContentSize));
    SetData(Contents());
    return 0;
}

void PLFileSource::Close()
{
    PLDataSource::Close();
    m_Mapping.reset();
    m_Contents.reset();
    m_ContentSize = 0;
    if (m_MappedFd >= 0)
        ::close(m_MappedFd);
    m_MappedFd = -1;
}

bool PLFileSource::IsIntact() const
{
    if (m_Mapping.Damaged())
        return false;
    struct stat now { };
    // A source read into a buffer has no descriptor and always counts as intact.
    return m_MappedFd < 0
        || (::fstat(m_MappedFd, &now) == 0 && now.st_size == m_MappedSize
            && now.st_mtim.tv_sec == m_Modified.tv_sec && now.st_mtim.tv_nsec == m_Modified.tv_nsec);
}

const uint8_t* PLFileSource::Contents() const
{
    // After Close both are empty, so the result is null.
    return m_Mapping.data() ? m_Mapping.data() : m_Contents.get();
}

int PLFileSource::MapOrReadFile(const std::string& path)
{
    // Non-blocking, so that a pipe or a device given as a picture cannot hang the open.
    win::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0)
        return OpenErrorCode(errno, path);
    struct stat info { };
    if (::fstat(file.Get(), &info) != 0)
        return PL_ERR_FILE_NOT_FOUND;
    // Pipes, devices, empty files and files still being written are all reported as denied access.
    if (!S_ISREG(info.st_mode) || info.st_size == 0 || HeldOpenForWriting(file.Get()))
        return PL_ERR_ACCESS_DENIED;
    if (info.st_size > INT_MAX)
        return PL_ERR_DIB_TOO_LARGE; // beyond the 32-bit sizes of a source
    const auto size = static_cast<size_t>(info.st_size);
    if (m_Mapping.Map(file.Get(), size)) {
        m_ContentSize = size;
        // The mapping shows what is written to the file later: its state now tells a change.
        m_MappedFd = ::fcntl(file.Get(), F_DUPFD_CLOEXEC, 0);
        m_Modified = info.st_mtim;
        m_MappedSize = info.st_size;
        return 0;
    }
    return ReadWholeFile(file.Get(), size);
}

int PLFileSource::ReadWholeFile(int fd, size_t size)
{
    PLBmpPixelBlock contents;
    try {
        contents = PLBmpPixelBlock::ForOverwrite(size);
    } catch (const std::bad_alloc&) {
        return PL_ERR_NO_MEMORY;
    }
    // A file that shrinks meanwhile gives what it still has; one that grows gives its first bytes.
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, contents.get() + got, size - got);
        // An interrupted read is retried rather than failing the open.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return PL_ERR_ACCESS_DENIED;
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    // m_Contents changes only on success, so an early return leaves the source empty.
    if (got == 0)
        return PL_ERR_ACCESS_DENIED;
    m_Contents = std::move(contents);
    m_ContentSize = got;
    return 0;
}
