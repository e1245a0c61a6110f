// The registry of the program's 36 chart items and screening values: a fixed
// table of entries at positions 1 to 36, each coupling a short name (the key
// stored in design rows, oscillator slots, chart sets and conditions), a long
// name for display and the one live object of the item's class.
//
// Classes are made through factories registered by class name
// ("INDICATOR_Price", "OSCILLATOR_RSI", ...), so this folder needs no class
// library: the program registers the real classes at start-up and tests
// register their own. Building the registry makes one object per row from
// the factory of the row's class; a row whose class has no factory gets no
// object and is skipped by every look-up.
#pragma once

#include "vd/chart_items/IndicatorHandler.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vd {

struct IndicatorEntry {
    QString ShortName;
    QString LongName;
    std::unique_ptr<IndicatorHandler> Handler;
};

// One row of the fixed table: the names, the class and what the class
// answers for Operations and (kinds 1 and 3) DefaultColour.
struct IndicatorTableRow {
    const char* ShortName;
    const char* LongName;
    const char* ClassName;
    std::int32_t Kind;
    std::int32_t DefaultColour; // 0 for kinds without a colour
};

inline constexpr int kIndicatorCount = 36;

// The 36 rows in their fixed order (close to alphabetical, not sorted:
// "Momentum" comes before "MA"); element i is position i + 1.
const std::array<IndicatorTableRow, kIndicatorCount>& indicatorTable();

using IndicatorFactory = std::function<std::unique_ptr<IndicatorHandler>()>;

// Factories by class name.
class IndicatorFactories {
public:
    // Registers (or replaces) how objects of `className` are made.
    void add(const QString& className, IndicatorFactory factory);
    bool has(const QString& className) const { return m_factories.count(className) != 0; }
    std::unique_ptr<IndicatorHandler> make(const QString& className) const;
    void clear() { m_factories.clear(); }

private:
    std::map<QString, IndicatorFactory> m_factories;
};

class IndicatorRegistry {
public:
    // Sizes the table to 36 entries and fills positions 1 to 36 in the fixed
    // order: names, then a new object of the row's class.
    void build(const IndicatorFactories& factories);
    // Releases every object, in position order, then empties the table.
    void release();

    int count() const { return static_cast<int>(m_entries.size()); }
    // Entry at position 1 to count().
    const IndicatorEntry& at(int position) const { return m_entries.at(static_cast<std::size_t>(position - 1)); }

    // The first entry from position 1 whose ShortName equals `shortName`
    // exactly (case-sensitive) and that has an object; null when none.
    IndicatorEntry* find(const QString& shortName);
    // The same, also accepting the LongName (the oscillator read-outs find
    // the entry from a pane title that may carry either).
    IndicatorEntry* findByEitherName(const QString& name);

private:
    std::vector<IndicatorEntry> m_entries;
};

} // namespace vd
