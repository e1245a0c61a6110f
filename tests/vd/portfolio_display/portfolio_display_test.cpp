// Displaying a portfolio on bare controls: holdings rows, pie slices,
// totals, chart calls, panes, the data errors; prices and the look-up;
// the history grid; slice values; action buttons and brokerage pictures.
#include "tests/vd/portfolio_display/bare_surface.h"
#include "tests/vd/portfolio/portfolio_market.h"

#include "tests/support/builders/builders.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"

#include "platform/ui/skin.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QLineEdit>

#include <tuple>

#include <gmock/gmock.h>

namespace portfolio_display_test {
using namespace vd;
using builders::holding;
using builders::priceBar;
using builders::transaction;
using testing::ElementsAre;

namespace {

// Pairs the market's model with a new surface for each test, so recorded calls and slices start
// empty. A test fills the portfolios and price files, calls into modPortfolio and reads the
// controls through bare. It is a pointer so that a test can drop the surface midway and go on
// without one.
class PortfolioDisplay : public PortfolioMarket {
protected:
    // The surface registers itself once the model has been reset.
    void SetUp() override
    {
        PortfolioMarket::SetUp();
        bare = std::make_unique<BareSurface>();
    }
    // Undoes SetUp in reverse: the surface unregisters before the base class takes the model down.
    // Resetting a surface the test has already dropped does nothing. The splash flag is cleared
    // here so that a test which stops early cannot leave it set for the next.
    void TearDown() override
    {
        bare.reset();
        core().SplashDisplayed = false;
        PortfolioMarket::TearDown();
    }

    // Growth: AAA and BBB priced, CCC sold out, DDD without a price file and
    // EEE with an empty one; Income: nothing.
    void buildMarket()
    {
        // The trailing blanks let the display test show that the name is matched and labelled
        // trimmed.
        PortfolioEntry growth = builders::portfolio("Growth  ", 1000);
        growth.Holdings.push_back(holding("AAA", 100, 2));
        growth.Holdings.push_back(holding("BBB", 50, 4));
        growth.Holdings.push_back(holding("CCC", 0, 1));
        growth.Holdings.push_back(holding("DDD", 10, 1));
        growth.Holdings.push_back(holding("EEE", 10, 0));
        // Entry 0 of Holdings is not a real holding, so the fifth one added, EEE, is at 5.
        growth.Holdings[5].Open = 7; // kept from an earlier price
        addPortfolio(growth);
        addPortfolio(builders::portfolio("Income", 250.5));
        // AAA has two bars, so a test can tell the later close of 3.0 from the earlier 2.9. At
        // these prices AAA is worth 100 x 3 = 300 and BBB 50 x 6 = 300.
        writePrices("AAA", {priceBar("AAA", QDate(2004, 6, 10), 2.9f), priceBar("AAA", QDate(2004, 6, 11), 3.0f, 2.9f, 0.1f, 5000)});
        writePrices("BBB", {priceBar("BBB", QDate(2004, 6, 11), 6.0f, 6.5f, -0.5f)});
        // The sold-out holding has a price file as well, so a Close left at 0 means it was skipped
        // and not that its data was missing.
        writePrices("CCC", {priceBar("CCC", QDate(2004, 6, 11), 9.0f)});
        writePrices("EEE", {});
    }

    std::vector<QString> pvSymbols() const
    {
        std::vector<QString> symbols;
        for (int row = 1; row <= bare->lstPV.Rows(); ++row)
            symbols.push_back(bare->pvText(row, "Symbol"));
        return symbols;
    }

