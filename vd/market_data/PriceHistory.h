// A symbol's price history in memory, numbered like its price file:
// element 0 is an all-zero record and elements 1 to n hold records 1 to n.
// The program shares one of these (modStockData::LoadedPrices); code that
// works on prices takes a PriceHistory so that tests can hand it their own.
#pragma once

#include "vd/market_data/PriceRecord.h"

#include <cassert>
#include <span>
#include <vector>

namespace vd {

class PriceHistory {
public:
    PriceHistory() : m_elements(1) {}

    // n, the number of records held (element 0 not counted).
    int count() const { return static_cast<int>(m_elements.size()) - 1; }
    bool isEmpty() const { return count() == 0; }

    const PriceRecord& operator[](int index) const
    {
        assert(index >= 0 && index <= count());
        return m_elements[static_cast<std::size_t>(index)];
    }
    PriceRecord& operator[](int index)
    {
        assert(index >= 0 && index <= count());
        return m_elements[static_cast<std::size_t>(index)];
    }

    // Records 1 to n.
    std::span<const PriceRecord> records() const { return std::span(m_elements).subspan(1); }
    std::span<PriceRecord> records() { return std::span(m_elements).subspan(1); }

    // Element 0 alone.
    void reset() { m_elements.assign(1, PriceRecord{}); }
    // Elements 0 to n; new elements are all zero.
    void resize(int n) { m_elements.resize(static_cast<std::size_t>(n) + 1); }
    void append(const PriceRecord& record) { m_elements.push_back(record); }

private:
    std::vector<PriceRecord> m_elements;
};

} // namespace vd
