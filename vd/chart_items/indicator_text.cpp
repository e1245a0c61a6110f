/*
 * Turns numbers into texts and texts into numbers under the user's regional settings, and
 * assembles the result messages. The readers of option words build on one another: durationWord
 * and floatWord go through numberWord, which picks the word and hands it to numberText. A word
 * that is missing, unreadable or out of range comes back as an empty optional, so a caller must
 * test the result before using it.
 */
#include "vd/chart_items/indicator_text.h"

#include "vd/chart_items/IndicatorHandler.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/regional_settings.h"

#include <cmath>
#include <limits>

namespace vd::indicator_text {

QString decimalText(const Decimal& value)
{
    QString text = value.toString();
    // The plain text carries no grouping marks, so the one point that can be replaced is the
    // decimal one: "12.5" becomes "12,5" under a comma setting.
    const QChar separator = RegionalSettings::current().decimalPoint();
    if (separator != u'.')
        text.replace(u'.', separator);
    return text;
}

QString floatText(float value) { return decimalText(Decimal::fromFloat(value)); }

QString generalText(double value) { return RegionalSettings::current().formatGeneral(value); }

QStringList optionWords(const QString& options) { return options.split(u' '); }

std::optional<double> numberText(const QString& text)
{
    // Two blanks in a row in an options text give an empty word, which ends here as no number.
    // Text with blanks around it is refused, not trimmed.
    if (text.isEmpty() || text != text.trimmed())
        return std::nullopt;
    bool ok = false;
    const double value = RegionalSettings::current().parseNumber(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> numberWord(const QStringList& words, int index)
{
    // An options text with fewer words than expected gives no value here; QStringList::at must not
    // be called with an index outside the list.
    if (index < 0 || index >= words.size())
        return std::nullopt;
    return numberText(words.at(index));
}

std::optional<std::int16_t> durationWord(const QStringList& words, int index)
{
    const auto value = numberWord(words, index);
    if (!value)
        return std::nullopt;
    // The range is tested after rounding and before the narrowing cast: 0.5 rounds to 0 and is
    // refused, 2.5 gives 2, and 32767.5 rounds to 32768 and is refused.
    const double rounded = std::nearbyint(*value);
    if (rounded < 1 || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<float> floatWord(const QStringList& words, int index)
{
    const auto value = numberWord(words, index);
    // Tested while still a double, because converting a value beyond the float range is undefined.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<std::int32_t> wholeNumberTyped(const QString& typed, std::int32_t lowest, std::int32_t highest)
{
    const auto value = RegionalSettings::current().numericValue(typed);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value);
    // The limits apply to the rounded number: with a lowest of 1, 0.6 passes as 1 but 0.5 becomes
    // 0 and is refused.
    if (rounded < lowest || rounded > highest)
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

QString seriesList(std::int16_t group, std::initializer_list<std::int32_t> series)
{
    // The leading blank stands where a negative group has its minus sign, so group 1 gives " 1"
    // and group -1 gives "-1".
    QString text = group >= 0 ? QStringLiteral(" %1").arg(group) : QString::number(group);
    for (const std::int32_t number : series)
        text += u'-' + QString::number(number);
    return text;
}

QString inadequateDataToken(const QString& symbol, const QString& item, const QString& options)
{
    return IndicatorToken::withMessage(
        QStringLiteral("ERROR_InadequateData"),
        QStringLiteral("Cannot add ") + symbol +
            QStringLiteral(" to the chart, there is an inadequate amount of data in the data file to calculate a ") +
            item + QStringLiteral(" with the selected options. (") + options + u')');
}

QString refusedOptionsToken(const QString& symbol, const QString& options, const QString& dialogMessage)
{
    return IndicatorToken::withMessage(QStringLiteral("ERROR_OptionsRefused"),
                                       QStringLiteral("Cannot add ") + symbol + QStringLiteral(" to the chart, its options (") +
                                           options + QStringLiteral(") are refused. ") + dialogMessage);
}

QString notEnoughDataText(const QString& symbol, const QString& words, const QString& options)
{
    return symbol + QStringLiteral("- ") + words + QStringLiteral(" (") + options +
           QStringLiteral(") - Not enough data for this duration.");
}

QString trimmedSymbol(const QString& symbol) { return trimBlanks(symbol); }

} // namespace vd::indicator_text