    std::unique_ptr<BareSurface> bare;
};

} // namespace

// One display is followed through everything it touches: the model, both grids, the labels, the
// pie, the chart calls, the panes and the error window. The numbers all come from buildMarket and
// from the combo boxes standing at index 1.
TEST_F(PortfolioDisplay, fills_rows_slices_totals_and_charts_and_shows_the_data_errors)
{
    buildMarket();
    bare->PS.hide(); // the current layout hides the history pane
    ModalScript script;
    // The answer is set up before the call because the exception window opens while
    // PORTFOLIO_Display is still running.
    script.closeExceptionList();
    modPortfolio::PORTFOLIO_Display("  Growth ");

    EXPECT_EQ(portfolios().CurrentPortfolio, 1);
    EXPECT_EQ(bare->lblPortfolioName.text(), "Growth");
    EXPECT_THAT(pvSymbols(), ElementsAre("AAA", "BBB", "DDD", "EEE")); // no row for the prior holding
    EXPECT_THAT(bare->slices, ElementsAre("AAA", "BBB", "DDD", "EEE"));
    // Holdings worth 300 + 300: each is half of them.
    EXPECT_EQ(bare->pvText(1, "Composition(%)"), "50.00");
    EXPECT_EQ(bare->lstPV.CellValue(1, bare->pvColumn("Last Update")).toDate(), QDate(2004, 6, 11));
    // AAA's last bar rose by 0.1 and BBB's fell by 0.5, so the two rows must carry different
    // icons.
    EXPECT_EQ(bare->lstPV.CellIcon(1, 1), 4);
    EXPECT_EQ(bare->lstPV.CellIcon(2, 1), 5);
    // A change of -0.5 on 6.5 is -7.69 percent; a negative figure is written in brackets.
    EXPECT_EQ(bare->pvText(2, "Change(%)"), "(7.69)");
    // DDD has no price file: the date cell says so, and the return is 0 instead of a loss of the
    // whole cost.
    EXPECT_EQ(bare->pvText(3, "Last Update"), "Error");
    EXPECT_EQ(bare->pvText(3, "Return"), "0");
    // EEE was built with a cost of 0, so a percentage return has nothing to divide by and shows as
    // 0.00.
    EXPECT_EQ(bare->pvText(4, "Return(%)"), "0.00");
    EXPECT_EQ(bare->pvText(4, "Open"), "7");
    EXPECT_EQ(bare->pvText(1, "Type"), "Ordinary Share");
    EXPECT_EQ(bare->lstPV.CellIcon(1, bare->pvColumn("Notes")), 23);
    // Masked, because the format may hold other flags beside the alignment.
    EXPECT_EQ(bare->lstPV.CellTextFormat(2, bare->pvColumn("Quantity")) & platform::grid::kTextRight,
              platform::grid::kTextRight);
    // Cash of 1,000 plus 300 for AAA and 300 for BBB; DDD and EEE have no close and add nothing.
    EXPECT_EQ(bare->lblCurrentValue.text(), "$1,600.00");
    EXPECT_EQ(bare->lblCashBalance.text(), "$1,000.00");
    // The pie is cleared before the rows add their slices and updated after the last one. The two
    // numbers for the chart are the indexes of the view and mode combo boxes.
    EXPECT_THAT(bare->calls, ElementsAre("PieChart_Clear", "PieChart_AddEquity AAA", "PieChart_AddEquity BBB",
                                         "PieChart_AddEquity DDD", "PieChart_AddEquity EEE", "pChart_Update 1 1",
                                         "PieChart_Update"));
    EXPECT_FALSE(bare->lstTransHistory.Columns() == 0); // the history was rebuilt
    // The pie's combo box stands on number of units, so a slice's value is the quantity and its
    // label carries no currency sign.
    EXPECT_THAT(bare->sliceWrites, ElementsAre(BareSurface::SliceWrite{1, 100, "AAA - 100"},
                                               BareSurface::SliceWrite{2, 50, "BBB - 50"},
                                               BareSurface::SliceWrite{3, 10, "DDD - 10"},
                                               BareSurface::SliceWrite{4, 10, "EEE - 10"}));
    // Panes: the chart shown, the containers as the layout had them.
    EXPECT_FALSE(bare->PP.isHidden());
    EXPECT_FALSE(bare->PPContainer.isHidden());
    EXPECT_TRUE(bare->PS.isHidden());
    // The buttons of a new surface are not hidden, so the display itself must have hidden this
    // one.
    EXPECT_TRUE(bare->picBuy->isHidden());

    // Both faults arrive in a single window, in the order of the holdings.
    const auto shown = script.shown(platform::ui::ModalBox::ExceptionList);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].details.value("messages").toStringList(),
              (QStringList{"[DATA ERROR] Portfolio Name: Growth - No data for DDD found or data is corrupt.",
                           "[DATA ERROR] Portfolio Name: Growth - No data for EEE found or data is corrupt."}));
    // With no bar to read, EEE is dated kToday while the Open set in buildMarket stays.
    const HoldingEntry& empty = portfolios().PortfolioList[1].Holdings[5];
    EXPECT_EQ(empty.PriceDate, toOleDate(kToday));
    EXPECT_EQ(empty.Open, 7);
}

