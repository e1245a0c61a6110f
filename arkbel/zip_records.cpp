/*
 * Converts the zip headers and the end record between structs and bytes, field by field at fixed
 * offsets, so the host's byte order and struct padding do not matter. Each decoder and its encoder
 * share one set of offsets and must change together. No function keeps state or checks its input:
 * the caller provides a whole record and tests the signature separately.
 */
#include "arkbel/zip_records.h"

#include <algorithm>

namespace arkbel {
namespace {

// The low byte comes first: 0x34 0x12 gives 0x1234.
std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t get32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
           | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void put16(std::uint8_t* p, std::uint16_t v)
{
    // The cast keeps the low eight bits, so 0x1234 is stored as 0x34 0x12.
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    // Writes from the lowest byte up: 0x0A0B0C0D becomes 0D 0C 0B 0A.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

bool hasSignature(const std::uint8_t* bytes, const std::array<std::uint8_t, 4>& signature)
{
    // Reads four bytes from the given place, which the caller must have available.
    return std::equal(signature.begin(), signature.end(), bytes);
}

LocalHeader decodeLocalHeader(const std::uint8_t* b)
{
    LocalHeader h;
    // Fields start at 4, behind the signature, which is skipped unchecked.
    h.versionNeeded = get16(b + 4);
    h.flags = get16(b + 6);
    h.method = get16(b + 8);
    h.time = get16(b + 10);
    h.date = get16(b + 12);
    h.crc32 = get32(b + 14);
    h.compressedSize = get32(b + 18);
    h.uncompressedSize = get32(b + 22);
    // The two lengths locate the data, which starts at 30 + nameLength + extraLength from the
    // header.
    h.nameLength = get16(b + 26);
    h.extraLength = get16(b + 28);
    return h;
}

CentralHeader decodeCentralHeader(const std::uint8_t* b)
{
    CentralHeader h;
    // This extra field puts the shared fields up to extraLength two bytes later than in a local
    // header.
    h.versionMadeBy = get16(b + 4);
    h.versionNeeded = get16(b + 6);
    h.flags = get16(b + 8);
    h.method = get16(b + 10);
    h.time = get16(b + 12);
    h.date = get16(b + 14);
    h.crc32 = get32(b + 16);
    h.compressedSize = get32(b + 20);
    h.uncompressedSize = get32(b + 24);
    h.nameLength = get16(b + 28);
    h.extraLength = get16(b + 30);
    h.commentLength = get16(b + 32);
    h.diskNumberStart = get16(b + 34);
    h.internalAttributes = get16(b + 36);
    h.externalAttributes = get32(b + 38);
    // The last field fills bytes 42 to 45 and so completes the 46 of kCentralHeaderSize.
    h.localHeaderOffset = get32(b + 42);
    return h;
}

EndRecord decodeEndRecord(const std::uint8_t* b)
{
    EndRecord r;
    r.diskNumber = get16(b + 4);
    r.directoryDisk = get16(b + 6);
    r.entriesOnDisk = get16(b + 8);
    r.totalEntries = get16(b + 10);
    r.directorySize = get32(b + 12);
    r.directoryOffset = get32(b + 16);
    // Ends at byte 22, where the comment begins.
    r.commentLength = get16(b + 20);
    return r;
}

std::array<std::uint8_t, kLocalHeaderSize> encodeLocalHeader(const LocalHeader& h)
{
    std::array<std::uint8_t, kLocalHeaderSize> b{};
    // The signature fills bytes 0 to 3, and the fields below cover the rest without gaps.
    std::copy(kLocalHeaderSignature.begin(), kLocalHeaderSignature.end(), b.begin());
    put16(&b[4], h.versionNeeded);
    put16(&b[6], h.flags);
    put16(&b[8], h.method);
    put16(&b[10], h.time);
    put16(&b[12], h.date);
    put32(&b[14], h.crc32);
    put32(&b[18], h.compressedSize);
    put32(&b[22], h.uncompressedSize);
    put16(&b[26], h.nameLength);
    put16(&b[28], h.extraLength);
    return b;
}

std::array<std::uint8_t, kCentralHeaderSize> encodeCentralHeader(const CentralHeader& h)
{
    std::array<std::uint8_t, kCentralHeaderSize> b{};
    std::copy(kCentralHeaderSignature.begin(), kCentralHeaderSignature.end(), b.begin());
    put16(&b[4], h.versionMadeBy);
    put16(&b[6], h.versionNeeded);
    put16(&b[8], h.flags);
    put16(&b[10], h.method);
    put16(&b[12], h.time);
    put16(&b[14], h.date);
    put32(&b[16], h.crc32);
    put32(&b[20], h.compressedSize);
    put32(&b[24], h.uncompressedSize);
    put16(&b[28], h.nameLength);
    put16(&b[30], h.extraLength);
    put16(&b[32], h.commentLength);
    put16(&b[34], h.diskNumberStart);
    put16(&b[36], h.internalAttributes);
    put32(&b[38], h.externalAttributes);
    put32(&b[42], h.localHeaderOffset);
    return b;
}

std::array<std::uint8_t, kEndRecordSize> encodeEndRecord(const EndRecord& r)
{
    std::array<std::uint8_t, kEndRecordSize> b{};
    std::copy(kEndRecordSignature.begin(), kEndRecordSignature.end(), b.begin());
    put16(&b[4], r.diskNumber);
    put16(&b[6], r.directoryDisk);
    put16(&b[8], r.entriesOnDisk);
    put16(&b[10], r.totalEntries);
    put32(&b[12], r.directorySize);
    put32(&b[16], r.directoryOffset);
    put16(&b[20], r.commentLength);
    return b;
}

std::array<std::uint8_t, 12> encodeSizes(std::uint32_t crc32, std::uint32_t compressedSize,
                                         std::uint32_t uncompressedSize)
{
    std::array<std::uint8_t, 12> b{};
    // Offsets 14, 18 and 22 of the local header become 0, 4 and 8 here, so the order must follow
    // encodeLocalHeader.
    put32(&b[0], crc32);
    put32(&b[4], compressedSize);
    put32(&b[8], uncompressedSize);
    return b;
}

} // namespace arkbel
