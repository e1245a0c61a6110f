/*
 * Serves reads and writes from one byte array. Writing appends and leaves the read position alone,
 * so a reader that has reached the end can go on once more is written.
 */
#include "platform/com/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace platform::com {

MemoryStream::MemoryStream(const QByteArray& bytes) : m_bytes(bytes) {}
MemoryStream::~MemoryStream() = default;

HRESULT MemoryStream::Read(void* buffer, ULONG size, ULONG* read)
{
    if (!buffer && size > 0)
        return E_POINTER;
    const qsizetype available = m_bytes.size() - m_readPosition;
    const auto count = static_cast<ULONG>(std::min<qsizetype>(available, size));
    if (count > 0)
        std::memcpy(buffer, m_bytes.constData() + m_readPosition, count);
    m_readPosition += count;
    if (read)
        *read = count;
    // With 10 bytes left, a request for 16 copies 10 and returns S_FALSE.
    return count == size ? S_OK : S_FALSE;
}

HRESULT MemoryStream::Write(const void* buffer, ULONG size, ULONG* written)
{
    if (!buffer && size > 0)
        return E_POINTER;
    m_bytes.append(static_cast<const char*>(buffer), static_cast<qsizetype>(size));
    if (written)
        *written = size;
    return S_OK;
}

} // namespace platform::com
