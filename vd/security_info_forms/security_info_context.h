// The shared state of the stock information wizard: the record and dates its
// panels edit, and the wizard while it is open. One context, reached through
// vd::securityInfo(), reset as a whole by tests.
#pragma once

#include "vd/security_info/detail_panels.h"

#include <QPointer>

namespace vd {

class CD_frmStockInfoWizard;

struct SecurityInfoContext {
    // Shared by the wizard's panels and its date buttons for the whole run.
    detail_panels::WizardState Wizard;
    // The open wizard; null when none is open.
    QPointer<CD_frmStockInfoWizard> OpenWizard;

    void reset() { *this = SecurityInfoContext{}; }
};

SecurityInfoContext& securityInfo();

} // namespace vd
