/*
 * Allocates, measures and frees length-prefixed strings and converts them to and from QString. The
 * allocating functions all end in allocateBytes, which returns a pointer just past the length;
 * blockOf steps back over that prefix to reach the block for freeing or measuring. Pointers from
 * elsewhere must therefore not be passed to the functions that free or measure.
 */
#include "platform/com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform::com {

namespace {

// Layout: [32-bit byte length][bytes][two zero bytes]; the BSTR points past
// the length.
BSTR allocateBytes(const void* source, UINT byteLength)
{
    constexpr std::size_t prefix = sizeof(std::uint32_t);
    // Leaves room in 32 bits for the prefix and the closing character.
    if (byteLength > std::numeric_limits<UINT>::max() - prefix - sizeof(OLECHAR))
        return nullptr;
    // Rounded up so that the characters are always followed by a whole
    // zero character, also for an odd byte length.
    const std::size_t total = prefix + byteLength + sizeof(OLECHAR) + (byteLength & 1u);
    auto* block = static_cast<unsigned char*>(std::malloc(total));
    if (!block)
        return nullptr;
    const std::uint32_t length = byteLength;
    std::memcpy(block, &length, prefix);
    if (source)
        std::memcpy(block + prefix, source, byteLength);
    else
        std::memset(block + prefix, 0, byteLength);
    // Clears everything after the data. For 5 bytes the total is 4 + 5 + 2 + 1 = 12, so 3 zero
    // bytes follow: one completes the odd character, two form the terminator.
    std::memset(block + prefix + byteLength, 0, total - prefix - byteLength);
    return reinterpret_cast<BSTR>(block + prefix);
}

unsigned char* blockOf(BSTR text) { return reinterpret_cast<unsigned char*>(text) - sizeof(std::uint32_t); }

} // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    UINT length = 0;
    while (text[length] != 0)
        ++length;
    return SysAllocStringLen(text, length);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    // Checked before the multiplication below, which would otherwise wrap and allocate too small a
    // block.
    if (length > std::numeric_limits<UINT>::max() / sizeof(OLECHAR))
        return nullptr;
    return allocateBytes(text, length * static_cast<UINT>(sizeof(OLECHAR)));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT length) { return allocateBytes(bytes, length); }

void SysFreeString(BSTR text)
{
    if (text)
        std::free(blockOf(text));
}

UINT SysStringByteLen(BSTR text)
{
    if (!text)
        return 0;
    std::uint32_t length;
    std::memcpy(&length, blockOf(text), sizeof length);
    return length;
}

// An odd byte length rounds down: 5 bytes count as 2 characters.
UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

BSTR toBstr(const QString& text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), static_cast<UINT>(text.size()));
}

// The length comes from the prefix, so despite the const parameter type this needs a real BSTR,
// not a plain literal.
QString fromBstr(const OLECHAR* text)
{
    if (!text)
        return {};
    return QString::fromUtf16(text, static_cast<qsizetype>(SysStringLen(const_cast<BSTR>(text))));
}

} // namespace platform::com
