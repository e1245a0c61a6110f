// The allowed values of the settings that have a range. The options dialog
// checks what is typed with these, and the settings reader checks what it
// reads from the registry with the same functions, so a stored value the
// dialog would refuse is never used.
#pragma once

#include <cstdint>

namespace vd::setting_checks {

// Points a range button of the chart view moves: 0 or more.
bool stepSizeAllowed(double points);
// Weekday points of every chart: at least this many.
inline constexpr int kLeastChartingPeriod = 30;
bool chartingPeriodAllowed(double points);
// Whole numbers `least` to `most`: layout styles, views, schemes, check boxes.
bool choiceAllowed(double value, int least, int most);

} // namespace vd::setting_checks
