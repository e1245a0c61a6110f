// The three records of the zip format as this library reads and writes them.
// All numbers are little-endian; offsets in the comments are from the start
// of each record, signature included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace arkbel {

inline constexpr std::size_t kLocalHeaderSize = 30;
inline constexpr std::size_t kCentralHeaderSize = 46;
inline constexpr std::size_t kEndRecordSize = 22;
inline constexpr std::uint32_t kMaxCommentLength = 65535;

inline constexpr std::array<std::uint8_t, 4> kLocalHeaderSignature{'P', 'K', 3, 4};
inline constexpr std::array<std::uint8_t, 4> kCentralHeaderSignature{'P', 'K', 1, 2};
inline constexpr std::array<std::uint8_t, 4> kEndRecordSignature{'P', 'K', 5, 6};

inline constexpr std::uint16_t kMethodStored = 0;
inline constexpr std::uint16_t kMethodDeflated = 8;
inline constexpr std::uint16_t kFlagDataDescriptor = 0x0008; // CRC and sizes follow the data
inline constexpr std::uint16_t kFlagUtf8 = 0x0800;           // name and comment are UTF-8

// Local file header: 30 bytes, then the name and the extra field, then the data.
struct LocalHeader {
    std::uint16_t versionNeeded = 0;    // 4
    std::uint16_t flags = 0;            // 6
    std::uint16_t method = 0;           // 8
    std::uint16_t time = 0;             // 10, DOS format
    std::uint16_t date = 0;             // 12, DOS format
    std::uint32_t crc32 = 0;            // 14
    std::uint32_t compressedSize = 0;   // 18
    std::uint32_t uncompressedSize = 0; // 22
    std::uint16_t nameLength = 0;       // 26
    std::uint16_t extraLength = 0;      // 28
};

// Central directory header: 46 bytes, then name, extra field and comment.
struct CentralHeader {
    std::uint16_t versionMadeBy = 0;      // 4
    std::uint16_t versionNeeded = 0;      // 6
    std::uint16_t flags = 0;              // 8
    std::uint16_t method = 0;             // 10
    std::uint16_t time = 0;               // 12
    std::uint16_t date = 0;               // 14
    std::uint32_t crc32 = 0;              // 16
    std::uint32_t compressedSize = 0;     // 20
    std::uint32_t uncompressedSize = 0;   // 24
    std::uint16_t nameLength = 0;         // 28
    std::uint16_t extraLength = 0;        // 30
    std::uint16_t commentLength = 0;      // 32
    std::uint16_t diskNumberStart = 0;    // 34
    std::uint16_t internalAttributes = 0; // 36
    std::uint32_t externalAttributes = 0; // 38
    std::uint32_t localHeaderOffset = 0;  // 42, relative to the archive's base offset
};

// End of central directory record: 22 bytes, then the archive comment.
struct EndRecord {
    std::uint16_t diskNumber = 0;        // 4
    std::uint16_t directoryDisk = 0;     // 6
    std::uint16_t entriesOnDisk = 0;     // 8
    std::uint16_t totalEntries = 0;      // 10
    std::uint32_t directorySize = 0;     // 12
    std::uint32_t directoryOffset = 0;   // 16, relative to the archive's base offset
    std::uint16_t commentLength = 0;     // 20
};

// Decoding takes exactly the record's size in bytes; whether the signature
// matches is a separate question.
bool hasSignature(const std::uint8_t* bytes, const std::array<std::uint8_t, 4>& signature);
LocalHeader decodeLocalHeader(const std::uint8_t* bytes);
CentralHeader decodeCentralHeader(const std::uint8_t* bytes);
EndRecord decodeEndRecord(const std::uint8_t* bytes);

// Encoding writes the signature and every field.
std::array<std::uint8_t, kLocalHeaderSize> encodeLocalHeader(const LocalHeader& header);
std::array<std::uint8_t, kCentralHeaderSize> encodeCentralHeader(const CentralHeader& header);
std::array<std::uint8_t, kEndRecordSize> encodeEndRecord(const EndRecord& record);

// The 12 bytes of CRC-32, compressed and uncompressed size, as they stand at
// offset 14 of a local header.
std::array<std::uint8_t, 12> encodeSizes(std::uint32_t crc32, std::uint32_t compressedSize,
                                         std::uint32_t uncompressedSize);

} // namespace arkbel
