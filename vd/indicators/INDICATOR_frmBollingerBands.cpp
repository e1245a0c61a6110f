#include "vd/indicators/INDICATOR_frmBollingerBands.h"

#include "vd/chart_items/IndicatorHandler.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"
#include "vd/indicators/indicator_text.h"

#include <QLineEdit>

namespace vd {

namespace {
constexpr const char* kFormName = "INDICATOR_frmBollingerBands";
} // namespace

INDICATOR_frmBollingerBands::INDICATOR_frmBollingerBands() : OptionsDialog(kFormName, QStringLiteral("Bollinger Bands"))
{
    txtDuration = addTextBox(QStringLiteral("txtDuration"), QStringLiteral("Duration (days)"), 0);
    txtStandardDeviations =
        addTextBox(QStringLiteral("txtStandardDeviations"), QStringLiteral("Standard deviations"), 1);
}

void INDICATOR_frmBollingerBands::putDefaults()
{
    txtDuration->setText(QStringLiteral("20"));
    txtStandardDeviations->setText(QStringLiteral("2"));
}

bool INDICATOR_frmBollingerBands::entriesPass() const
{
    return indicator_text::wholeNumberTyped(txtDuration->text(), 2, 32767) &&
           indicator_text::wholeNumberTyped(txtStandardDeviations->text(), 1, 32767);
}

QString INDICATOR_frmBollingerBands::refusalMessage() const
{
    return QStringLiteral("The Duration for Bollinger Bands must be a whole number between 2 and 32767 (inclusive). "
                          "The Standard Deviation must be a whole number.");
}

QString INDICATOR_frmBollingerBands::refusalTitle() const { return QStringLiteral("Error"); }

QStringList INDICATOR_frmBollingerBands::entries() const
{
    return {txtDuration->text(), txtStandardDeviations->text()};
}

void INDICATOR_frmBollingerBands::typeEntries(const QStringList& typed)
{
    txtDuration->setText(typed.value(0));
    txtStandardDeviations->setText(typed.value(1));
}

QString INDICATOR_frmBollingerBands::InvokeOptions()
{
    return guarded(kFormName, "InvokeOptions", [&] {
        INDICATOR_frmBollingerBands dialog;
        dialog.run();
        QString result = IndicatorToken::Cancel;
        if (!dialog.cancelled()) {
            const auto duration = *indicator_text::wholeNumberTyped(dialog.txtDuration->text(), 2, 32767);
            const auto deviations = *RegionalSettings::current().numericValue(dialog.txtStandardDeviations->text());
            result = QString::number(duration) + QStringLiteral(" days. Number of Standard Deviations, ") +
                     indicator_text::floatText(static_cast<float>(deviations));
        }
        dialog.Unload();
        return result;
    });
}

} // namespace vd
