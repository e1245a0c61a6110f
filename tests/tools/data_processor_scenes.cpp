// Scenes of the data processor's window: its options before Start, and a
// run part of the way through.
#include "tests/tools/render_registry.h"

#include "vd/market_data_forms/CD_frmDataProcessor.h"

#include <QCheckBox>
#include <QLabel>

using vd::CD_frmDataProcessor;

VD_RENDERABLE("CD_frmDataProcessor-settings")
{
    auto* form = new CD_frmDataProcessor;
    // The check box is found by its object name and used directly, so renaming it in the form
    // means changing it here as well.
    form->findChild<QCheckBox*>(QStringLiteral("chkPriceInCents"))->setChecked(true);
    return form;
}

VD_RENDERABLE("CD_frmDataProcessor-no-files")
{
    auto* form = new CD_frmDataProcessor;
    form->findChild<QCheckBox*>(QStringLiteral("chkPriceInCents"))->setChecked(true);
    form->findChild<QCheckBox*>(QStringLiteral("chkUsePrioritySymbols"))->setChecked(true);
    // The message is written straight into the label, so the scene needs no folder prepared for
    // it.
    form->findChild<QLabel*>(QStringLiteral("lblCurrentFile"))->setText(QStringLiteral("No files to process"));
    return form;
}

VD_RENDERABLE("CD_frmDataProcessor-running")
{
    auto* form = new CD_frmDataProcessor;
    form->showRunning();
    // Fixed figures, 2 with 3 and 45 with 100, take the place of real progress. They follow
    // showRunning so that they are the last values set.
    form->Files_Complete(2, 3);
    form->Percentage_Complete(45, 100);
    form->findChild<QLabel*>(QStringLiteral("lblCurrentFile"))->setText(QStringLiteral("asx_20030107.txt"));
    return form;
}
