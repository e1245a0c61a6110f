/*
 * Judges and formats the numbers typed into the options dialogs, all through one parser whose
 * empty result means the entry is refused. Levels are rewritten as the parsed whole number, while
 * periods that change places keep their typed text.
 */
#include "vd/oscillators/oscillator_dialog.h"

#include "vd/chart_items/indicator_text.h"

#include <limits>
#include <utility>

namespace vd {

namespace dialog_checks {

bool durationPasses(const QString& typed, int lowest)
{
    return indicator_text::wholeNumberTyped(typed, lowest, std::numeric_limits<std::int16_t>::max()).has_value();
}

bool levelPasses(const QString& typed, int lowest, int highest)
{
    return indicator_text::wholeNumberTyped(typed, lowest, highest).has_value();
}

QString levelText(const QString& typed)
{
    const auto value = indicator_text::wholeNumberTyped(typed, std::numeric_limits<std::int16_t>::min(),
                                                        std::numeric_limits<std::int16_t>::max());
    // Text that does not parse as a 16-bit number goes on trimmed, not replaced.
    return value ? QString::number(*value) : typed.trimmed();
}

QString extremesText(const QString& bottom, const QString& top)
{
    return QStringLiteral(" days. Extremes, ") + levelText(bottom) + QStringLiteral(" & ") + levelText(top);
}

void smallerFirst(QString& first, QString& second)
{
    const auto firstValue = indicator_text::wholeNumberTyped(first, 2, 32767);
    const auto secondValue = indicator_text::wholeNumberTyped(second, 2, 32767);
    // Compares numbers, since as text "9" would sort after "12".
    if (firstValue && secondValue && *firstValue >= *secondValue)
        std::swap(first, second);
}

} // namespace dialog_checks

} // namespace vd
