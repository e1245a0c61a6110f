#include "arkbel/zlib_stream.h"

#include "arkbel/zip_records.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace arkbel {
namespace {

constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// Reads until `count` bytes or the end of the source; -1 on an error.
long long readSource(int fd, std::uint8_t* buffer, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

// The buffers and zlib states that compression and inflation reuse from one
// entry to the next. Backing up or restoring thousands of files would
// otherwise take and give back the same few hundred kilobytes for every
// entry, and the allocator hands such blocks back to the system each time.
// Each thread has its own, so entries may be handled on several threads.
class ZlibWorkspace {
public:
    ZlibWorkspace() : in(new std::uint8_t[kZlibChunk]), out(new std::uint8_t[kZlibChunk]) {}
    ~ZlibWorkspace()
    {
        if (m_deflating)
            deflateEnd(&m_deflate);
        if (m_inflating)
            inflateEnd(&m_inflate);
    }
    ZlibWorkspace(const ZlibWorkspace&) = delete;
    ZlibWorkspace& operator=(const ZlibWorkspace&) = delete;

    // A raw deflate stream at `level`, as fresh as a new one; null when zlib
    // rejects the level. A new level costs a new stream, the same one a reset.
    z_stream* deflater(int level)
    {
        if (m_deflating && m_level == level)
            return deflateReset(&m_deflate) == Z_OK ? &m_deflate : nullptr;
        if (m_deflating)
            deflateEnd(&m_deflate);
        m_deflate = z_stream{};
        m_deflating = deflateInit2(&m_deflate, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        m_level = level;
        return m_deflating ? &m_deflate : nullptr;
    }
    // A raw inflate stream at its start; null when zlib cannot make one.
    z_stream* inflater()
    {
        if (m_inflating)
            return inflateReset(&m_inflate) == Z_OK ? &m_inflate : nullptr;
        m_inflate = z_stream{};
        m_inflating = inflateInit2(&m_inflate, -MAX_WBITS) == Z_OK;
        return m_inflating ? &m_inflate : nullptr;
    }

    const std::unique_ptr<std::uint8_t[]> in;
    const std::unique_ptr<std::uint8_t[]> out;
    bool busy = false;

private:
    z_stream m_deflate{};
    z_stream m_inflate{};
    int m_level = 0;
    bool m_deflating = false;
    bool m_inflating = false;
};

// The calling thread's workspace for the time of one compression or
// inflation. A sink that calls back into the library on the same thread
// (a client's stream extracting another entry, say) gets a workspace of
// its own, so the two never share buffers.
class WorkspaceLease {
public:
    WorkspaceLease()
    {
        thread_local ZlibWorkspace shared;
        if (shared.busy) {
            m_own = std::make_unique<ZlibWorkspace>();
            m_workspace = m_own.get();
        } else {
            m_workspace = &shared;
        }
        m_workspace->busy = true;
    }
    ~WorkspaceLease() { m_workspace->busy = false; }
    WorkspaceLease(const WorkspaceLease&) = delete;
    WorkspaceLease& operator=(const WorkspaceLease&) = delete;
    ZlibWorkspace* operator->() const { return m_workspace; }

private:
    std::unique_ptr<ZlibWorkspace> m_own;
    ZlibWorkspace* m_workspace = nullptr;
};

// The compressed input of one entry, read from the archive chunk by chunk.
class EntryInput {
public:
    EntryInput(ArchiveFile& archive, const EntryData& data, std::uint8_t* buffer)
        : m_archive(archive), m_position(data.offset), m_left(data.compressedSize), m_buffer(buffer)
    {
    }

    // Makes input available when the buffer is empty and input remains.
    bool refill()
    {
        if (m_available > 0 || m_left == 0)
            return true;
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(m_left, kZlibChunk));
        if (!m_archive.readFullAt(m_position, m_buffer, n))
            return false;
        m_position += n;
        m_left -= n;
        m_next = m_buffer;
        m_available = n;
        return true;
    }
    const std::uint8_t* next() const { return m_next; }
    std::size_t available() const { return m_available; }
    void consume(std::size_t count)
    {
        m_next += count;
        m_available -= count;
    }

private:
    ArchiveFile& m_archive;
    std::uint64_t m_position;
    std::uint64_t m_left;
    std::uint8_t* m_buffer;
    const std::uint8_t* m_next = nullptr;
    std::size_t m_available = 0;
};

// One call of inflate on what the input holds; reports the bytes produced.
enum class Step { Progress, StreamEnd, Failed };

Step inflateStep(z_stream& z, EntryInput& input, std::uint8_t* out, std::size_t room, std::size_t& produced)
{
    if (!input.refill())
        return Step::Failed;
    z.next_in = const_cast<Bytef*>(input.next());
    z.avail_in = static_cast<uInt>(input.available());
    z.next_out = out;
    z.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t consumed = input.available() - z.avail_in;
    produced = room - z.avail_out;
    input.consume(consumed);
    if (rc == Z_STREAM_END)
        return Step::StreamEnd;
    if (rc != Z_OK || (consumed == 0 && produced == 0))
        return Step::Failed;
    return Step::Progress;
}

// After the last expected byte the deflate stream must end without further output.
bool deflateStreamEndsHere(z_stream& z, EntryInput& input)
{
    for (;;) {
        std::uint8_t extra = 0;
        std::size_t produced = 0;
        const Step step = inflateStep(z, input, &extra, 1, produced);
        if (produced > 0 || step == Step::Failed)
            return false;
        if (step == Step::StreamEnd)
            return true;
    }
}

} // namespace

ZipStatus deflateFile(int sourceFd, int level, std::uint64_t maxCompressedSize, OutputSink& output,
                      DeflateResult& result)
{
    struct stat info {};
    if (sourceFd >= 0 && ::fstat(sourceFd, &info) != 0)
        return ZipStatus::failedCall(ZipError::CompressFailed, errno);
    return deflateFileOfLength(sourceFd, static_cast<std::uint64_t>(info.st_size), level, maxCompressedSize, output,
                               result);
}

ZipStatus deflateFileOfLength(int sourceFd, std::uint64_t sourceLength, int level, std::uint64_t maxCompressedSize,
                              OutputSink& output, DeflateResult& result)
{
    if (sourceLength > kMax32)
        return ZipError::CompressFailed;
    std::uint64_t sourceLeft = sourceFd >= 0 ? sourceLength : 0;
    const WorkspaceLease workspace;
    z_stream* const z = workspace->deflater(level);
    if (!z)
        return ZipError::CompressFailed;

    std::uint8_t* const in = workspace->in.get();
    std::uint8_t* const out = workspace->out.get();
    std::uint64_t written = 0;
    std::uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    const std::uint64_t limit = std::min(maxCompressedSize, kMax32);

    bool last = false;
    while (!last) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(sourceLeft, kZlibChunk));
        const long long n = wanted > 0 ? readSource(sourceFd, in, wanted) : 0;
        if (n < 0)
            return ZipStatus::failedCall(ZipError::CompressFailed, errno);
        last = n < static_cast<long long>(kZlibChunk) || sourceLeft == static_cast<std::uint64_t>(n);
        sourceLeft -= static_cast<std::uint64_t>(n);
        total += static_cast<std::uint64_t>(n);
        crc = crc32(crc, in, static_cast<uInt>(n));
        z->next_in = in;
        z->avail_in = static_cast<uInt>(n);
        do {
            z->next_out = out;
            z->avail_out = static_cast<uInt>(kZlibChunk);
            if (deflate(z, last ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_ERROR)
                return ZipError::CompressFailed;
            const std::size_t have = kZlibChunk - z->avail_out;
            if (written + have > limit)
                return ZipError::CompressFailed;
            if (!output.write(out, have))
                return output.failure();
            written += have;
        } while (z->avail_out == 0);
    }
    result.crc32 = static_cast<std::uint32_t>(crc);
    result.compressedSize = static_cast<std::uint32_t>(written);
    result.uncompressedSize = static_cast<std::uint32_t>(total);
    return ZipStatus::success();
}

