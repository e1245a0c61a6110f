// Displaying a portfolio: the holdings grid, its information columns, the
// totals and the refresh of the charts and history.
#include "vd/portfolio_display/portfolio_display.h"

#include "platform/grid/grid.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modMain.h"
#include "vd/market_data/modSectors.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/holding_rows.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/portfolio_display/portfolio_surface.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/modFonts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace vd::modPortfolio {

namespace {

constexpr char kModule[] = "modPortfolio";

using platform::grid::colorFromRef;

// The panes a display hides while it refills them, and whether the current
// layout showed them.
struct HiddenPanes {
    bool chartPane = false;
    bool piePane = false;
    bool historyPane = false;
};

HiddenPanes hidePanes(PortfolioSurface& s)
{
    const HiddenPanes shown{!s.PPContainer->isHidden(), !s.PCContainer->isHidden(), !s.PS->isHidden()};
    for (QWidget* pane : {s.PPContainer, s.PCContainer, s.PP, s.PS})
        pane->hide();
    return shown;
}

void restorePanes(PortfolioSurface& s, const HiddenPanes& shown)
{
    s.PP->show();
    s.PPContainer->setVisible(shown.chartPane);
    s.PCContainer->setVisible(shown.piePane);
    s.PS->setVisible(shown.historyPane);
}

void hideActionButtons(PortfolioSurface& s)
{
    for (QWidget* button : {s.picAlerts, s.picBuy, s.picDividend, s.picExercise, s.picInstalment, s.picSell,
                            s.picContribute, s.picOBalance})
        button->hide();
}

void writeCell(platform::grid::Grid& grid, int row, const holding_rows::Cell& cell)
{
    const int format = platform::grid::kTextSingleLineWordEllipsis
                     | (cell.leftAligned ? 0 : platform::grid::kTextRight);
    grid.CellDetails(row, cell.column, cell.value, format, cell.icon, QColor(), colorFromRef(cell.colour),
                     &modFonts::Font_Arial8());
}

// The first portfolio whose trimmed name is `name`; 0 when none.
std::int32_t portfolioNamed(const QString& name)
{
    const PortfolioListType& list = portfolios().PortfolioList;
    for (std::size_t a = 1; a < list.size(); ++a)
        if (list[a].Name.trimmed() == name)
            return static_cast<std::int32_t>(a);
    return 0;
}

void writeHoldingRows(PortfolioSurface& s, std::int32_t position, double total)
{
    const PortfolioEntry& portfolio = portfolio_access::portfolioAt(position);
    for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k) {
        const HoldingEntry& holding = portfolio.Holdings[k];
        if (holding.isPrior())
            continue;
        const int row = s.lstPV->Rows() + 1;
        for (const holding_rows::Cell& cell :
             holding_rows::holdingCells(holding, total, modMain::DataExists(holding.Symbol.trimmed())))
            writeCell(*s.lstPV, row, cell);
        // A portfolio read with more holdings than it may hold (the start
        // has said so) shows them all, but only the first in the pie.
        if (s.PieChart_AddEquity && row <= kMostHoldings)
            s.PieChart_AddEquity(s.lstPV->CellText(row, 1));
        PORTFOLIO_FillColumnInfo(position, static_cast<std::int32_t>(k));
    }
}

int chosenIndex(const QComboBox* combo) { return combo ? combo->currentIndex() : -1; }

// Displays the portfolio on display again in an event of its own, after the
// action that put the model back has told its refusal: a place the display
// meets is told there.
void displayCurrentLater()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (const QString name = currentPortfolioName(); !name.isEmpty())
            PORTFOLIO_Display(name);
    });
}

// The charts, the history and the slice values of the portfolio now on display.
void refreshViews(PortfolioSurface* s)
{
    if (s && s->pChart_Update)
        s->pChart_Update(chosenIndex(s->cmbPortfolioChartView), chosenIndex(s->cmbPortfolioChartMode));
    if (s && s->PieChart_Update)
        s->PieChart_Update();
    Update_TransactionHistory();
    Update_PortfolioPieChartView(s ? chosenIndex(s->cmbPieChartView) : -1);
}

} // namespace

void PORTFOLIO_Display(const QString& name)
{
    guarded(kModule, "PORTFOLIO_Display", [&name] {
        PortfolioSurface* s = portfolioSurface();
        HiddenPanes shown;
        if (s) {
            shown = hidePanes(*s);
            s->lstPV->Clear();
            hideActionButtons(*s);
            if (s->PieChart_Clear)
                s->PieChart_Clear();
        }
        if (const std::int32_t position = portfolioNamed(trimBlanks(name)); position != 0) {
            portfolios().CurrentPortfolio = position;
            const QString trimmedName = portfolio_access::portfolioAt(position).Name.trimmed();
            if (s)
                s->lblPortfolioName->setText(trimmedName);
            const double total = priceCurrentHoldings(position);
            if (s)
                writeHoldingRows(*s, position, total);
            Update_CashTotalLabels();
            refreshViews(s);
        }
        if (s)
            restorePanes(*s, shown);
        if (!core().SplashDisplayed)
            CD_frmExceptionHandler::EXCEPTION_Display();
    });
}

void PORTFOLIO_FillColumnInfo(std::int32_t portfolio, std::int32_t holding)
{
    guarded(kModule, "PORTFOLIO_FillColumnInfo", [portfolio, holding] {
        PortfolioSurface* s = portfolioSurface();
        if (!s)
            return;
        const HoldingEntry& h = portfolio_access::holdingAt(portfolio_access::portfolioAt(portfolio), holding);
        const QString symbol = h.Symbol.trimmed();
        const CompanyInfoRecord info = modStockData::READ_Info(symbol);
        // The P/E reads the last stored close; only a share needs it.
        const float lastClose = info.PrimaryType == 0 && info.EPS != 0 ? modStockData::READ_LastRecord(symbol).Close : 0;
        const holding_rows::InformationCells cells = holding_rows::informationCells(h, info, SectorList(), lastClose);
        if (cells.alertsActive)
            s->picAlerts->show();
        const int row = s->lstPV->Rows();
        for (const holding_rows::Cell& cell : cells.cells) {
            if (cell.value.isNull())
                s->lstPV->setCellIcon(row, cell.column, cell.icon);
            else
                PORTFOLIO_AddCellTextToPV(row, cell.column, cell.value.toString());
            if (cell.colour != -1)
                s->lstPV->setCellForeColor(row, cell.column, colorFromRef(cell.colour));
        }
    });
}

void PORTFOLIO_AddCellTextToPV(std::int32_t row, std::int32_t column, const QString& text)
{
    guarded(kModule, "PORTFOLIO_AddCellTextToPV", [row, column, &text] {
        if (PortfolioSurface* s = portfolioSurface())
            writeCell(*s->lstPV, row, holding_rows::Cell{column, text});
    });
}

void PORTFOLIO_Delete(std::int32_t position)
{
    guarded(kModule, "PORTFOLIO_Delete", [position] {
        // The first portfolio is displayed before the deletion is saved: a
        // refused save puts the model back, and the portfolio on display
        // then is displayed again.
        keepPortfoliosForAction(displayCurrentLater);
        if (removePortfolio(position) && portfolios().PortfolioList.size() > 1)
            PORTFOLIO_Display(portfolios().PortfolioList[1].Name.trimmed());
    });
}

} // namespace vd::modPortfolio
