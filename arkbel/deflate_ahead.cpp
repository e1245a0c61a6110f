#include "arkbel/deflate_ahead.h"

#include "arkbel/file_descriptor.h"
#include "arkbel/output_sink.h"

#include <zlib.h>

#include <cstdlib>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>

namespace arkbel {
namespace {

constexpr std::uint64_t kLargestAhead = std::uint64_t{64} << 20;
constexpr std::uint64_t kBudget = std::uint64_t{512} << 20;
// The files a worker claims at a time.
constexpr std::size_t kRunLength = 8;

// The most raw deflate data that `size` bytes give at any level.
std::uint64_t compressedBound(std::uint64_t size)
{
    return compressBound(static_cast<uLong>(size));
}

// Collects compressed bytes in memory, up to a limit; a write past it (a
// file that grew after it was measured) fails and marks the sink full. A
// stop of the work fails the next write too, so a thrown-away file does
// not hold up the end.
class BufferSink final : public OutputSink {
public:
    BufferSink(std::string& buffer, std::uint64_t limit, const std::atomic<bool>& stopping)
        : m_buffer(buffer), m_limit(limit), m_stopping(stopping)
    {
    }
    bool write(const std::uint8_t* bytes, std::size_t count) override
    {
        if (m_buffer.size() + count > m_limit) {
            m_full = true;
            return false;
        }
        m_buffer.append(reinterpret_cast<const char*>(bytes), count);
        return !m_stopping.load(std::memory_order_relaxed);
    }
    bool full() const { return m_full; }

private:
    std::string& m_buffer;
    const std::uint64_t m_limit;
    const std::atomic<bool>& m_stopping;
    bool m_full = false;
};

} // namespace

DeflateAhead::DeflateAhead(std::vector<std::string> paths, std::vector<bool> wanted, int level, int workers,
                           dev_t archiveDevice, ino_t archiveInode)
    : m_paths(std::move(paths))
    , m_level(level)
    , m_window(2 * kRunLength * static_cast<std::size_t>(workers))
    , m_archiveDevice(archiveDevice)
    , m_archiveInode(archiveInode)
    , m_slots(m_paths.size())
{
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (i >= wanted.size() || !wanted[i])
            m_slots[i].state = State::Dropped;
    }
    try {
        for (int i = 0; i < workers; ++i)
            m_threads.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // Fewer threads do the same work; without any the writer does it all.
        if (m_threads.empty()) {
            for (Slot& slot : m_slots)
                slot.state = State::LeftToWriter;
        }
    }
}

DeflateAhead::~DeflateAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_roomMade.notify_all();
    m_fileDone.notify_all();
    m_threads.clear(); // joins them
}

void DeflateAhead::work()
{
    std::vector<std::size_t> run;
    while (claim(run)) {
        for (std::size_t i = 0; i < run.size() && !m_stopping; ++i)
            compress(run[i]);
    }
}

std::size_t DeflateAhead::room() const
{
    const std::size_t end = m_nextToTake + m_window;
    return end > m_nextToStart ? end - m_nextToStart : 0;
}

bool DeflateAhead::claim(std::vector<std::size_t>& run)
{
    run.clear();
    std::unique_lock lock(m_mutex);
    for (;;) {
        while (m_nextToStart < m_slots.size() && m_slots[m_nextToStart].state == State::Dropped)
            ++m_nextToStart;
        if (m_stopping || m_nextToStart >= m_slots.size())
            return false;
        if (room() > 0)
            break;
        m_roomMade.wait(lock);
    }
    for (; run.size() < kRunLength && m_nextToStart < m_slots.size() && room() > 0; ++m_nextToStart) {
        if (m_slots[m_nextToStart].state != State::Dropped) {
            m_slots[m_nextToStart].state = State::Working;
            run.push_back(m_nextToStart);
        }
    }
    return true;
}

