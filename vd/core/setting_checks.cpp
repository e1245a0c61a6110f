#include "vd/core/setting_checks.h"

#include <limits>

namespace vd::setting_checks {

namespace {
constexpr double kMost16Bit = std::numeric_limits<std::int16_t>::max();
} // namespace

bool stepSizeAllowed(double points) { return points >= 0 && points <= kMost16Bit; }

bool chartingPeriodAllowed(double points) { return points >= kLeastChartingPeriod && points <= kMost16Bit; }

bool choiceAllowed(double value, int least, int most) { return value >= least && value <= most; }

} // namespace vd::setting_checks
