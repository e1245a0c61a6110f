// The portfolio window, main view 1: the portfolio on display in four panes,
// the holdings grid PV (43 columns), the transaction history PS, the
// performance line chart in PPContainer and the composition pie in
// PCContainer, placed in one of nine layouts. The portfolio engine fills the
// grids, labels and charts through the surface the window registers when it
// loads (vd/portfolio_display/portfolio_surface.h); the window owns the set-up, the
// layouts, the choice controls and what the user's clicks open.
//
// The window is created once at start-up while the splash window is up and
// lives for the whole run. Geometry is in twips throughout.
#pragma once

#include "platform/ui/form.h"
#include "vd/market_watch_forms/symbol_services.h"
#include "vd/portfolio_display/portfolio_surface.h"
#include "vd/portfolio_view/holdings_header.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;

namespace platform::chart {
class ChartControl;
}
namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class modPieChart;
class modPortfolioCharting;

class VIEW_frmPortfolio : public platform::ui::Form {
    Q_OBJECT
public:
    // What the window opens in other subsystems; tests record each call. The
    // symbol's windows and the column chooser are those every view of
    // securities opens.
    struct Services : SymbolServices {
        // The transaction dialogs for the selected holding.
        std::function<void(std::int16_t portfolio, const QString& symbol)> openBuy;
        std::function<void(const QString& symbol)> openSell;
        std::function<void(const QString& symbol)> openExercise;
        std::function<void(const QString& symbol)> openUpdateBalance;
        // Windows of the whole portfolio.
        std::function<void()> openModifyHoldings;
        std::function<void(bool notesPage)> openPortfolioDetails;
        // A transaction of the history: (holding, transaction) or (cash transaction, 0).
        std::function<void(std::int16_t first, std::int16_t second)> openTransactionDetails;
        static Services program();
    };

    explicit VIEW_frmPortfolio(Services services = Services::program());
    ~VIEW_frmPortfolio() override;

    // Registers the window as the program's "VIEW_frmPortfolio", which the start-up loads.
    static void registerForm();
    // The program's portfolio window, made and loaded on first use.
    static VIEW_frmPortfolio& instance();
    // The program's portfolio window when it has been made, else null.
    static VIEW_frmPortfolio* existing();

    // Applies layout style `style` (0 to 8; any other value hides every
    // pane). Unless `ignoreSave`, the grid's column arrangement is first
    // stored in the column table of the style applied before.
    void Layout(std::int16_t style, bool ignoreSave);
    // Layout in the style applied last, the column arrangement stored first.
    void layoutAgain();
    // Shows the action buttons that fit the holding in row `row`; also
    // called when the information of the selected holding has changed.
    void lstPV_SelectionChange(int row, int column);

    platform::grid::Grid& lstPV() const { return *m_surface.lstPV; }
    platform::grid::Grid& lstTransHistory() const { return *m_surface.lstTransHistory; }
    platform::chart::ChartControl& PP() const { return *m_PP; }
    platform::chart::ChartControl& PC() const { return *m_PC; }
    modPortfolioCharting& performanceChart() const { return *m_performance; }
    modPieChart& pieChart() const { return *m_pie; }
    const portfolio_view::HoldingsSortState& holdingsSort() const { return m_sort; }

protected:
    void Form_Load() override;

private:
    void createHoldingsPane();
    void createHistoryPane();
    void createChartPanes();
    QComboBox* addCombo(QWidget* pane, const char* name, const QStringList& items, double width);
    platform::ui::ClickableLabel* addButton(const char* name, const char* picture, const char* toolTip);
    void SETUP_PortfolioView();
    void addHoldingsColumns();
    void restoreChoices();
    void installWindowHooks();

    void Resize_PV();
    void Resize_PS();
    void Resize_PP();
    void Resize_PC();
    QWidget& paneWidget(int pane) const;
    // Hides the seven action buttons, then shows those that fit `symbol`'s
    // security kind; false when the symbol has no information file.
    bool chooseActionButtons(const QString& symbol);

    void cmbTransView_Click();
    void cmbTransHistoryMode_Click();
    void chkShowCashTransactions_Click();
    void cmbPortfolioChartView_Click();
    void cmbPortfolioChartMode_Click();
    void cmbPieChartView_Click();

    void lstPV_ColumnClick(int column);
    void lstPV_DblClick(int row, int column);
    void lstPV_MouseUp();
    void lstTransHistory_DblClick(int row, int column);
    void PP_MouseMove(int x, int y);

    void picBuy_Click();
    void picSell_Click();
    void picExercise_Click();
    void picOBalance_Click();
    void picDividend_Click();
    void picInstalment_Click();
    void picContribute_Click();
    void picColumnControl_Click();
    void picModifyHoldings_Click();
    void picPortfolioDetails_Click();
    void picPortfolioNotes_Click();
    // The Symbol cell of the selected holding; false when no row is selected.
    bool selectedSymbol(QString& symbol) const;
    // Runs `action` with the selected holding's symbol; nothing without a selected row.
    void actOnSelectedHolding(const char* procedure, const std::function<void(const QString& symbol)>& action);

    Services m_services;
    PortfolioSurface m_surface;
    QLabel* lblValueLabel = nullptr;
    QLabel* lblCashLabel = nullptr;
    platform::ui::ClickableLabel* picPortfolioDetails = nullptr;
    platform::ui::ClickableLabel* picPortfolioNotes = nullptr;
    platform::ui::ClickableLabel* picModifyHoldings = nullptr;
    platform::ui::ClickableLabel* picColumnControl = nullptr;
    platform::chart::ChartControl* m_PP = nullptr;
    platform::chart::ChartControl* m_PC = nullptr;
    std::unique_ptr<modPortfolioCharting> m_performance;
    std::unique_ptr<modPieChart> m_pie;
    portfolio_view::HoldingsSortState m_sort;
    bool m_installedHooks = false; // the settings and the wizard reach this window
};

} // namespace vd
