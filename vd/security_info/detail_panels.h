// The detail panels of the stock information wizard: which panel belongs to
// which pair of security types, how a panel is filled from the record being
// edited and how what the user typed is checked and written back. Each panel
// is described once as data (control, field, display, rule, message) and
// walked by one fill and one check.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/market_data/CompanyInfoRecord.h"

#include <QString>
#include <QStringList>

namespace vd::detail_panels {

enum class DetailPanel {
    None,
    OptionsEquity,
    OptionsIndex,
    Rights,
    SharesOrdPrefDef,
    WarrantsEquity,
    WarrantsIndex,
    WarrantsInstalment,
    WarrantsEndowment,
    SharesContribution,
    Index,
    ManagedFund,
};

// What the wizard edits: the record and the three dates behind the panels'
// date labels (0 = none). The wizard keeps one in its context
// (vd::securityInfo().Wizard), shared by its panels and its date buttons.
struct WizardState {
    CompanyInfoRecord WizardInfo;
    OleDate DetailExpiryDate = 0;
    OleDate DetailExDivDate = 0;
    OleDate DetailDivDate = 0;
};

// The controls of the panels, reached by their names. The wizard form
// implements it over its widgets; tests over a table.
class PanelControls {
public:
    virtual ~PanelControls() = default;
    virtual QString text(const QString& control) const = 0;
    virtual void setText(const QString& control, const QString& text) = 0;
    // The selected entry of a list, -1 for none.
    virtual int listIndex(const QString& control) const = 0;
    virtual void setListIndex(const QString& control, int index) = 0;
    // Hides or shows a panel's picture box, showing `picture` on it.
    virtual void setPanelVisible(const QString& pictureBox, const QString& picture, bool visible) = 0;
};

// The panel of a pair of list positions (the type codes); None when the pair
// has no panel.
DetailPanel panelFor(int primary, int secondary);
// The panel's picture box and picture resource names.
QString pictureBoxOf(DetailPanel panel);
QString pictureOf(DetailPanel panel);
// The controls of a panel in the order in which it shows and fills them
// (text boxes "txt...", lists "cmb...", date labels "lbl...").
QStringList panelControls(DetailPanel panel);
// Every panel with a picture box, in the order in which they are hidden.
const QList<DetailPanel>& allPanels();

// Hides every panel, then shows and fills the panel of the pair from the
// record. Filling writes only the values that are set: it never clears a
// control.
void Show_DetailedSection(PanelControls& controls, WizardState& state, int primary, int secondary);

// Checks the panel of the pair in its table's order; each failure appends
// its message to `messages`, each passing field goes into the record at
// once. True when every check passed or the pair has no checks.
bool CheckDetails(PanelControls& controls, WizardState& state, int primary, int secondary, QStringList& messages);

} // namespace vd::detail_panels
