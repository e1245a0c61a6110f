// What the chart update makes of an item's result, and the SeriesList that
// records where a drawn item lives.
#pragma once

#include <QString>

#include <vector>

namespace vd {

// A drawn item's result is success; every other result is a failure with
// the message for the exception list.
struct DrawOutcome {
    bool success = false;
    QString message;
};

// `result` is what Indicator or Oscillator answered for the row whose
// ChartItemText is `itemText`. An empty result (a short name in no registry
// entry) is a failure too, so the row does not stay pending for ever.
DrawOutcome drawOutcome(const QString& result, const QString& itemText);

// A SeriesList "1-3-4" as its numbers {1, 3, 4}: the chart group, then the
// data series. Blanks around the numbers are ignored (" 1-3" reads as 1-3).
std::vector<int> readSeriesList(const QString& seriesList);

} // namespace vd
