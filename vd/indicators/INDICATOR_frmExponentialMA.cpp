#include "vd/indicators/INDICATOR_frmExponentialMA.h"

#include "vd/chart_items/IndicatorHandler.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"
#include "vd/indicators/indicator_text.h"

#include <QLineEdit>

namespace vd {

namespace {
constexpr const char* kFormName = "INDICATOR_frmExponentialMA";

std::optional<double> factorTyped(const QString& typed)
{
    const auto value = RegionalSettings::current().numericValue(typed);
    if (!value || *value < 0 || *value > 1)
        return std::nullopt;
    return value;
}
} // namespace

INDICATOR_frmExponentialMA::INDICATOR_frmExponentialMA()
    : OptionsDialog(kFormName, QStringLiteral("Exponential Moving Average"))
{
    txtDuration = addTextBox(QStringLiteral("txtDuration"), QStringLiteral("Duration (days)"), 0);
    txtFactor = addTextBox(QStringLiteral("txtFactor"), QStringLiteral("Alpha factor"), 1);
}

void INDICATOR_frmExponentialMA::putDefaults()
{
    txtDuration->setText(QStringLiteral("21"));
    txtFactor->setText(QStringLiteral("0.10"));
}

bool INDICATOR_frmExponentialMA::entriesPass() const
{
    return indicator_text::wholeNumberTyped(txtDuration->text(), 2, 32767) && factorTyped(txtFactor->text());
}

QString INDICATOR_frmExponentialMA::refusalMessage() const
{
    return QStringLiteral("The Duration for an Exponential Moving Average must be a whole number between 2 and 32767 "
                          "(inclusive). The Alpha factor must fall between 0 and 1.");
}

QString INDICATOR_frmExponentialMA::refusalTitle() const { return QStringLiteral("Error"); }

QStringList INDICATOR_frmExponentialMA::entries() const { return {txtDuration->text(), txtFactor->text()}; }

void INDICATOR_frmExponentialMA::typeEntries(const QStringList& typed)
{
    txtDuration->setText(typed.value(0));
    txtFactor->setText(typed.value(1));
}

QString INDICATOR_frmExponentialMA::InvokeOptions()
{
    return guarded(kFormName, "InvokeOptions", [&] {
        INDICATOR_frmExponentialMA dialog;
        dialog.run();
        QString result = IndicatorToken::Cancel;
        if (!dialog.cancelled()) {
            const auto duration = *indicator_text::wholeNumberTyped(dialog.txtDuration->text(), 2, 32767);
            const auto factor = static_cast<float>(*factorTyped(dialog.txtFactor->text()));
            result = QString::number(duration) + QStringLiteral(" days. Alpha factor, ") +
                     indicator_text::floatText(factor);
        }
        dialog.Unload();
        return result;
    });
}

} // namespace vd