TEST_F(PortfolioDisplay, an_unknown_name_empties_the_grid_and_keeps_the_rest)
{
    buildMarket();
    ModalScript script;
    script.closeExceptionList();
    modPortfolio::PORTFOLIO_Display("Growth");
    // The grid and the pie are emptied even though no name matches, while the current portfolio
    // and the label still belong to the last match. An empty grid therefore does not mean that no
    // portfolio is current.
    modPortfolio::PORTFOLIO_Display("growth"); // letter case counts
    EXPECT_EQ(bare->lstPV.Rows(), 0);
    EXPECT_TRUE(bare->slices.isEmpty());
    EXPECT_EQ(portfolios().CurrentPortfolio, 1);
    EXPECT_EQ(bare->lblPortfolioName.text(), "Growth");
}

TEST_F(PortfolioDisplay, during_start_up_the_errors_wait_and_without_a_window_the_portfolio_is_still_priced)
{
    buildMarket();
    core().SplashDisplayed = true;
    {
        // This script has no answers and ends with the block, before the next one is created.
        ModalScript script; // no exception window while the splash is up
        modPortfolio::PORTFOLIO_Display("Income");
        EXPECT_EQ(bare->lblCashBalance.text(), "$250.50");
        EXPECT_EQ(bare->lstPV.Rows(), 0);
    }
    // Destroying the surface registers null, so the display below has no controls to write to.
    // What remains to check is the model: the portfolio becomes current and its holdings are
    // priced.
    bare.reset();
    ModalScript script;
    script.closeExceptionList();
    core().SplashDisplayed = false;
    modPortfolio::PORTFOLIO_Display("Growth");
    EXPECT_EQ(portfolios().CurrentPortfolio, 1);
    EXPECT_EQ(portfolios().PortfolioList[1].Holdings[1].Close, 3.0f);
    EXPECT_EQ(portfolios().PortfolioList[1].Holdings[3].Close, 0.0f); // the prior holding is not priced
}

