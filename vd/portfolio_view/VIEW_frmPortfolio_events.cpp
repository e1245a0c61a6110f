// The portfolio window's reactions to the user: sorting the holdings by a
// header click, the double-clicks on a holding and on the history, the
// action buttons that follow the selected holding, the eleven picture
// buttons and the performance chart's hover read-out.
#include "vd/portfolio_view/VIEW_frmPortfolio.h"

#include "platform/grid/grid.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/portfolio/holdings_columns.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_view/modPortfolioCharting.h"
#include "vd/portfolio_view/performance_hover.h"
#include "platform/chart/chart_control.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/modListView.h"

#include <limits>

namespace vd {

namespace {

// Turns grid, chart and button events into calls on the services or the window hooks. Each handler
// runs its body inside guarded under this module name and its own procedure name. The holding
// buttons pass through actOnSelectedHolding and selectedSymbol, so without a selected row they do
// nothing. The holdings grid's handlers read the symbol from the Symbol cell, and a change of
// selection hands it to chooseActionButtons, which decides which action buttons show.
constexpr char kModule[] = "VIEW_frmPortfolio";

// The three column numbers are looked up by name at compile time, so they follow the holdings
// column table if its order changes.
constexpr int kSymbolColumn = holdings_columns::columnNumber("Symbol");
constexpr int kAlertsColumn = holdings_columns::columnNumber("Alerts");
constexpr int kNotesColumn = holdings_columns::columnNumber("Notes");
// The icon of an Alerts cell whose symbol has no alert conditions.
constexpr int kNoAlertsIcon = 23;
// The wizard's sections that the window opens.
constexpr int kWizardMenu = 0;
constexpr int kWizardAlerts = 4;
constexpr int kWizardNotes = 5;
// The history row's column that holds its details key.
constexpr int kDetailsColumn = 2;

const QString kModifyWarning = QStringLiteral(
    "Please note, the modify holdings feature of Vendrel is designed to be used ONLY when you have made a mistake "
    "tracking your portfolio that cant otherwise be rectified. Do you wish to continue?");

} // namespace

// The sort state in m_sort turns the click into the order to use, so it must be told of each click
// once and before the sort. The column also decides the sort type, through holdingsSortCode.
void VIEW_frmPortfolio::lstPV_ColumnClick(int column)
{
    guarded(kModule, "lstPV_ColumnClick", [&] {
        const int order = m_sort.click(column);
        auto& sort = m_surface.lstPV->SortObject();
        // Earlier keys are dropped so that the clicked column is the sole sort key.
        sort.Clear();
        sort.setKey(1, column, static_cast<platform::grid::SortOrder>(order),
                    static_cast<platform::grid::SortType>(portfolio_view::holdingsSortCode(column)));
        // Redrawing is held back during the sort and must be switched on again afterwards, or the
        // grid would stay frozen on screen.
        m_surface.lstPV->setRedraw(false);
        m_surface.lstPV->Sort();
        m_surface.lstPV->setRedraw(true);
    });
}

// The clicked column picks the target: Alerts and Notes have their own, and a double-click in
// another column opens the information window. Without a selected row nothing opens.
void VIEW_frmPortfolio::lstPV_DblClick(int row, int column)
{
    guarded(kModule, "lstPV_DblClick", [&] {
        const platform::grid::Grid& grid = *m_surface.lstPV;
        if (grid.SelectedRow() == 0)
            return;
        const QString symbol = trimBlanks(grid.CellText(row, kSymbolColumn));
        if (column == kAlertsColumn) {
            // The cell's icon tells whether alert conditions exist. Icon 23 means there are none,
            // so the wizard opens at its alerts section (4) to add some; with a different icon the
            // alerts window opens instead.
            if (grid.CellIcon(row, column) == kNoAlertsIcon)
                callHook(windowHooks().openStockInformation, StockInformationRequest{symbol, kWizardAlerts});
            else
                m_services.openAlerts(symbol);
        } else if (column == kNotesColumn) {
            callHook(windowHooks().openStockInformation, StockInformationRequest{symbol, kWizardNotes});
        } else {
            m_services.openInfo(grid.CellText(grid.SelectedRow(), kSymbolColumn));
        }
    });
}

// Releasing the mouse over the grid passes the selected holding's symbol to the lookup text hook;
// with no selection the hook is not called.
void VIEW_frmPortfolio::lstPV_MouseUp()
{
    guarded(kModule, "lstPV_MouseUp", [&] {
        if (QString symbol; selectedSymbol(symbol))
            callHook(windowHooks().showLookupText, symbol);
    });
}

void VIEW_frmPortfolio::lstPV_SelectionChange(int row, int /*column*/)
{
    guarded(kModule, "lstPV_SelectionChange", [&] {
        // Emptying the grid reports a selection of no row.
        if (row < 1 || row > m_surface.lstPV->Rows())
            return;
        const QString symbol = m_surface.lstPV->CellText(row, kSymbolColumn);
        // True means the symbol has an information file and the buttons are already set. False
        // means chooseActionButtons returned before touching them, so the rest of this handler
        // deals with the missing information.
        if (chooseActionButtons(symbol))
            return;
        const int answer =
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("No information exists on this stock, would you like to add some now?"),
                                    CD_frmMsgbox::YesNo, QStringLiteral("No Information"));
        if (answer == CD_frmMsgbox::Yes) {
            callHook(windowHooks().openStockInformation, StockInformationRequest{symbol, kWizardMenu});
            return;
        }
        // After a refusal the buttons still show the choice made for an earlier holding, so they
        // are hidden here; without information there is no security kind to choose by.
        PortfolioSurface& s = m_surface;
        for (QWidget* button : {s.picBuy, s.picSell, s.picDividend, s.picInstalment, s.picExercise, s.picContribute,
                                s.picOBalance})
            button->hide();
    });
}

