// Raw deflate compression of a source file into the archive and inflation of
// one entry's data into a sink, with the CRC-32 of the uncompressed bytes.
// Data passes in chunks of 65,535 bytes in both directions, through buffers
// and zlib states that each thread keeps from one entry to the next.
#pragma once

#include "arkbel/archive_file.h"
#include "arkbel/output_sink.h"
#include "arkbel/zip_status.h"

#include <cstdint>

namespace arkbel {

inline constexpr std::size_t kZlibChunk = 65535;

struct DeflateResult {
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
};

// Compresses the source file, at `level` (-1 to 9), into `output`. Only the
// length the file has when compression starts is read, so a file that grows
// meanwhile (the archive itself, say) cannot run on. A negative descriptor
// stands for an empty source. Fails with CompressFailed when zlib rejects the
// level, the source holds 4 GiB or more, or the compressed data would pass
// `maxCompressedSize`; a failed read, or a failed write (the output's
// failure()), keeps the system's errno. The output depends only on
// the source's bytes and the level.
ZipStatus deflateFile(int sourceFd, int level, std::uint64_t maxCompressedSize, OutputSink& output,
                      DeflateResult& result);
// The same for a source whose length the caller has just measured on the
// open descriptor.
ZipStatus deflateFileOfLength(int sourceFd, std::uint64_t sourceLength, int level, std::uint64_t maxCompressedSize,
                              OutputSink& output, DeflateResult& result);

// What the central header says of one entry's data, which starts at `offset`.
struct EntryData {
    std::uint64_t offset = 0;
    std::uint16_t method = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint32_t crc32 = 0;
};

// Inflates (method 8) or copies (method 0) the entry's data into the sink.
// Fails with ExtractFailed when the data does not yield exactly the
// uncompressed size, a stored entry's two sizes differ, a deflate stream is damaged or does not end where the
// data should, the input runs out, or the CRC-32 differs; with the sink's
// failure() when the sink fails.
ZipStatus inflateEntry(ArchiveFile& archive, const EntryData& data, OutputSink& sink);

} // namespace arkbel
