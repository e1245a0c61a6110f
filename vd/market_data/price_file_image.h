// A price file held in memory while the import merges bars into it, read
// and written record by record with the file's own rules (the count leaves
// out a partial last record, reads beyond the end give zeros, writes beyond the
// end extend the file with zeros in between, and the file never shrinks).
// Merging into the image and writing it back once gives the same bytes as
// writing every record to the file as it comes.
//
// An image of an open file reads only the records asked for, so that adding
// a day to a long history reads a few records, not the whole file; the
// whole file is loaded once a record within it is written.
#pragma once

#include "vd/market_data/PriceRecord.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

class DataFile;

class PriceFileImage {
public:
    PriceFileImage() = default;
    // The whole file's bytes.
    explicit PriceFileImage(std::vector<char> bytes)
        : m_bytes(std::move(bytes)), m_originalSize(m_bytes.size()), m_firstChanged(m_originalSize)
    {
    }
    // The open file `path`, read as records are asked for. The file must
    // stay open while the image is in use. Reads that fail raise a place
    // error (unusable_place.h) naming `path`.
    PriceFileImage(const DataFile& file, QString path);

    // Length 0: a new symbol, or an empty file.
    bool isEmpty() const { return size() == 0; }
    std::int64_t recordCount() const;
    // Record k (from 1), zero-filled where the file ends within or before it.
    PriceRecord record(std::int64_t k) const;
    void writeRecord(std::int64_t k, const PriceRecord& record);
    // Loads the whole file, where a merge is about to read all of it.
    void loadWhole();

    bool isChanged() const { return m_changed; }
    // The length the file had when the image was made.
    std::size_t originalSize() const { return m_originalSize; }
    // Every byte written lies after the original end: the file only grew.
    bool onlyGrew() const { return m_firstChanged >= m_originalSize; }
    // The bytes after the original end (what an only grown file gains).
    QByteArrayView appended() const;
    // The whole file's bytes as they are now (loading it when needed).
    const std::vector<char>& bytes();

private:
    std::size_t size() const { return m_base + m_bytes.size(); }
    // Copies `length` bytes at `offset` (all within the size) into `out`.
    void readBytes(std::size_t offset, std::size_t length, char* out) const;

    const DataFile* m_file = nullptr;
    QString m_path;
    // m_bytes holds the file from offset m_base on: 0 once it is loaded
    // whole, the original size while only records asked for are read.
    std::vector<char> m_bytes;
    std::size_t m_base = 0;
    std::size_t m_originalSize = 0;
    std::size_t m_firstChanged = 0; // lowest offset written
    bool m_changed = false;
    // Record 1 of a file not loaded: every merge asks for it.
    mutable std::optional<PriceRecord> m_firstRecord;
};

} // namespace vd
