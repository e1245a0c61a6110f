/*
 * Presents a price file as one run of bytes in two parts: offsets below m_base come from the open
 * file, the rest from m_bytes. Appending touches only m_bytes, while the first write below m_base
 * pulls the file into memory and sets m_base to 0. The lowest offset written is kept, so that a
 * caller can tell whether saving the tail is enough.
 */
#include "vd/market_data/price_file_image.h"

#include "vd/core/fatal_error.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/modStockData.h"

#include <algorithm>
#include <cstring>

namespace vd {

PriceFileImage::PriceFileImage(const DataFile& file, QString path)
    : m_file(&file), m_path(std::move(path)), m_base(static_cast<std::size_t>(file.size())), m_originalSize(m_base),
      m_firstChanged(m_originalSize)
{
}

std::int64_t PriceFileImage::recordCount() const
{
    return modStockData::priceRecordCount(static_cast<std::int64_t>(size()));
}

void PriceFileImage::readBytes(std::size_t offset, std::size_t length, char* out) const
{
    if (offset < m_base) {
        const std::size_t fromFile = std::min(length, m_base - offset);
        if (m_file->readAt(qint64(offset), out, qint64(fromFile)) != qint64(fromFile))
            failReading(m_path, errno, QStringLiteral("Its prices were not read."));
        offset += fromFile;
        out += fromFile;
        length -= fromFile;
    }
    if (length > 0)
        std::memcpy(out, m_bytes.data() + (offset - m_base), length);
}

PriceRecord PriceFileImage::record(std::int64_t k) const
{
    // For k = 0 the cast wraps to a huge offset, so k is tested before the offset is used.
    const auto offset = static_cast<std::size_t>((k - 1) * kPriceRecordLength);
    if (k < 1 || offset >= size())
        return PriceRecord{};
    const bool first = k == 1 && m_base > 0;
    if (first && m_firstRecord)
        return *m_firstRecord;
    const auto length = std::min<std::size_t>(kPriceRecordLength, size() - offset);
    char bytes[kPriceRecordLength];
    readBytes(offset, length, bytes);
    const PriceRecord result = decodePriceRecord(bytes, static_cast<int>(length));
    if (first)
        m_firstRecord = result;
    return result;
}

void PriceFileImage::loadWhole()
{
    if (m_base == 0)
        return;
    std::vector<char> whole(m_base);
    readBytes(0, m_base, whole.data());
    // Bytes appended earlier follow the file's part, so every offset stays valid. m_base may
    // become 0 only after readBytes, which needs it to find the file's part.
    whole.insert(whole.end(), m_bytes.begin(), m_bytes.end());
    m_bytes = std::move(whole);
    m_base = 0;
    // Later writes reach only m_bytes, so a kept copy of record 1 would go stale.
    m_firstRecord.reset();
}

void PriceFileImage::writeRecord(std::int64_t k, const PriceRecord& record)
{
    const auto offset = static_cast<std::size_t>((k - 1) * kPriceRecordLength);
    if (offset < m_base)
        loadWhole();
    if (size() < offset + kPriceRecordLength)
        m_bytes.resize(offset + kPriceRecordLength - m_base);
    encodePriceRecord(record, m_bytes.data() + (offset - m_base));
    m_firstChanged = std::min(m_firstChanged, offset);
    m_changed = true;
}

QByteArrayView PriceFileImage::appended() const
{
    // 0 while the file is not loaded, as both sizes are then equal; the original size once it is.
    const std::size_t from = m_originalSize - m_base;
    return QByteArrayView(m_bytes.data() + from, qsizetype(m_bytes.size() - from));
}

const std::vector<char>& PriceFileImage::bytes()
{
    loadWhole();
    return m_bytes;
}

} // namespace vd
