/*
 * Asks for a single duration and answers it as an options text. The same limits, 2 and 32767,
 * stand in accepts() and in InvokeOptions(), and must be changed together with the message in
 * refusal().
 */
#include "vd/indicators/INDICATOR_frmMovingAverage.h"

#include "vd/chart_items/indicator_text.h"

#include <QLineEdit>

namespace vd {

INDICATOR_frmMovingAverage::INDICATOR_frmMovingAverage()
    : OptionsDialog(kFormName, QStringLiteral("Moving Average"), {{"txtDuration", "Duration (days)", "21"}})
{
}

bool INDICATOR_frmMovingAverage::accepts(const QStringList& typed)
{
    // has_value() is spelled out because an optional does not convert to bool implicitly in a
    // return statement.
    return indicator_text::wholeNumberTyped(typed.value(0), 2, 32767).has_value();
}

QString INDICATOR_frmMovingAverage::refusal()
{
    return QStringLiteral("The Duration for a Moving Average must be a whole number between 2 and 32767 (inclusive).");
}

bool INDICATOR_frmMovingAverage::entriesPass() const { return accepts(entries()); }

QString INDICATOR_frmMovingAverage::refusalMessage() const { return refusal(); }

QString INDICATOR_frmMovingAverage::refusalTitle() const { return QStringLiteral("Duration Error"); }

QString INDICATOR_frmMovingAverage::InvokeOptions()
{
    return invoke<INDICATOR_frmMovingAverage>("InvokeOptions", [](const INDICATOR_frmMovingAverage& dialog) {
        // The dereference relies on the entry having passed accepts(), which makes the same call
        // with the same limits.
        return QString::number(*indicator_text::wholeNumberTyped(dialog.box(0)->text(), 2, 32767)) +
               QStringLiteral(" days");
    });
}

} // namespace vd
