/*
 * Offers the choice between bars and candlesticks and answers it as a list index. The base
 * dialog's hooks for defaults and entries are all served from the one combo box.
 */
#include "vd/indicators/INDICATOR_frmHiLoOpenClose.h"

#include "platform/ui/form.h"
#include "vd/core/fatal_error.h"

#include <QComboBox>

namespace vd {

namespace {
constexpr const char* kFormName = "INDICATOR_frmHiLoOpenClose";
} // namespace

INDICATOR_frmHiLoOpenClose::INDICATOR_frmHiLoOpenClose()
    : OptionsDialog(kFormName, QStringLiteral("High Low Open Close"))
{
    cmbStyle = new QComboBox(this);
    cmbStyle->setObjectName(QStringLiteral("cmbStyle"));
    // The order is part of the result: InvokeOptions() returns the index, and its caller takes 0
    // for "Bar" and 1 for "CandleStick".
    cmbStyle->addItems({QStringLiteral("Bar"), QStringLiteral("CandleStick")});
    platform::ui::placeTwips(*cmbStyle, 1200, 600, 1800, 315);
}

void INDICATOR_frmHiLoOpenClose::putDefaults() { cmbStyle->setCurrentIndex(0); }

QStringList INDICATOR_frmHiLoOpenClose::entries() const { return {cmbStyle->currentText()}; }

void INDICATOR_frmHiLoOpenClose::typeEntries(const QStringList& typed)
{
    const int index = cmbStyle->findText(typed.value(0));
    // findText gives -1 for an unknown text, and the current choice then stays.
    if (index >= 0)
        cmbStyle->setCurrentIndex(index);
}

std::int16_t INDICATOR_frmHiLoOpenClose::InvokeOptions()
{
    return guarded(kFormName, "InvokeOptions", [] {
        INDICATOR_frmHiLoOpenClose dialog;
        dialog.run();
        // A cancelled dialog still has a current index, so cancelling is tested first.
        const auto chosen = static_cast<std::int16_t>(dialog.cancelled() ? -1 : dialog.cmbStyle->currentIndex());
        // Unloading gives the other forms back their enabled state.
        dialog.Unload();
        return chosen;
    });
}

} // namespace vd
