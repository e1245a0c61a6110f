#include "vd/indicators/INDICATOR_frmMAEnvelope.h"

#include "vd/chart_items/IndicatorHandler.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"
#include "vd/indicators/indicator_text.h"

#include <QLineEdit>

namespace vd {

namespace {
constexpr const char* kFormName = "INDICATOR_frmMAEnvelope";

// The offset written with two decimals, when it lies above 0 and below 100
// in that form (99.999 becomes 100.00 and is refused).
std::optional<QString> offsetTyped(const QString& typed)
{
    const RegionalSettings& regional = RegionalSettings::current();
    const auto value = regional.numericValue(typed);
    if (!value || *value <= 0 || *value >= 100)
        return std::nullopt;
    const QString text = regional.formatFixed(*value, 2, false);
    const auto shown = regional.numericValue(text);
    if (!shown || *shown <= 0 || *shown >= 100)
        return std::nullopt;
    return text;
}
} // namespace

INDICATOR_frmMAEnvelope::INDICATOR_frmMAEnvelope() : OptionsDialog(kFormName, QStringLiteral("Moving Average Envelope"))
{
    txtDuration = addTextBox(QStringLiteral("txtDuration"), QStringLiteral("Duration (days)"), 0);
    txtOffset = addTextBox(QStringLiteral("txtOffset"), QStringLiteral("Offset (%)"), 1);
}

void INDICATOR_frmMAEnvelope::putDefaults()
{
    txtDuration->setText(QStringLiteral("21"));
    txtOffset->setText(QStringLiteral("5"));
}

bool INDICATOR_frmMAEnvelope::entriesPass() const
{
    return indicator_text::wholeNumberTyped(txtDuration->text(), 2, 32767) && offsetTyped(txtOffset->text());
}

QString INDICATOR_frmMAEnvelope::refusalMessage() const
{
    return QStringLiteral("The Duration for a Moving Average Envelope must be a whole number between 2 and 32767 "
                          "(inclusive). The % offset must be between 0 and 100.");
}

QString INDICATOR_frmMAEnvelope::refusalTitle() const { return QStringLiteral("Duration Error"); }

QStringList INDICATOR_frmMAEnvelope::entries() const { return {txtDuration->text(), txtOffset->text()}; }

void INDICATOR_frmMAEnvelope::typeEntries(const QStringList& typed)
{
    txtDuration->setText(typed.value(0));
    txtOffset->setText(typed.value(1));
}

QString INDICATOR_frmMAEnvelope::InvokeOptions()
{
    return guarded(kFormName, "InvokeOptions", [&] {
        INDICATOR_frmMAEnvelope dialog;
        dialog.run();
        QString result = IndicatorToken::Cancel;
        if (!dialog.cancelled()) {
            const auto duration = *indicator_text::wholeNumberTyped(dialog.txtDuration->text(), 2, 32767);
            result = QStringLiteral("MA, ") + QString::number(duration) + QStringLiteral(" days. Offset, ") +
                     *offsetTyped(dialog.txtOffset->text()) + QStringLiteral("%.");
        }
        dialog.Unload();
        return result;
    });
}

} // namespace vd