// A symbol held more than once (a damaged or hand-made file): each current
// holding's price goes to the last holding of its symbol, a prior one too,
// and the total adds each current holding's own Close, as Update_Price
// called holding by holding does it.
TEST_F(PortfolioDisplay, the_pricing_pass_prices_a_symbol_held_twice_as_update_price_does_holding_by_holding)
{
    PortfolioEntry growth = builders::portfolio("Growth");
    // These become positions 1 to 6, with position 5 a prior holding. The starting closes of 1.5
    // and 2 mark holdings that pricing should leave alone: the first AAA because a later one takes
    // the price, the first DDD because it has no data.
    for (const auto& [symbol, units, close] : {std::tuple("AAA", 100, 1.5f), std::tuple("BBB", 50, 0.f),
                                               std::tuple("AAA", 20, 0.f), std::tuple("DDD", 10, 2.f),
                                               std::tuple("BBB", 0, 0.f), std::tuple("DDD", 5, 0.f)}) {
        growth.Holdings.push_back(holding(symbol, units, 1));
        growth.Holdings.back().Close = close;
    }
    addPortfolio(growth);
    writePrices("AAA", {priceBar("AAA", QDate(2004, 6, 11), 3.0f)});
    writePrices("BBB", {priceBar("BBB", QDate(2004, 6, 11), 6.0f)});
    // Reads the waiting messages straight from the exception list and empties it, so the two ways
    // of pricing are counted apart.
    const auto messages = [] {
        QStringList texts;
        platform::grid::Grid& list = CD_frmExceptionHandler::instance().lstExceptions();
        for (int row = 1; row <= list.Rows(); ++row)
            texts << list.CellText(row, 1);
        list.Clear();
        return texts;
    };

    messages(); // none from before
    double expectedTotal = 0;
    // The closes are read one holding at a time, straight after its own call. Position 1 keeps 1.5
    // and adds 150, since the price of AAA went to position 3; position 2 adds 0, since the price
    // of BBB went to position 5; position 3 adds 60, position 4 adds 20 and position 6 adds 0,
    // which makes 230.
    for (std::size_t k = 1; k < growth.Holdings.size(); ++k) {
        if (growth.Holdings[k].isPrior())
            continue;
        modPortfolio::Update_Price(1, growth.Holdings[k].Symbol.trimmed());
        const HoldingEntry& priced = portfolios().PortfolioList[1].Holdings[k];
        expectedTotal += static_cast<double>(priced.Close) * priced.Quantity;
    }
    const std::vector<HoldingEntry> expected = portfolios().PortfolioList[1].Holdings;
    const QStringList expectedMessages = messages();

    // The local copy was not priced, so putting it back gives the second way the same starting
    // closes. Without this the pass would start from prices already filled in.
    portfolios().PortfolioList[1] = growth;
    EXPECT_EQ(modPortfolio::priceCurrentHoldings(1), expectedTotal);
    EXPECT_EQ(portfolios().PortfolioList[1].Holdings, expected);
    EXPECT_EQ(messages(), expectedMessages);
    // What that is: AAA's and BBB's prices on their last holdings, DDD reported for each of its two.
    EXPECT_EQ(expectedTotal, 1.5 * 100 + 3.0 * 20 + 2.0 * 10);
    // The 6 stands on position 5, the prior BBB: it receives the price although its own turn is
    // skipped.
    const std::vector<float> closes{expected[1].Close, expected[2].Close, expected[3].Close,
                                    expected[4].Close, expected[5].Close, expected[6].Close};
    EXPECT_THAT(closes, ElementsAre(1.5f, 0.f, 3.f, 2.f, 6.f, 0.f));
    EXPECT_EQ(expectedMessages.size(), 2);
}

TEST_F(PortfolioDisplay, totals_round_halves_to_even_and_the_look_up_gives_the_close)
{
    // 2.125 is exact in binary, so it is a true half: to even it gives 2.12, where rounding up
    // would give 2.13. With no holdings the value equals the cash.
    addPortfolio(builders::portfolio("Growth", 2.125));
    portfolios().CurrentPortfolio = 1;
    modPortfolio::Update_CashTotalLabels();
    EXPECT_EQ(bare->lblCurrentValue.text(), "$2.12");
    EXPECT_EQ(bare->lblCashBalance.text(), "$2.12");

    writePrices("ABC", {priceBar("ABC", QDate(2004, 6, 11), 1.5f)});
    // The blanks around the symbol are dropped, and the close is written with three decimals.
    EXPECT_EQ(modPortfolio::LOOKUP_Price(" ABC "), "1.500");
    RegionalSettings::pin(QLocale(QLocale::German, QLocale::Germany)); // the sign after the digits
    // The comma is the decimal sign here: the price is still one and a half.
    EXPECT_EQ(modPortfolio::LOOKUP_Price("ABC"), "1,500");
    RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));

    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    // A symbol without data answers a plain 0, not 0.000, after one message box.
    EXPECT_EQ(modPortfolio::LOOKUP_Price("XYZ"), "0");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "No price data for 'XYZ' was found.");
    EXPECT_EQ(script.shown()[0].title, "Lookup Error");
}

