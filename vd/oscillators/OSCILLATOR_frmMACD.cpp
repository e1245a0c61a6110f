/*
 * Asks for the three MACD periods and the alpha factor, and writes them as a sentence whose word
 * positions are fixed. A stored sentence is taken apart by those positions and judged by the same
 * checks as the boxes, so the wording built in InvokeOptions and the indices in refusalOf must
 * change together.
 */
#include "vd/oscillators/OSCILLATOR_frmMACD.h"

#include "vd/chart_items/indicator_text.h"

#include "vd/core/regional_settings.h"

namespace vd {

namespace {

// The alpha factor lies from 0 to 1, compared exactly as typed.
bool factorPasses(const QString& typed)
{
    const RegionalSettings& settings = RegionalSettings::current();
    // Text must pass as a number first and then convert to a decimal; both results are tested
    // before the value is used. 0, 0.10 and 1 pass, 1.01 and -0.1 do not.
    if (!settings.numericValue(typed))
        return false;
    const auto exact = settings.decimalValue(typed);
    if (!exact)
        return false;
    return !exact->isNegative() && *exact <= Decimal::fromInt64(1);
}

} // namespace

OSCILLATOR_frmMACD::OSCILLATOR_frmMACD()
    : OscillatorDialog(kFormName, QStringLiteral("MACD"),
                       {{"txtShortTermMA", "Short term MA (days)", "12"},
                        {"txtLongTermMA", "Long term MA (days)", "26"},
                        {"txtSignalPeriod", "Signal period (days)", "9"},
                        {"txtAlphaFactor", "Alpha factor", "0.10"}})
{
}

bool OSCILLATOR_frmMACD::accepts(const QStringList& typed)
{
    // Indices follow the boxes: 0 short, 1 long, 2 signal, 3 alpha. The short period need not be
    // the smaller one here, since InvokeOptions sorts the pair.
    return dialog_checks::durationPasses(typed.value(1), 2) && dialog_checks::durationPasses(typed.value(0), 2) &&
           dialog_checks::durationPasses(typed.value(2), 2) && factorPasses(typed.value(3));
}

QString OSCILLATOR_frmMACD::refusal(const QStringList&)
{
    return QStringLiteral("Both the long/short term moving averages and the signal period must be a whole number "
                          "between 2 and 32767 (inclusive). Alpha factor must be between 0 and 1 (inclusive).");
}

bool OSCILLATOR_frmMACD::entriesPass() const { return accepts(entries()); }

QString OSCILLATOR_frmMACD::refusalMessage() const { return refusal(entries()); }

QString OSCILLATOR_frmMACD::refusalOf(const QString& options)
{
    const QStringList words = indicator_text::optionWords(options);
    // In "Short MA, 12 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 0.10" the words
    // counted from 0 give 12 at 2, 26 at 6, 9 at 10 and 0.10 at 13.
    const QStringList typed{words.value(2), words.value(6), words.value(10), words.value(13)};
    return accepts(typed) ? QString() : refusal(typed);
}

QString OSCILLATOR_frmMACD::InvokeOptions()
{
    return invoke<OSCILLATOR_frmMACD>("InvokeOptions", [](const OSCILLATOR_frmMACD& dialog) {
        QString shorter = dialog.trimmed(0);
        QString longer = dialog.trimmed(1);
        dialog_checks::smallerFirst(shorter, longer); // the alpha factor stays word 13
        // No space follows the third "days.", so "days.Alpha" counts as one word; a space there
        // would move the factor to word 14.
        return QStringLiteral("Short MA, ") + shorter + QStringLiteral(" days. Long MA, ") + longer +
               QStringLiteral(" days. Signal Period, ") + dialog.trimmed(2) + QStringLiteral(" days.") +
               QStringLiteral("Alpha Factor, ") + dialog.trimmed(3);
    });
}

} // namespace vd
