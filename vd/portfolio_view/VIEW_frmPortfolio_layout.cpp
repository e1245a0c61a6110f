// The portfolio window's layouts: placing the four panes for a style,
// switching the holdings grid's column table, and placing the controls
// inside each pane. The arithmetic is in pane_geometry.h.
#include "vd/portfolio_view/VIEW_frmPortfolio.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modMain.h"
#include "vd/core/core_context.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/portfolio_view/pane_geometry.h"
#include "vd/ui_common/modGraphics.h"
#include "vd/ui_common/modListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace vd {

namespace {

// Applies a layout style in a fixed order: hide the panes, switch the column table, place the
// panes, arrange their contents, show them, draw the frames. The Resize methods read the size back
// from the pane widget, so a pane must have its new rectangle before its own method runs. The
// style in force is kept in the core's per-view table, which Layout updates and layoutAgain reads.
constexpr char kModule[] = "VIEW_frmPortfolio";
// The portfolio window's element of the per-view layout table.
constexpr std::size_t kPortfolioView = 1;

using portfolio_view::Pane;
using portfolio_view::TwipRect;
using platform::ui::placeTwips;

// Widgets report their size in pixels while the pane geometry works in twips, so sizes are
// converted before they are passed on.
double widthOf(const QWidget& control) { return platform::ui::pixelsToTwips(control.width()); }
double heightOf(const QWidget& control) { return platform::ui::pixelsToTwips(control.height()); }

} // namespace

// Takes the pane as a plain number and casts it back to Pane.
QWidget& VIEW_frmPortfolio::paneWidget(int pane) const
{
    switch (static_cast<Pane>(pane)) {
    case Pane::Holdings: return *m_surface.PV;
    case Pane::History: return *m_surface.PS;
    case Pane::Performance: return *m_surface.PPContainer;
    case Pane::Composition: return *m_surface.PCContainer;
    }
    // Reached only when the number matches none of the four panes; the holdings pane then stands
    // in, so the function still returns a valid reference.
    return *m_surface.PV;
}

void VIEW_frmPortfolio::layoutAgain()
{
    // The style is passed by value, so Layout can overwrite the table entry without changing its
    // own argument.
    Layout(core().ViewLayoutStyle[kPortfolioView], false);
}

void VIEW_frmPortfolio::Layout(std::int16_t style, bool ignoreSave)
{
    guarded(kModule, "Layout", [&] {
        Cls();
        // Every pane starts hidden, and those of the new style are shown near the end, once their
        // contents are in place.
        for (QWidget* pane : {m_surface.PV, m_surface.PS, m_surface.PPContainer, m_surface.PCContainer})
            pane->hide();
        // The current style is read before it is replaced, so the arrangement
        // made in a full-width layout goes to its table and that of a quarter
        // layout to the other.
        std::int16_t& current = core().ViewLayoutStyle[kPortfolioView];
        // Table number 0 means there is nothing to do for that step. Storing must come before
        // applying: once the new table is on the grid, the arrangement the user made under the old
        // style can no longer be read from it.
        const auto tables = portfolio_view::columnTableSwitch(current, style, ignoreSave);
        if (tables.store != 0)
            modListView::LISTVIEW_UpdateArray(*m_surface.lstPV, static_cast<std::int16_t>(tables.store));
        if (tables.apply != 0)
            modListView::LISTVIEW_Config(*m_surface.lstPV, static_cast<std::int16_t>(tables.apply));
        // Recorded even for a style without panes, so a later layoutAgain repeats that style and
        // the panes stay hidden.
        current = style;

        const auto placements = portfolio_view::panesOfStyle(style, Width(), Height());
        // All rectangles are set before the first Resize call, because those methods measure the
        // pane rather than receive its size.
        for (const auto& placement : placements)
            placeTwips(paneWidget(static_cast<int>(placement.pane)), placement.rect);
        for (const auto& placement : placements) {
            switch (placement.pane) {
            case Pane::Holdings: Resize_PV(); break;
            case Pane::History: Resize_PS(); break;
            case Pane::Performance: Resize_PP(); break;
            case Pane::Composition: Resize_PC(); break;
            }
        }
        // A style without panes ends here, with the four panes still hidden from above and no
        // frames drawn.
        if (placements.empty())
            return;
        for (Pane pane : {Pane::Holdings, Pane::History, Pane::Performance, Pane::Composition}) {
            const bool shown = std::any_of(placements.begin(), placements.end(),
                                           [pane](const auto& placement) { return placement.pane == pane; });
            paneWidget(static_cast<int>(pane)).setVisible(shown);
        }
        // The frames come last, since they are drawn on the window around the panes' final
        // positions.
        for (Pane pane : portfolio_view::framesOfStyle(style))
            modGraphics::Border_Object(*this, paneWidget(static_cast<int>(pane)));
    });
}