TEST_F(PortfolioDisplay, the_history_follows_the_choices_and_fits_its_column)
{
    addPortfolio(builders::portfolio("Growth", 1000, QDate(2004, 6, 1)));
    portfolios().CurrentPortfolio = 1;
    for (int i = 0; i < 3; ++i) {
        TransactionRecord cash = builders::cashTransaction(1, TransactionType::CashAdded, 100 + i, QDate(2004, 6, 2));
        modPortfolio::PORTFOLIO_Transaction_Add(cash);
    }
    TransactionRecord buy = transaction(1, TransactionType::Buy, "AAA", 10, 1, QDate(2004, 6, 3));
    modPortfolio::PORTFOLIO_Transaction_Add(buy);

    // Sorted by symbol and limited to current holdings. The checkbox for cash transactions is
    // already ticked by the surface, so the cash rows appear too.
    bare->cmbTransView.setCurrentIndex(1);
    bare->cmbTransHistoryMode.setCurrentIndex(0);
    modPortfolio::Update_TransactionHistory();
    auto& grid = bare->lstTransHistory;
    // Six rows: a cash heading with its three transactions, then the heading for AAA with its buy.
    ASSERT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.Columns(), 2);
    EXPECT_FALSE(grid.ColumnVisible(QStringLiteral("Details")));
    // A cash row's key is a single number; the buy's key has two parts, joined by a hyphen.
    EXPECT_EQ(grid.CellText(4, 2), "3");
    EXPECT_EQ(grid.CellText(6, 2), "1-1");
    EXPECT_EQ(grid.CellText(5, 1), "AAA");
    EXPECT_EQ(grid.CellIndent(5, 1), 4);
    EXPECT_EQ(grid.CellIcon(5, 1), 2);
    EXPECT_EQ(grid.CellIndent(6, 1), 16);
    EXPECT_EQ(grid.CellIcon(6, 1), 10);
    EXPECT_EQ(grid.CellTextFormat(6, 1), 0x40020);
    EXPECT_EQ(grid.CellBackColor(1, 1), QColor(210, 180, 140));

    // Seven rows and one more fit the grid's height exactly: 4 pixels narrower; one row more: 26.
    grid.resize(300, 8 * grid.RowHeight(1));
    bare->chkShowCashTransactions.setChecked(true);
    TransactionRecord more = builders::cashTransaction(1, TransactionType::CashAdded, 7, QDate(2004, 6, 2));
    modPortfolio::PORTFOLIO_Transaction_Add(more);
    modPortfolio::Update_TransactionHistory();
    ASSERT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.ColumnWidth(QStringLiteral("Main")), 296);
    // One pixel below eight row heights, the seven rows and the spare one no longer fit, so the
    // column drops from 300 - 4 = 296 to 300 - 26 = 274. This pins the switch to the exact pixel.
    grid.resize(300, 8 * grid.RowHeight(1) - 1);
    modPortfolio::Update_TransactionHistory();
    EXPECT_EQ(grid.ColumnWidth(QStringLiteral("Main")), 274);

    // No mode chosen: the grid keeps its rows; a view outside the three: two columns, no rows, no fit.
    bare->cmbTransHistoryMode.setCurrentIndex(-1);
    // With no mode the update gives up before it clears anything, whereas the unknown view below
    // is noticed after the old rows are gone.
    modPortfolio::Update_TransactionHistory();
    EXPECT_EQ(grid.Rows(), 7);
    modPortfolio::Update_TransHistoryAuto(5, true, true);
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Columns(), 2);
    EXPECT_EQ(grid.ColumnWidth(QStringLiteral("Main")), platform::grid::Grid::kDefaultColumnWidth);
    modPortfolio::TransactionHistory_RemoveLastRow(); // an empty grid: nothing happens
}