void DeflateAhead::moveTakingTo(std::size_t index)
{
    const std::size_t roomBefore = room();
    m_nextToTake = index;
    // A worker waits only when there is no room at all; one is woken each
    // time the room grows by a whole run, so that it claims a full one. A
    // worker waiting for the budget may go ahead whenever the writer moves.
    const std::size_t roomNow = room();
    const std::size_t runsMade = roomNow > roomBefore ? roomNow / kRunLength - roomBefore / kRunLength : 0;
    if (m_reserving > 0 || runsMade > 1)
        m_roomMade.notify_all();
    else if (runsMade == 1)
        m_roomMade.notify_one();
}

bool DeflateAhead::reserve(std::size_t index, std::uint64_t bytes)
{
    // The file the writer waits for always goes ahead; the others leave it
    // room, so the budget holds whatever order the workers reach this in.
    std::unique_lock lock(m_mutex);
    ++m_reserving;
    m_roomMade.wait(lock, [&] {
        return m_stopping || m_slots[index].state == State::Dropped || index == m_nextToTake
               || m_reserved + bytes + compressedBound(kLargestAhead) <= kBudget;
    });
    --m_reserving;
    if (m_stopping || m_slots[index].state == State::Dropped)
        return false;
    m_reserved += bytes;
    m_slots[index].reserved = bytes;
    return true;
}

void DeflateAhead::compress(std::size_t index)
{
    // Never waits on a fifo: what is not a plain file is left to the writer.
    const FileDescriptor source(::open(m_paths[index].c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (source.get() < 0)
        return finish(index, State::Done, {ZipStatus::failedCall(ZipError::CantOpenFile, errno), {}, {}});
    struct stat info {};
    if (::fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode)
        || static_cast<std::uint64_t>(info.st_size) > kLargestAhead
        || (info.st_dev == m_archiveDevice && info.st_ino == m_archiveInode))
        return finish(index, State::LeftToWriter, {});
    const std::uint64_t bound = compressedBound(static_cast<std::uint64_t>(info.st_size));
    if (!reserve(index, bound))
        return finish(index, State::Dropped, {});

    CompressedFile file;
    file.source = info;
    file.data.reserve(static_cast<std::size_t>(bound));
    BufferSink sink(file.data, bound, m_stopping);
    file.status = deflateFileOfLength(source.get(), static_cast<std::uint64_t>(info.st_size), m_level, bound, sink,
                                      file.result);
    finish(index, sink.full() ? State::LeftToWriter : State::Done, std::move(file));
}

void DeflateAhead::finish(std::size_t index, State state, CompressedFile file)
{
    bool writerWaits = false;
    bool budgetFreed = false;
    {
        const std::lock_guard lock(m_mutex);
        Slot& slot = m_slots[index];
        if (slot.state == State::Working) {
            slot.state = state;
            slot.file = std::move(file);
        }
        if (slot.state != State::Done) {
            budgetFreed = slot.reserved > 0 && m_reserving > 0;
            release(slot);
        }
        writerWaits = index == m_nextToTake;
    }
    if (writerWaits)
        m_fileDone.notify_one();
    if (budgetFreed)
        m_roomMade.notify_all();
}

void DeflateAhead::release(Slot& slot)
{
    m_reserved -= slot.reserved;
    slot.reserved = 0;
    slot.file = {};
}

std::optional<CompressedFile> DeflateAhead::take(std::size_t index)
{
    std::unique_lock lock(m_mutex);
    for (std::size_t passed = m_nextToTake; passed < index && passed < m_slots.size(); ++passed) {
        if (m_slots[passed].state != State::Working)
            release(m_slots[passed]);
        m_slots[passed].state = State::Dropped; // a worker on it lets go when it ends
    }
    moveTakingTo(index);
    if (index >= m_slots.size())
        return std::nullopt;
    Slot& slot = m_slots[index];
    m_fileDone.wait(lock, [&] { return slot.state != State::Waiting && slot.state != State::Working; });
    std::optional<CompressedFile> file;
    if (slot.state == State::Done)
        file = std::move(slot.file);
    release(slot);
    slot.state = State::Dropped;
    moveTakingTo(index + 1);
    return file;
}

} // namespace arkbel
