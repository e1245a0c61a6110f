// A stand-in for a chart item's class while its real class is not built: it
// answers its registry row's kind and default colour, and an empty text from
// every other member (an empty result of Indicator or Oscillator is reported
// as an item that cannot be added).
#pragma once

#include "vd/chart_items/IndicatorRegistry.h"

namespace vd {

class PlaceholderIndicatorClass : public IndicatorHandler {
public:
    explicit PlaceholderIndicatorClass(const IndicatorTableRow& row) : m_kind(row.Kind), m_colour(row.DefaultColour) {}

    std::int32_t Operations() const override { return m_kind; }
    std::int32_t DefaultColour() const override { return m_colour; }
    QString Options() override { return QString(); }

private:
    std::int32_t m_kind;
    std::int32_t m_colour;
};

// Registers a placeholder for every class of the table whose name starts
// with `classPrefix` ("INDICATOR_" or "OSCILLATOR_").
void registerPlaceholderClasses(IndicatorFactories& factories, const char* classPrefix);

} // namespace vd