TEST_F(PortfolioDisplay, slice_values_by_view)
{
    // The figures are chosen for rounding. By value, AAA is 3 x 2.5 = 7.5 and its slice 8; CCC is
    // just over 234.5, so its slice is 235, where an exact half would go to the even 234. By cost,
    // AAA's 1.5 and BBB's 2.5 both become 2. BBB and DDD have no close and are worth 0.
    PortfolioEntry p = builders::portfolio("Growth");
    p.Holdings.push_back(holding("AAA", 3, 0.5));
    p.Holdings.back().Close = 2.5f;
    p.Holdings.push_back(holding("BBB", 5, 0.5));
    p.Holdings.push_back(holding("CCC", 100, 1));
    p.Holdings.back().Close = 2.345f; // slightly above 2.345 as a float
    p.Holdings.push_back(holding("DDD", 1500, 1));
    addPortfolio(p);
    portfolios().CurrentPortfolio = 1;
    // ZZZ is a slice without a holding: no value is written for it. Slices are numbered from 1 in
    // the order of this list.
    bare->slices = {"AAA", "BBB", "CCC", "DDD", "ZZZ"};
    using W = BareSurface::SliceWrite;

    // By value the slice is a whole number, but the label keeps the cents of the unrounded amount.
    modPortfolio::Update_PortfolioPieChartView(0);
    EXPECT_THAT(bare->sliceWrites, ElementsAre(W{1, 8, "AAA - $7.50"}, W{2, 0, "BBB - $0.00"},
                                               W{3, 235, "CCC - $234.50"}, W{4, 0, "DDD - $0.00"}));
    bare->sliceWrites.clear();
    // By cost the label shows the rounded amount as well: $2.00 for AAA, not $1.50.
    modPortfolio::Update_PortfolioPieChartView(2);
    EXPECT_THAT(bare->sliceWrites, ElementsAre(W{1, 2, "AAA - $2.00"}, W{2, 2, "BBB - $2.00"},
                                               W{3, 100, "CCC - $100.00"}, W{4, 1500, "DDD - $1,500.00"}));
    bare->sliceWrites.clear();
    modPortfolio::Update_PortfolioPieChartView(1);
    EXPECT_EQ(bare->sliceWrites.back(), (W{4, 1500, "DDD - 1500"}));
    bare->sliceWrites.clear();
    // These lie just outside the three views on either side. Neither they nor the empty pie below
    // may write a slice, so one check after all three calls is enough.
    for (int view : {-1, 3})
        modPortfolio::Update_PortfolioPieChartView(view);
    bare->slices.clear();
    modPortfolio::Update_PortfolioPieChartView(0);
    EXPECT_TRUE(bare->sliceWrites.empty());
    // A symbol held twice: its slice takes the last holding.
    portfolios().PortfolioList[1].Holdings.push_back(holding("AAA", 7, 0.5));
    // AAA is now held at positions 1 and 5, with 3 and 7 units; the one slice must show 7, neither
    // the first holding nor the sum of 10.
    bare->slices = {"AAA"};
    modPortfolio::Update_PortfolioPieChartView(1);
    EXPECT_THAT(bare->sliceWrites, ElementsAre(W{1, 7, "AAA - 7"}));
}

