// The shared state of the common dialogs: the settings both file dialogs
// share with their callers, the column tables of the list views, the steps
// the program runs as it ends and what the fatal error reporter does beyond
// its box and the registry. One context, reached through vd::commonDialogs(),
// reset as a whole by tests.
#pragma once

#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/VDBAS_CommonDialog.h"
#include "vd/ui_common/fatal_report.h"
#include "vd/ui_common/modListView.h"

namespace vd {

struct CommonDialogsContext {
    FileDialogSettings FileDialogs;
    modListView::ColumnTables ColumnTables;
    // Installed by the program at start-up; none run before.
    UTIL_modForm::ExitSteps ExitSteps;
    // Tests replace these so that the program does not really end.
    modMain::FatalReportActions FatalReport = modMain::defaultFatalReportActions();
    // How deep the fatal error reporter is nested in itself.
    int FatalReportDepth = 0;

    void reset() { *this = CommonDialogsContext{}; }
};

CommonDialogsContext& commonDialogs();

} // namespace vd
