#include "vd/market_data/price_file_image.h"

#include <algorithm>
#include <cmath>

namespace vd {

std::int64_t PriceFileImage::recordCount() const
{
    return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(m_bytes.size()) / kPriceRecordLength));
}

PriceRecord PriceFileImage::record(std::int64_t k) const
{
    const auto offset = static_cast<std::size_t>((k - 1) * kPriceRecordLength);
    if (k < 1 || offset >= m_bytes.size())
        return PriceRecord{};
    return decodePriceRecord(m_bytes.data() + offset,
                             static_cast<int>(std::min<std::size_t>(kPriceRecordLength, m_bytes.size() - offset)));
}

void PriceFileImage::writeRecord(std::int64_t k, const PriceRecord& record)
{
    const auto offset = static_cast<std::size_t>((k - 1) * kPriceRecordLength);
    if (m_bytes.size() < offset + kPriceRecordLength)
        m_bytes.resize(offset + kPriceRecordLength);
    encodePriceRecord(record, m_bytes.data() + offset);
    m_firstChanged = std::min(m_firstChanged, offset);
    m_changed = true;
}

} // namespace vd
