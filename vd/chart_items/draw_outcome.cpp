/*
 * Sorts an item's result into success or a failure with its message, and turns a stored series
 * list into numbers. Failures are recognised one by one, so any other text that is not empty
 * counts as drawn.
 */
#include "vd/chart_items/draw_outcome.h"

#include "vd/chart_items/IndicatorHandler.h"
#include "vd/core/UTIL_modString.h"

#include <QStringList>

namespace vd {

namespace {

QString cannotAdd(const QString& itemText, const QString& reason)
{
    return QStringLiteral("[DATA ERROR] Cannot add ") + itemText + QStringLiteral(".") + reason;
}

} // namespace

DrawOutcome drawOutcome(const QString& result, const QString& itemText)
{
    // An empty result still splits into one empty piece, so first() has an element.
    const QStringList pieces = result.split(IndicatorToken::Separator);
    const QString& token = pieces.first();
    if (token == IndicatorToken::ChartGroup)
        return {false, cannotAdd(itemText, QStringLiteral(" Only two types of line permitted on each chart."))};
    if (token == IndicatorToken::VDDCP)
        return {false, cannotAdd(itemText, QStringLiteral(" Inadequate data in data file to chart symbol under "
                                                          "current default charting period."))};
    // The message is the second piece; value(1) gives empty text if there is none.
    if (token.startsWith(IndicatorToken::ErrorPrefix))
        return {false, pieces.value(1)};
    if (result.isEmpty())
        return {false, cannotAdd(itemText, QString())};
    return {true, QString()};
}

std::vector<int> readSeriesList(const QString& seriesList)
{
    std::vector<int> numbers;
    // A piece that is no number reads as 0, so empty text gives {0}, which is why INDICATOR_Delete
    // tests for it beforehand.
    for (const QString& piece : seriesList.split(QLatin1Char('-')))
        numbers.push_back(trimBlanks(piece).toInt());
    return numbers;
}

} // namespace vd
