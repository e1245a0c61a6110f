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
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string randomSuffix()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

} // namespace

FileSink::FileSink(std::string targetPath, mode_t mode) : m_target(std::move(targetPath)), m_mode(mode) {}

FileSink::~FileSink()
{
    discard();
}

ZipStatus FileSink::open()
{
    const std::string folder = folderOf(m_target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string candidate = folder + ".arkbel-" + randomSuffix() + ".tmp";
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m_mode);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = std::move(candidate);
            return ZipStatus::success();
        }
        if (errno != EEXIST)
            break;
    }
    return ZipError::UnableToCreateFile;
}

bool FileSink::write(const std::uint8_t* bytes, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

ZipStatus FileSink::commit()
{
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 || ::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        discard();
        return ZipError::UnableToCreateFile;
    }
    m_temporary.clear();
    return ZipStatus::success();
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
