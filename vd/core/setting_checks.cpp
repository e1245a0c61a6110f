/*
 * Judges setting values without changing them: numbers by the header's inclusive ranges, which a
 * NaN fails, and texts by length and content.
 */
#include "vd/core/setting_checks.h"

#include <algorithm>

namespace vd::setting_checks {

namespace {
constexpr qsizetype kMostFileNameBytes = 255;

bool holdsControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}
} // namespace

bool int16Allowed(double value) { return kInt16.holds(value); }

bool stepSizeAllowed(double points) { return kStepSizes.holds(points); }

bool chartingPeriodAllowed(double points) { return kChartingPeriods.holds(points); }

bool portfolioListPositionAllowed(double position) { return kPortfolioListPositions.holds(position); }

bool feeAllowed(double fee) { return kFees.holds(fee); }

bool nameAllowed(const QString& text, int most)
{
    // Blanks are trimmed for the length only: a trailing tab isn't counted, yet it still gets the
    // text refused.
    return text.trimmed().size() <= most && !holdsControlCharacter(text);
}

bool fileNameAllowed(const QString& name, const QString& extension)
{
    if (name.isEmpty())
        return true;
    const QString trimmed = name.trimmed();
    // The limit counts UTF-8 bytes, not characters: with ".html", 125 "é" give 255 and pass, 126
    // give 257 and fail.
    return trimmed != QStringLiteral(".") && trimmed != QStringLiteral("..") && !name.contains(u'/')
        && !name.contains(u'\\') && !holdsControlCharacter(name)
        && (name + extension).toUtf8().size() <= kMostFileNameBytes;
}

} // namespace vd::setting_checks
