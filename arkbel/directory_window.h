// The central directory read a block at a time: the headers of thousands of
// entries come from a few reads of the archive instead of two reads each.
#pragma once

#include "arkbel/archive_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arkbel {

class DirectoryWindow {
public:
    // The directory's bytes end at `end` in the archive.
    DirectoryWindow(ArchiveFile& archive, std::uint64_t end) : m_archive(archive), m_end(end) {}

    // The `count` bytes at `position`, valid until the next call; nullptr
    // when they run past the directory's end or cannot be read.
    const std::uint8_t* bytesAt(std::uint64_t position, std::size_t count);

private:
    ArchiveFile& m_archive;
    std::uint64_t m_end;
    std::uint64_t m_start = 0;         // where the bytes held begin
    std::vector<std::uint8_t> m_bytes; // the block last read
};

} // namespace arkbel
