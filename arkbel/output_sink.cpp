#include "arkbel/output_sink.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace arkbel {
namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// 64 bits from the system's random source, drawn afresh for each name: the
// names are made only where a file cannot be written unnamed or replaces
// another, so nothing is kept between calls.
std::string randomSuffix()
{
    std::random_device source;
    const auto high = static_cast<unsigned long long>(source());
    const auto low = static_cast<unsigned long long>(source());
    char text[17];
    std::snprintf(text, sizeof text, "%08llx%08llx", high & 0xffffffffULL, low & 0xffffffffULL);
    return text;
}

} // namespace

FileSink::FileSink(std::string targetPath, mode_t mode)
    : m_target(std::move(targetPath)), m_folder(folderOf(m_target)), m_mode(mode)
{
}

FileSink::~FileSink()
{
    discard();
}

ZipStatus FileSink::open()
{
    m_fd = ::open(m_folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, m_mode);
    if (m_fd >= 0)
        return ZipStatus::success();
    // A file system without unnamed files: a named temporary one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string candidate = m_folder + ".arkbel-" + randomSuffix() + ".tmp";
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m_mode);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = std::move(candidate);
            return ZipStatus::success();
        }
        if (errno != EEXIST)
            break;
    }
    return ZipStatus::failedCall(ZipError::UnableToCreateFile, errno);
}

bool FileSink::write(const std::uint8_t* bytes, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_writeError = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The unnamed file linked in at the target's name; false when a file or a
// folder stands there, or the link cannot be made.
bool FileSink::linkUnnamed()
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_target.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// The unnamed file linked in under a temporary name, so that it can replace
// what stands at the target's name in one rename.
bool FileSink::linkAsTemporary()
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string candidate = m_folder + ".arkbel-" + randomSuffix() + ".tmp";
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = std::move(candidate);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

ZipStatus FileSink::commit()
{
    const bool unnamed = m_temporary.empty();
    if (unnamed && linkUnnamed()) {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) == 0)
            return ZipStatus::success();
        // Nothing stood at the name before: taking the file away again
        // leaves the target as it was.
        const int error = errno;
        ::unlink(m_target.c_str());
        return ZipStatus::failedCall(ZipError::UnableToCreateFile, error);
    }
    if (unnamed && (errno != EEXIST || !linkAsTemporary()))
        return discarding(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 || ::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return discarding(errno);
    m_temporary.clear();
    return ZipStatus::success();
}

ZipStatus FileSink::discarding(int error)
{
    discard();
    return ZipStatus::failedCall(ZipError::UnableToCreateFile, error);
}

void FileSink::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

bool StringSink::write(const std::uint8_t* bytes, std::size_t count)
{
    m_bytes.append(reinterpret_cast<const char*>(bytes), count);
    return true;
}

} // namespace arkbel
