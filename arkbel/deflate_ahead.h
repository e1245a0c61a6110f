// Compression of the files that one wildcard names, ahead of the writing and
// on several threads. The files are independent, so each is deflated on its
// own into a buffer while the calling thread writes the ones before it into
// the archive, strictly in order and exactly as it would have written them
// itself: the compressed bytes depend only on the file and the level.
//
// A worker claims a run of up to eight files at a time, and the threads
// wake each other only when there is something for them: the writer when
// the file it waits for is done, a worker when there is room for a run.
// Small files thus cost a handful of hand-overs per run, not several each.
//
// Memory stays bounded: at most two runs per worker are in flight
// (compressed and waiting, or being compressed), their buffers hold at most
// 512 MiB together, and a file of more than 64 MiB is not taken ahead at
// all: the writer compresses it straight into the archive when its turn
// comes.
#pragma once

#include "arkbel/zip_status.h"
#include "arkbel/zip_workers.h"
#include "arkbel/zlib_stream.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace arkbel {

// What compressing one file ahead gave: CantOpenFile when it could not be
// opened, CompressFailed when reading or compressing it failed; with its
// bytes the status of the file they were read from, which its entry records.
struct CompressedFile {
    ZipStatus status;
    DeflateResult result;
    std::string data;
    struct stat source {};
};

class DeflateAhead {
public:
    // Starts `workers` threads on the files in `paths` that are `wanted`, at
    // `level`. A file that is the archive itself (`archiveDevice` and
    // `archiveInode`) is never taken ahead: its length changes as entries
    // are written.
    DeflateAhead(std::vector<std::string> paths, std::vector<bool> wanted, int level, int workers,
                 dev_t archiveDevice, ino_t archiveInode);
    // Stops the workers; what was compressed and not taken is thrown away.
    ~DeflateAhead();
    DeflateAhead(const DeflateAhead&) = delete;
    DeflateAhead& operator=(const DeflateAhead&) = delete;

    // Waits for the file at `index` and hands over its compressed bytes;
    // nothing when the file was left to the writer. Indexes must rise from
    // call to call; the files passed over are dropped.
    std::optional<CompressedFile> take(std::size_t index);

private:
    enum class State { Waiting, Working, Done, LeftToWriter, Dropped };
    struct Slot {
        State state = State::Waiting;
        std::uint64_t reserved = 0; // bytes of the budget held for its buffer
        CompressedFile file;
    };

    void work();
    // Claims the next run of files to compress; false when the work has ended.
    bool claim(std::vector<std::size_t>& run);
    // The files that may be claimed before the window is full.
    std::size_t room() const;
    // Moves the writer's place to `index` and wakes workers for the room
    // that made.
    void moveTakingTo(std::size_t index);
    // Holds `bytes` of the budget for the file at `index`; false when stopped.
    bool reserve(std::size_t index, std::uint64_t bytes);
    void compress(std::size_t index);
    void finish(std::size_t index, State state, CompressedFile file);
    void release(Slot& slot);

    const std::vector<std::string> m_paths;
    const int m_level;
    const std::size_t m_window;
    const dev_t m_archiveDevice;
    const ino_t m_archiveInode;
    std::vector<Slot> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_fileDone;  // the writer waits on it
    std::condition_variable m_roomMade;  // the workers wait on it
    std::size_t m_nextToStart = 0;
    std::size_t m_nextToTake = 0;
    std::uint64_t m_reserved = 0;
    int m_reserving = 0; // workers waiting for their share of the budget
    std::atomic<bool> m_stopping = false;
    std::vector<std::jthread> m_threads; // last: the threads see every member made
};

} // namespace arkbel