TEST_F(PortfolioDisplay, action_buttons_line_up_from_the_right_edge)
{
    // Asks isHidden and not isVisible, because the window is never shown and isVisible would be
    // false for all of them. The result follows the order of this list, not the positions on the
    // pane.
    auto visible = [this] {
        std::vector<std::pair<QString, int>> shown;
        for (QWidget* b : {bare->picBuy, bare->picSell, bare->picDividend, bare->picExercise, bare->picInstalment,
                           bare->picContribute, bare->picOBalance})
            if (!b->isHidden())
                shown.emplace_back(b->objectName(), b->x());
        return shown;
    };
    // New buttons are not hidden, so without this the lists would also name buttons that the call
    // did not show.
    auto hideAll = [this] {
        for (QWidget* b : bare->PV.findChildren<QWidget*>())
            b->hide();
    };
    hideAll();
    modPortfolio::ContextSensitiveActions_Warrants(3); // an endowment warrant
    // Placed from the right edge of the 600-pixel pane, each button starts its own width left of
    // the one before: exercise at 540, balance at 474, sell at 433 and buy at 393.
    EXPECT_THAT(visible(), ElementsAre(std::pair<QString, int>{"picBuy", 600 - 60 - 66 - 41 - 40},
                                       std::pair<QString, int>{"picSell", 600 - 60 - 66 - 41},
                                       std::pair<QString, int>{"picExercise", 600 - 60},
                                       std::pair<QString, int>{"picOBalance", 600 - 60 - 66}));
    hideAll();
    modPortfolio::ContextSensitiveActions_Rights(1); // non-renounceable
    EXPECT_THAT(visible(), ElementsAre(std::pair<QString, int>{"picExercise", 540}));
    hideAll();
    // A kind without actions shows nothing, so the two buttons counted after the next call come
    // from the managed fund alone.
    modPortfolio::ContextSensitiveActions_Shares(9);
    EXPECT_TRUE(visible().empty());
    modPortfolio::ContextSensitiveActions_ManagedFund();
    EXPECT_EQ(visible().size(), 2u);
}

TEST_F(PortfolioDisplay, brokerage_pictures_show_the_chosen_entry)
{
    // The controls are found by object name, so these names must match the ones the function looks
    // for. The dialog owns them.
    QWidget dialog;
    auto* dollar = new QLabel(&dialog);
    dollar->setObjectName("picBrokersFeeDollar");
    auto* percent = new QLabel(&dialog);
    percent->setObjectName("picBrokersFeePercent");
    auto* dollarBox = new QLineEdit(&dialog);
    dollarBox->setObjectName("txtBrokersFeeDollar");
    auto* percentBox = new QLineEdit(&dialog);
    percentBox->setObjectName("txtBrokersFeePercent");
    // Pixmaps have no comparison by content, so both sides are compared as images.
    auto same = [](const QLabel* label, const char* picture) {
        return label->pixmap().toImage() == platform::ui::skinPicture(QString::fromLatin1(picture)).toImage();
    };
    // The chosen entry has its "on" picture disabled and its box enabled, and the other entry has
    // the reverse. Running both settings on the same dialog shows that the second call also undoes
    // what the first one set.
    for (bool inDollars : {true, false}) {
        modSettings::record().Portfolio.DefaultFeeIsDollar = inDollars;
        modPortfolio::Update_BrokersFeeIcons(dialog);
        EXPECT_TRUE(same(dollar, inDollars ? "BROKERSFEE_DOLLAR_ON" : "BROKERSFEE_DOLLAR_OFF"));
        EXPECT_TRUE(same(percent, inDollars ? "BROKERSFEE_PERCENT_OFF" : "BROKERSFEE_PERCENT_ON"));
        EXPECT_EQ(dollar->isEnabled(), !inDollars);
        EXPECT_EQ(percent->isEnabled(), inDollars);
        EXPECT_EQ(dollarBox->isEnabled(), inDollars);
        EXPECT_EQ(percentBox->isEnabled(), !inDollars);
    }
    QWidget bare_dialog; // a form without the controls is a fatal error
    EXPECT_THROW(modPortfolio::Update_BrokersFeeIcons(bare_dialog), std::runtime_error);
}
} // namespace portfolio_display_test
