// The quick-add dialog: puts one symbol into a chosen watch list of the
// current market, or starts buying it into a chosen portfolio, from one list
// of choices (quick_add_choices.h). For a watch list it adds and saves
// itself; for a portfolio it opens the buy dialog and hands it the input.
// While it is open it is the only enabled form.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmQuickAdd : public DialogForm {
    Q_OBJECT
public:
    // What the dialog uses of the portfolio engine and the transaction dialogs.
    struct PortfolioServices {
        // The names of PortfolioList's portfolios 1 to n, as stored.
        std::function<QStringList()> portfolioNames;
        // PORTFOLIO_frmBuy.Invoke: opens the buy dialog and returns it (null when none opened).
        std::function<platform::ui::Form*(std::int16_t portfolio, const QString& symbol)> openBuyDialog;
    };

    CD_frmQuickAdd();

    // The program's one quick-add dialog, made on first use.
    static CD_frmQuickAdd& instance();

    // Shows the dialog for `sSymbol` with the choices of `QuickAddAction`
    // (quick_add::kAddToWatchList or kBuyIntoPortfolio; any other value
    // gives an empty list and an OK that does nothing).
    void Invoke(const QString& sSymbol, std::int32_t QuickAddAction);

    // Fill the list with the portfolios or the watch lists of the current market.
    void UPDATE_Portfolios();
    void UPDATE_WatchLists();

    // The services the dialog uses (the engine's own unless a test sets others).
    void setPortfolioServices(PortfolioServices services) { m_portfolio = std::move(services); }

protected:
    void Form_Load() override;
    void cancelAction() override { lblQuit_Click(); }
    void okAction() override { lblOK_Click(); }

private:
    void lblOK_Click();
    void lblQuit_Click();
    void lblHelp_Click();
    void showSelectionError() const;
    void buyIntoPortfolio(int row);
    void addToWatchList(int row);

    platform::grid::Grid* lstAddTo;
    platform::ui::ClickableLabel* lblOK;
    platform::ui::ClickableLabel* lblQuit;
    platform::ui::ClickableLabel* lblHelp;
    QString sSymbol;
    std::int32_t QuickAddAction = 0;
    PortfolioServices m_portfolio;
};

} // namespace vd
