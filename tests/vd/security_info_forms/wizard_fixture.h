// Test fixture for the stock information wizard: the upkeep dialogs'
// market folders and tray form, a sector list, fake indicator registry
// entries whose options dialogs answer from a script, and the wizard
// opened with hooks that record what Finish asks of the windows above it.
#pragma once

#include "tests/vd/market_data_upkeep/upkeep_folders.h"

#include "platform/grid/grid.h"
#include "vd/security_info_forms/CD_frmStockInfoWizard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

class WizardTest : public UpkeepWindows {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the wizard; fails the test when it does not open.
    vd::CD_frmStockInfoWizard& open(const QString& symbol, int view = 0, platform::grid::Grid* grid = nullptr,
                                    platform::ui::Form* form = nullptr);
    vd::CD_frmStockInfoWizard& wizard() { return *m_wizard; }

    // A choice made by the user: the position is set and the list's click handler runs.
    static void choose(QComboBox& list, int position);
    QLineEdit& box(const QString& name) { return control<QLineEdit>(*m_wizard, name); }
    QComboBox& list(const QString& name) { return control<QComboBox>(*m_wizard, name); }
    // The section panel shown, by its index; -1 when none or several are.
    int visibleSection();

    // The short names of the fake registry entries, by what they give.
    QStringList screeningNames() const; // kinds 2, 3 and 4, in registry order
    QStringList chartOnlyNames() const; // kinds 1 and 5

public:
    // What the fake items' options dialogs answer, one per call (an empty
    // text once the script is used up), and which items were asked.
    static QStringList& optionAnswers();
    static QStringList& optionsAsked();

protected:

    // Calls Finish made of the hooks: "alerts BHP", "market BHP",
    // "charts BHP", "desktop", "portfolio BHP".
    QStringList calls;

private:
    QPointer<vd::CD_frmStockInfoWizard> m_wizard;
};