// Besides placing the fixed controls, this chooses the action buttons again for the selected
// holding, so a change of layout can alter which of them show.
void VIEW_frmPortfolio::Resize_PV()
{
    guarded(kModule, "Resize_PV", [&] {
        PortfolioSurface& s = m_surface;
        const auto g = portfolio_view::holdingsPaneGeometry(widthOf(*s.PV), heightOf(*s.PV));
        placeTwips(*s.lblPortfolioName, g.portfolioName);
        placeTwips(*s.lblCurrentValue, g.currentValue);
        placeTwips(*lblValueLabel, g.valueLabel);
        placeTwips(*s.lblCashBalance, g.cashBalance);
        placeTwips(*lblCashLabel, g.cashLabel);
        placeTwips(*s.lstPV, g.grid);
        placeTwips(*s.picAlerts, g.alerts);
        // The buttons follow the selected holding at the pane's new width.
        if (const int row = s.lstPV->SelectedRow(); row != 0) {
            const QString symbol = s.lstPV->CellText(row, 1);
            // Goes straight to chooseActionButtons rather than through lstPV_SelectionChange, so
            // laying out the pane never asks the user to add missing information. Without an
            // information file the buttons keep their present state.
            if (modMain::InfoExists(symbol))
                chooseActionButtons(symbol);
        }
        // Only the top edge is set here; each button keeps the horizontal position it already has.
        // QWidget::move works in pixels, hence the conversion from twips.
        for (QWidget* button : {s.picBuy, s.picSell, s.picDividend, s.picExercise, s.picInstalment, s.picContribute,
                                s.picOBalance})
            button->move(button->x(), platform::ui::twipsToPixels(g.actionButtonTop));
        placeTwips(*picPortfolioDetails, g.portfolioDetails);
        placeTwips(*picPortfolioNotes, g.portfolioNotes);
        placeTwips(*picModifyHoldings, g.modifyHoldings);
        placeTwips(*picColumnControl, g.columnControl);
    });
}

// The width of the Main column is given in pixels, unlike the rectangles, and is set only when the
// grid already has that column; an index of 0 means it does not.
void VIEW_frmPortfolio::Resize_PS()
{
    guarded(kModule, "Resize_PS", [&] {
        PortfolioSurface& s = m_surface;
        const auto g = portfolio_view::historyPaneGeometry(widthOf(*s.PS), heightOf(*s.PS));
        placeTwips(*s.lstTransHistory, g.grid);
        placeTwips(*s.cmbTransView, g.transView);
        placeTwips(*s.cmbTransHistoryMode, g.historyMode);
        placeTwips(*s.chkShowCashTransactions, g.showCash);
        // Never narrower than its box and caption need in the font it draws in.
        QCheckBox& showCash = *s.chkShowCashTransactions;
        // Must follow the placing above, which sets the width anew. With a placed width of 120
        // pixels and a size hint of 150 the box becomes 150 wide; with a hint of 90 it stays at
        // 120. The height is left alone.
        showCash.resize(std::max(showCash.width(), showCash.sizeHint().width()), showCash.height());
        // The history's one visible column spans the grid.
        if (s.lstTransHistory->ColumnIndex(QStringLiteral("Main")) != 0)
            s.lstTransHistory->setColumnWidth(QStringLiteral("Main"), g.mainColumnPixels);
    });
}

void VIEW_frmPortfolio::Resize_PP()
{
    guarded(kModule, "Resize_PP", [&] {
        PortfolioSurface& s = m_surface;
        const auto g = portfolio_view::performancePaneGeometry(widthOf(*s.PPContainer), heightOf(*s.PPContainer));
        placeTwips(*m_PP, g.chart);
        // The chart's inner area does not follow from placing the control; the model is given its
        // width and height separately, in pixels.
        m_PP->model().setChartAreaWidth(g.chartAreaWidthPixels);
        m_PP->model().setChartAreaHeight(g.chartAreaHeightPixels);
        placeTwips(*s.cmbPortfolioChartMode, g.rightCombo);
        placeTwips(*s.cmbPortfolioChartView, g.leftCombo);
    });
}

// The pie needs only its control and its combo placed; unlike the performance chart, no inner area
// is set on the model here.
void VIEW_frmPortfolio::Resize_PC()
{
    guarded(kModule, "Resize_PC", [&] {
        PortfolioSurface& s = m_surface;
        const auto g = portfolio_view::compositionPaneGeometry(widthOf(*s.PCContainer), heightOf(*s.PCContainer));
        placeTwips(*m_PC, g.chart);
        placeTwips(*s.cmbPieChartView, g.rightCombo);
    });
}

bool VIEW_frmPortfolio::chooseActionButtons(const QString& symbol)
{
    // Returns before any button is touched, so on false the caller still sees the earlier choice
    // and must decide what to do with it.
    if (!modMain::InfoExists(symbol))
        return false;
    const CompanyInfoRecord info = modStockData::READ_Info(symbol);
    PortfolioSurface& s = m_surface;
    // Hiding all seven first clears the previous holding's choice; otherwise a button that fits
    // only that holding could stay on screen.
    for (QWidget* button : {s.picBuy, s.picSell, s.picDividend, s.picInstalment, s.picExercise, s.picContribute,
                            s.picOBalance})
        button->hide();
    // The primary type selects the kind of security and the secondary type refines it, except for
    // managed funds, which take no refinement. For example, primary type 1 goes to the options
    // actions with its secondary type, while 4 falls to the default and leaves all seven hidden.
    switch (info.PrimaryType) {
    case 0: modPortfolio::ContextSensitiveActions_Shares(info.SecondaryType); break;
    case 1: modPortfolio::ContextSensitiveActions_Options(info.SecondaryType); break;
    case 2: modPortfolio::ContextSensitiveActions_Warrants(info.SecondaryType); break;
    case 3: modPortfolio::ContextSensitiveActions_Rights(info.SecondaryType); break;
    case 5: modPortfolio::ContextSensitiveActions_ManagedFund(); break;
    default: break; // an index, or an unknown kind, offers no action
    }
    // True reports that information exists, not that a button is showing, so a holding without
    // actions does not bring up the question in lstPV_SelectionChange.
    return true;
}

} // namespace vd
