#include "vd/core/setting_checks.h"

#include <algorithm>
#include <limits>

namespace vd::setting_checks {

namespace {
constexpr double kMost16Bit = std::numeric_limits<std::int16_t>::max();
constexpr double kLeast16Bit = std::numeric_limits<std::int16_t>::min();
constexpr qsizetype kMostFileNameBytes = 255;

bool holdsControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}
} // namespace

bool stepSizeAllowed(double points) { return points >= 0 && points <= kMost16Bit; }

bool chartingPeriodAllowed(double points) { return points >= kLeastChartingPeriod && points <= kMost16Bit; }

bool choiceAllowed(double value, int least, int most) { return value >= least && value <= most; }

bool int16Allowed(double value) { return value >= kLeast16Bit && value <= kMost16Bit; }

bool portfolioListPositionAllowed(double position) { return choiceAllowed(position, 0, kPortfolioListChoices - 1); }

// Written so that a NaN fails too.
bool feeAllowed(double fee) { return fee >= 0 && fee <= kCurrencyLimit; }

bool nameAllowed(const QString& text, int most)
{
    return text.trimmed().size() <= most && !holdsControlCharacter(text);
}

bool watchListNameAllowed(const QString& name) { return nameAllowed(name, kWatchListNameLength); }

bool fileNameAllowed(const QString& name, const QString& extension)
{
    if (name.isEmpty())
        return true;
    const QString trimmed = name.trimmed();
    return trimmed != QStringLiteral(".") && trimmed != QStringLiteral("..") && !name.contains(u'/')
        && !name.contains(u'\\') && !holdsControlCharacter(name)
        && (name + extension).toUtf8().size() <= kMostFileNameBytes;
}

} // namespace vd::setting_checks