void VIEW_frmPortfolio::lstTransHistory_DblClick(int row, int column)
{
    guarded(kModule, "lstTransHistory_DblClick", [&] {
        platform::grid::Grid& grid = *m_surface.lstTransHistory;
        if (grid.SelectedRow() == 0)
            return;
        // The icon under the click goes to ListView_Control, which handles headings itself and
        // answers "Body" for an ordinary row.
        const auto icon = static_cast<std::int16_t>(grid.CellIcon(row, column));
        if (modListView::ListView_Control(row, grid, icon, 1) != QLatin1String("Body"))
            return; // a heading: its section was opened or closed
        // The key is one or two numbers joined by a hyphen. "12-3" gives first 12 and second 3,
        // while "7" gives 7 and 0, the form of a cash transaction. Text that is not a number reads
        // as 0. As the hyphen is the separator, neither part can carry a minus sign, so only the
        // upper limit of 32767 needs testing below.
        const QStringList key = grid.CellText(row, kDetailsColumn).split(u'-');
        const int first = key.value(0).toInt();
        const int second = key.size() == 2 ? key[1].toInt() : 0;
        // A row of a holding or transaction past the 16-bit numbers (a file
        // read with more than a portfolio holds) opens nothing rather than
        // the details of another.
        if (first > std::numeric_limits<std::int16_t>::max() || second > std::numeric_limits<std::int16_t>::max())
            return;
        m_services.openTransactionDetails(static_cast<std::int16_t>(first), static_cast<std::int16_t>(second));
    });
}

// The read-out is worked out from the chart's model and the pointer position, together with the
// list of missing points that the performance charting keeps.
void VIEW_frmPortfolio::PP_MouseMove(int x, int y)
{
    guarded(kModule, "PP_MouseMove",
            [&] { showPerformanceReadout(m_PP->model(), x, y, m_performance->pChartMissingList()); });
}

// Row 0 stands for no selection, as grid rows count from 1. In that case the caller's string is
// left untouched, so use it only after a true result. The symbol comes back exactly as the cell
// holds it, untrimmed.
bool VIEW_frmPortfolio::selectedSymbol(QString& symbol) const
{
    const int row = m_surface.lstPV->SelectedRow();
    if (row == 0)
        return false;
    symbol = m_surface.lstPV->CellText(row, kSymbolColumn);
    return true;
}

// --- Buttons of the selected holding --------------------------------------------------------

void VIEW_frmPortfolio::actOnSelectedHolding(const char* procedure,
                                             const std::function<void(const QString& symbol)>& action)
{
    // The action runs before this call returns and inside guarded, so a handler that comes through
    // here needs no guard of its own.
    guarded(kModule, procedure, [&] {
        if (QString symbol; selectedSymbol(symbol))
            action(symbol);
    });
}

void VIEW_frmPortfolio::picBuy_Click()
{
    // Only the buy dialog gets the symbol trimmed.
    actOnSelectedHolding("picBuy_Click", [this](const QString& symbol) {
        // The portfolio number is read at the moment of the click, so the dialog gets the
        // portfolio that is current then.
        m_services.openBuy(static_cast<std::int16_t>(portfolios().CurrentPortfolio), trimBlanks(symbol));
    });
}

// These three services take just the symbol, so they are passed on directly without a lambda.
void VIEW_frmPortfolio::picSell_Click() { actOnSelectedHolding("picSell_Click", m_services.openSell); }
void VIEW_frmPortfolio::picExercise_Click() { actOnSelectedHolding("picExercise_Click", m_services.openExercise); }
void VIEW_frmPortfolio::picOBalance_Click() { actOnSelectedHolding("picOBalance_Click", m_services.openUpdateBalance); }

void VIEW_frmPortfolio::picDividend_Click()
{
    // The menu hook takes no symbol. The selected holding serves only as the condition for opening
    // the menu; the same goes for the instalment and contribution menus below.
    actOnSelectedHolding("picDividend_Click", [](const QString&) { callHook(windowHooks().showDividendMenu); });
}

void VIEW_frmPortfolio::picInstalment_Click()
{
    actOnSelectedHolding("picInstalment_Click", [](const QString&) { callHook(windowHooks().showInstalmentMenu); });
}

void VIEW_frmPortfolio::picContribute_Click()
{
    actOnSelectedHolding("picContribute_Click", [](const QString&) { callHook(windowHooks().showContributionMenu); });
}

// --- Buttons of the whole portfolio -----------------------------------------------------------

void VIEW_frmPortfolio::picColumnControl_Click()
{
    // The chooser receives the holdings grid itself by reference, and no selected row is needed.
    guarded(kModule, "picColumnControl_Click", [&] { m_services.openColumnChooser(*m_surface.lstPV); });
}

void VIEW_frmPortfolio::picModifyHoldings_Click()
{
    guarded(kModule, "picModifyHoldings_Click", [&] {
        // Modify holdings opens only on an explicit Yes; any other answer leaves without calling
        // the service.
        if (CD_frmMsgbox::VD_Msgbox(kModifyWarning, CD_frmMsgbox::YesNo, QStringLiteral("Caution")) == CD_frmMsgbox::Yes)
            m_services.openModifyHoldings();
    });
}

void VIEW_frmPortfolio::picPortfolioDetails_Click()
{
    // Details and notes share one window, and the flag picks the page: false here, true for the
    // notes button.
    guarded(kModule, "picPortfolioDetails_Click", [&] { m_services.openPortfolioDetails(false); });
}

void VIEW_frmPortfolio::picPortfolioNotes_Click()
{
    guarded(kModule, "picPortfolioNotes_Click", [&] { m_services.openPortfolioDetails(true); });
}

} // namespace vd
