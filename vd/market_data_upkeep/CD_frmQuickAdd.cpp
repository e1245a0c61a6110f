/*
 * Offers either the portfolios or the watch lists in one grid and acts on the row the user picks.
 * Invoke stores the symbol and the action, Form_Load fills the grid for that action, and
 * lblOK_Click passes the selected row to buyIntoPortfolio or addToWatchList. One shared instance
 * serves the calls, so Invoke has to set the symbol, the action and the return form afresh.
 * Portfolio work goes through the functions in m_portfolio.
 */
#include "vd/market_data_upkeep/CD_frmQuickAdd.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data_upkeep/symbol_upkeep_pictures.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/market_data_upkeep/quick_add_choices.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmBuy.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/modListView.h"

namespace vd {

namespace {

const QString kFormName = QStringLiteral("CD_frmQuickAdd");
constexpr char kModule[] = "CD_frmQuickAdd";

namespace layout = symbol_upkeep_pictures::quick_add;

CD_frmQuickAdd::PortfolioServices portfolioEngine()
{
    CD_frmQuickAdd::PortfolioServices services;
    services.portfolioNames = &modPortfolio::portfolioNames;
    services.openBuyDialog = [](std::int16_t portfolio, const QString& symbol) -> platform::ui::Form* {
        return PORTFOLIO_frmBuy::Invoke(portfolio, symbol);
    };
    return services;
}

// Replaces the rows and keeps the order of the choices, so choices[0] becomes row 1.
// buyIntoPortfolio depends on this, since it uses the row number as the portfolio number.
void showChoices(platform::grid::Grid& grid, const std::vector<QuickAddChoice>& choices)
{
    grid.Clear();
    for (const QuickAddChoice& choice : choices)
        grid.CellDetails(grid.Rows() + 1, 1, choice.Text, platform::grid::kTextSingleLineWordEllipsis, choice.Icon);
}

} // namespace

CD_frmQuickAdd::CD_frmQuickAdd()
    : DialogForm(kFormName)
    , m_portfolio(portfolioEngine())
{
    setFixedSize(layout::kWindow);
    setWindowTitle(QStringLiteral("Quick Add"));
    setPicture(symbol_upkeep_pictures::picture(QStringLiteral("QUICKADD_BACKGROUND")));
    lstAddTo = new platform::grid::Grid(QStringLiteral("lstAddTo"), this);
    lstAddTo->setGeometry(layout::kChoices);
    connect(lstAddTo, &platform::grid::Grid::DblClick, this, [this] { lblOK_Click(); });
    using dialog_controls::buttonOver;
    lblOK = buttonOver(QStringLiteral("lblOK"), layout::kOK, QStringLiteral("apply"), this);
    lblQuit = buttonOver(QStringLiteral("lblQuit"), layout::kQuit, QString(), this);
    lblHelp = buttonOver(QStringLiteral("lblHelp"), layout::kHelp, QStringLiteral("help"), this);
    using platform::ui::ClickableLabel;
    connect(lblOK, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });
    connect(lblQuit, &ClickableLabel::clicked, this, [this] { lblQuit_Click(); });
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
}

CD_frmQuickAdd& CD_frmQuickAdd::instance()
{
    return platform::ui::formInstanceOf<CD_frmQuickAdd>(kFormName);
}

// The symbol and the action must be stored before Show, because Form_Load picks the list by the
// action. The return form is cleared because buyIntoPortfolio may have set one during an earlier
// use.
void CD_frmQuickAdd::Invoke(const QString& symbol, std::int32_t action)
{
    guarded(kModule, "Invoke", [&] {
        sSymbol = symbol;
        QuickAddAction = action;
        // Every form is enabled again when the dialog closes, unless a buy dialog was opened.
        setReturnForm(nullptr);
        centreOnScreen();
        Show();
    });
}

void CD_frmQuickAdd::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        // The instance can be loaded again, so each load first clears what the last one left. The
        // column must exist before the UPDATE methods write cells, and it is fitted once the texts
        // are in.
        lstAddTo->Clear(true);
        lstAddTo->setImageList(&platform::grid::sharedImageList());
        lstAddTo->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
        if (QuickAddAction == quick_add::kBuyIntoPortfolio)
            UPDATE_Portfolios();
        else if (QuickAddAction == quick_add::kAddToWatchList)
            UPDATE_WatchLists();
        modListView::LISTVIEW_FitFirstColumn(*lstAddTo);
    });
}

void CD_frmQuickAdd::UPDATE_Portfolios()
{
    guarded(kModule, "UPDATE_Portfolios",
            [&] { showChoices(*lstAddTo, quick_add::portfolioChoices(m_portfolio.portfolioNames())); });
}

// addToWatchList reads the row's text back as the name to load and save, so the text shown must
// remain the list's name.
void CD_frmQuickAdd::UPDATE_WatchLists()
{
    guarded(kModule, "UPDATE_WatchLists", [&] {
        showChoices(*lstAddTo, quick_add::watchListChoices(modMarketWatch::watchListFiles()));
    });
}

void CD_frmQuickAdd::lblQuit_Click()
{
    guarded(kModule, "lblQuit_Click", [&] {
        setReturnForm(nullptr);
        Unload();
    });
}

void CD_frmQuickAdd::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

// lblOK_Click lets just two actions through, so anything but a purchase means a watch list here.
void CD_frmQuickAdd::showSelectionError() const
{
    const QString kind = QuickAddAction == quick_add::kBuyIntoPortfolio ? QStringLiteral("portfolio")
                                                                        : QStringLiteral("watch list");
    CD_frmMsgbox::VD_Msgbox(QStringLiteral("Please select the ") + kind + QStringLiteral(" to which you wish to add '") +
                                sSymbol + QStringLiteral("'."),
                            CD_frmMsgbox::OkOnly, QStringLiteral("Selection Error"));
}

// The return form is set before Unload, which hands the input on. When no buy dialog opened, the
// pointer is null and the other forms are enabled as after a plain close.
void CD_frmQuickAdd::buyIntoPortfolio(int row)
{
    // Row k stands for portfolio k; the buy dialog takes the input from here on.
    setReturnForm(m_portfolio.openBuyDialog(static_cast<std::int16_t>(row), trimBlanks(sSymbol)));
    Unload();
}

// The order matters: WATCHLIST_ADD takes no list name and works on the list that WATCHLIST_LOAD
// has just loaded, and WATCHLIST_SAVE then stores it under the same name. A refused symbol returns
// before the save.
void CD_frmQuickAdd::addToWatchList(int row)
{
    QString name = trimBlanks(lstAddTo->CellText(row, 1));
    modMarketWatch::WATCHLIST_LOAD(name);
    // A full list or a symbol it holds already is refused with a message;
    // the dialog stays open for another choice.
    if (!modMarketWatch::WATCHLIST_ADD(sSymbol))
        return;
    modMarketWatch::WATCHLIST_SAVE(name);
    Unload();
}

// Runs for the button, a double click in the list and okAction. An unknown action is dropped
// before the selection is looked at, so it gives no message either.
void CD_frmQuickAdd::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const bool known =
            QuickAddAction == quick_add::kBuyIntoPortfolio || QuickAddAction == quick_add::kAddToWatchList;
        if (!known)
            return;
        const int row = lstAddTo->SelectedRow();
        if (row == 0)
            showSelectionError();
        else if (QuickAddAction == quick_add::kBuyIntoPortfolio)
            buyIntoPortfolio(row);
        else
            addToWatchList(row);
    });
}

} // namespace vd
