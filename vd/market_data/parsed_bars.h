// The bars parsed from import files, and the list that holds one file's bars.
#pragma once

#include "vd/market_data/PriceRecord.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vd::modDataProcessor {

// A bar of the file and the number of the line it came from.
struct ParsedBar {
    PriceRecord bar;
    std::int32_t line = 0;
};

// One file's bars, in the order of its lines, kept in blocks of 1,024
// (64 KB) rather than in one array. A year of files is held at once before
// it is merged, and an array of a whole file's bars (2,000 or more) is past
// the size from which the C library maps each allocation on its own and
// unmaps it when freed. Every unmapping makes each core that runs one of
// the program's threads drop its cached page table entries; on a machine
// whose cores are busy with other programs that waits for them, and a
// year's import freed hundreds of such arrays. Blocks come from the heap
// and go back to it. Clearing keeps the blocks for the next file.
class ParsedBars {
public:
    static constexpr std::size_t kBlockBars = 1024;

    class const_iterator {
    public:
        const_iterator(const ParsedBars& bars, std::size_t index) : m_bars(&bars), m_index(index) {}
        const ParsedBar& operator*() const { return (*m_bars)[m_index]; }
        const ParsedBar* operator->() const { return &(*m_bars)[m_index]; }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const ParsedBars* m_bars;
        std::size_t m_index;
    };

    // Moved, never copied: a copy of a block would not keep its room for
    // 1,024 bars. A list moved from is left empty, as a vector is.
    ParsedBars() = default;
    ParsedBars(const ParsedBars&) = delete;
    ParsedBars& operator=(const ParsedBars&) = delete;
    ParsedBars(ParsedBars&& other) noexcept
        : m_blocks(std::move(other.m_blocks)), m_size(std::exchange(other.m_size, 0))
    {
        other.m_blocks.clear();
    }
    ParsedBars& operator=(ParsedBars&& other) noexcept
    {
        if (this != &other) {
            m_blocks = std::move(other.m_blocks);
            m_size = std::exchange(other.m_size, 0);
            other.m_blocks.clear();
        }
        return *this;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // The bars its blocks hold without taking another.
    std::size_t capacity() const { return m_blocks.size() * kBlockBars; }
    const ParsedBar& operator[](std::size_t index) const { return m_blocks[index / kBlockBars][index % kBlockBars]; }
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, m_size}; }

    void push_back(const ParsedBar& bar)
    {
        const std::size_t block = m_size / kBlockBars;
        if (block == m_blocks.size())
            m_blocks.emplace_back().reserve(kBlockBars);
        m_blocks[block].push_back(bar);
        ++m_size;
    }

    // Empties the list and keeps its blocks.
    void clear()
    {
        for (std::vector<ParsedBar>& block : m_blocks)
            block.clear();
        m_size = 0;
    }

private:
    std::vector<std::vector<ParsedBar>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace vd::modDataProcessor
