// A price file held in memory while the import merges bars into it: the
// file's bytes, read and written record by record with the file's own
// rules (the count rounds a partial last record, reads beyond the end give
// zeros, writes beyond the end extend the file with zeros in between, and
// the file never shrinks). Merging into the image and writing it back once
// gives the same bytes as writing every record to the file as it comes.
#pragma once

#include "vd/market_data/PriceRecord.h"

#include <cstdint>
#include <vector>

namespace vd {

class PriceFileImage {
public:
    PriceFileImage() = default;
    explicit PriceFileImage(std::vector<char> bytes)
        : m_bytes(std::move(bytes)), m_originalSize(m_bytes.size()), m_firstChanged(m_originalSize)
    {
    }

    // Length 0: a new symbol, or an empty file.
    bool isEmpty() const { return m_bytes.empty(); }
    std::int64_t recordCount() const;
    // Record k (from 1), zero-filled where the file ends within or before it.
    PriceRecord record(std::int64_t k) const;
    void writeRecord(std::int64_t k, const PriceRecord& record);

    bool isChanged() const { return m_changed; }
    const std::vector<char>& bytes() const { return m_bytes; }
    // The length the file had when the image was made.
    std::size_t originalSize() const { return m_originalSize; }
    // Every byte written lies after the original end: the file only grew.
    bool onlyGrew() const { return m_firstChanged >= m_originalSize; }

private:
    std::vector<char> m_bytes;
    std::size_t m_originalSize = 0;
    std::size_t m_firstChanged = 0; // lowest offset written
    bool m_changed = false;
};

} // namespace vd
