#include "arkbel/directory_window.h"

#include <algorithm>

namespace arkbel {
namespace {
// A block holds the largest central header (its name, extra field and
// comment of 64 KiB each) several times over.
constexpr std::uint64_t kBlockSize = 1u << 20;
} // namespace

const std::uint8_t* DirectoryWindow::bytesAt(std::uint64_t position, std::size_t count)
{
    if (position > m_end || count > m_end - position)
        return nullptr;
    const bool held = position >= m_start && position - m_start + count <= m_bytes.size();
    if (!held) {
        const std::uint64_t length = std::min(std::max<std::uint64_t>(count, kBlockSize), m_end - position);
        m_bytes.resize(static_cast<std::size_t>(length));
        if (!m_archive.readFullAt(position, m_bytes.data(), m_bytes.size())) {
            m_bytes.clear();
            return nullptr;
        }
        m_start = position;
    }
    return m_bytes.data() + (position - m_start);
}

} // namespace arkbel