ZipStatus inflateEntry(ArchiveFile& archive, const EntryData& data, OutputSink& sink)
{
    if (data.method != kMethodStored && data.method != kMethodDeflated)
        return ZipError::ExtractFailed;
    // An empty entry may come without any data, whatever its method.
    if (data.uncompressedSize == 0 && data.compressedSize == 0)
        return data.crc32 == 0 ? ZipStatus::success() : ZipStatus(ZipError::ExtractFailed);

    // A stored entry's data is the entry: two sizes that differ mean a
    // damaged header, whichever of them is right.
    if (data.method == kMethodStored && data.compressedSize != data.uncompressedSize)
        return ZipError::ExtractFailed;

    const bool deflated = data.method == kMethodDeflated;
    const WorkspaceLease workspace;
    z_stream* const z = deflated ? workspace->inflater() : nullptr;
    if (deflated && !z)
        return ZipError::ExtractFailed;

    EntryInput input(archive, data, workspace->in.get());
    std::uint8_t* const out = workspace->out.get();
    std::uint64_t outputLeft = data.uncompressedSize;
    uLong crc = crc32(0, nullptr, 0);
    bool streamEnded = false;

    while (outputLeft > 0 && !streamEnded) {
        const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(outputLeft, kZlibChunk));
        std::size_t filled = 0;
        while (filled < room && !streamEnded) {
            std::size_t produced = 0;
            if (deflated) {
                const Step step = inflateStep(*z, input, out + filled, room - filled, produced);
                if (step == Step::Failed)
                    return ZipError::ExtractFailed;
                streamEnded = step == Step::StreamEnd;
            } else {
                if (!input.refill() || input.available() == 0)
                    return ZipError::ExtractFailed; // a stored entry that runs out of input
                produced = std::min(input.available(), room - filled);
                std::memcpy(out + filled, input.next(), produced);
                input.consume(produced);
            }
            filled += produced;
        }
        crc = crc32(crc, out, static_cast<uInt>(filled));
        outputLeft -= filled;
        if (filled > 0 && !sink.write(out, filled))
            return sink.failure();
    }
    if (outputLeft != 0)
        return ZipError::ExtractFailed; // the deflate stream ended early
    if (deflated && !streamEnded && !deflateStreamEndsHere(*z, input))
        return ZipError::ExtractFailed;
    if (static_cast<std::uint32_t>(crc) != data.crc32)
        return ZipError::ExtractFailed;
    return ZipStatus::success();
}

} // namespace arkbel
