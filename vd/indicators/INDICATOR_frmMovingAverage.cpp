#include "vd/indicators/INDICATOR_frmMovingAverage.h"

#include "vd/chart_items/IndicatorHandler.h"
#include "vd/core/fatal_error.h"
#include "vd/indicators/indicator_text.h"

#include <QLineEdit>

namespace vd {

namespace {
constexpr const char* kFormName = "INDICATOR_frmMovingAverage";
} // namespace

INDICATOR_frmMovingAverage::INDICATOR_frmMovingAverage() : OptionsDialog(kFormName, QStringLiteral("Moving Average"))
{
    txtDuration = addTextBox(QStringLiteral("txtDuration"), QStringLiteral("Duration (days)"), 0);
}

void INDICATOR_frmMovingAverage::putDefaults() { txtDuration->setText(QStringLiteral("21")); }

bool INDICATOR_frmMovingAverage::entriesPass() const
{
    return indicator_text::wholeNumberTyped(txtDuration->text(), 2, 32767).has_value();
}

QString INDICATOR_frmMovingAverage::refusalMessage() const
{
    return QStringLiteral("The Duration for a Moving Average must be a whole number between 2 and 32767 (inclusive).");
}

QString INDICATOR_frmMovingAverage::refusalTitle() const { return QStringLiteral("Duration Error"); }

QStringList INDICATOR_frmMovingAverage::entries() const { return {txtDuration->text()}; }

void INDICATOR_frmMovingAverage::typeEntries(const QStringList& typed) { txtDuration->setText(typed.value(0)); }

QString INDICATOR_frmMovingAverage::InvokeOptions()
{
    return guarded(kFormName, "InvokeOptions", [&] {
        INDICATOR_frmMovingAverage dialog;
        dialog.run();
        QString result = IndicatorToken::Cancel;
        if (!dialog.cancelled())
            result = QString::number(*indicator_text::wholeNumberTyped(dialog.txtDuration->text(), 2, 32767)) +
                     QStringLiteral(" days");
        dialog.Unload();
        return result;
    });
}

} // namespace vd
