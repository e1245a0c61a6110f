// The screening run over small price files with the real price indicators:
// the comparisons, the values that cannot be computed, conditions applied
// before, the progress window, and opening a watch list with the filter
// question.
#include "vd/market_watch/filter_sets.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/screening_run.h"

#include "platform/grid/grid.h"
#include "platform/ui/form_instances.h"
#include "tests/support/modal_script.h"
#include "tests/vd/screening/screening_market.h"
#include "vd/market_watch_forms/CD_frmProcessWatchList.h"
#include "vd/market_watch_forms/MARKET_frmFilterDesigner.h"
#include "vd/market_watch_forms/VIEW_frmMarket.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/market_watch_forms/modMarketWatch_screening.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmProcessing.h"

#include <QLabel>

#include <gmock/gmock.h>

namespace screening_run_test {
using namespace vd;
using platform::ui::ModalBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Three symbols cover the outcomes: AAA ends on a close of 10.5, BBB on 12, and CCC is listed
// without a price file. The averages of the last two closes are 10.375 and 12.5, so AAA stands
// above its average and BBB below.
class Screening : public ScreeningMarket {
protected:
    void SetUp() override
    {
        ScreeningMarket::SetUp();
        storeCloses("AAA", {10, 10.25f, 10.5f});
        storeCloses("BBB", {12, 13, 12});
        // CCC has no prices.
        writeWatchList("LIST.vdl", {"AAA", "BBB", "CCC"});
    }
    void TearDown() override
    {
        if (MARKET_frmFilterDesigner* designer = qobject_cast<MARKET_frmFilterDesigner*>(
                platform::ui::existingFormInstance(QStringLiteral("MARKET_frmFilterDesigner"))))
            designer->Unload();
        ScreeningMarket::TearDown();
    }
    static std::vector<int> appliedFlags()
    {
        std::vector<int> flags;
        // Entry 0 of filterList is no condition of the test, so the flags start at 1, where the
        // first added condition stands. A flag of -1 marks a condition as applied.
        for (std::size_t f = 1; f < marketWatch().filterList.size(); ++f)
            flags.push_back(marketWatch().filterList[f].Applied);
        return flags;
    }
};

const char* const kNoDataCCC = "[EXCLUDED] PRICE ERROR: No data for CCC";

} // namespace

TEST_F(Screening, compares_each_value_and_excludes_what_cannot_be_computed)
{
    // Price is the last close. In the first case 10.5 > 10.5 fails for AAA and 12 > 10.5 holds for
    // BBB; the second case also shows that blanks around a number do not matter. In the third, <>
    // 12 drops BBB, and AAA passes 10.5 < 11 and 10.5 <= 10.5. CCC is excluded by the first
    // condition, so three conditions still give one message for it. Three closes are too few for
    // MA (3 days), which makes the operand that cannot be computed.
    const struct Case {
        const char* what;
        std::initializer_list<std::array<const char*, 3>> conditions;
        QStringList kept;
        QStringList messages;
    } cases[] = {
        {"at equality > excludes", {{"Price ()", ">", "10.5"}}, {"BBB"}, {kNoDataCCC}},
        {"at equality >= keeps", {{"Price ()", ">=", " 10.5 "}}, {"AAA", "BBB"}, {kNoDataCCC}},
        {"the other codes", {{"Price ()", "<>", "12"}, {"Price ()", "<", "11"}, {"Price ()", "<=", "10.5"}},
         {"AAA"}, {kNoDataCCC}},
        {"against a second indicator", {{"Price ()", ">", "MA (2 days)"}}, {"AAA"},
         {kNoDataCCC}},
        {"an uncomputable first operand leaves the second alone", {{"MA (3 days)", "<", "Price ()"}}, {},
         {"[EXCLUDED] AAA- MOVING AVERAGE (3 days) - Not enough data for this duration.",
          "[EXCLUDED] BBB- MOVING AVERAGE (3 days) - Not enough data for this duration.",
          "[EXCLUDED] CCC- MOVING AVERAGE (3 days) - Not enough data for this duration."}},
        {"an uncomputable second operand", {{"Price ()", ">", "MA (3 days)"}}, {},
         {"[EXCLUDED] AAA- MOVING AVERAGE (3 days) - Not enough data for this duration.",
          "[EXCLUDED] BBB- MOVING AVERAGE (3 days) - Not enough data for this duration.", kNoDataCCC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setConditions(c.conditions);
        priceCalls().clear();
        screen("LIST");
        EXPECT_EQ(kept(), c.kept);
        EXPECT_EQ(takeMessages(), c.messages);
        EXPECT_THAT(appliedFlags(), ::testing::Each(-1));
        // The next case screens LIST again. Without this the run would take it for the list
        // already filtered and start from the exclusions of this case.
        marketWatch().lastFilteredWatchList.clear();
    }
    // The last but one case never asked the second operand.
    setConditions({{"MA (3 days)", "<", "Price ()"}});
    // The loop checks only results and messages. This repeat looks at the calls: the average fails
    // for all three symbols, so the price on the other side is not asked once.
    priceCalls().clear();
    screen("LIST");
    EXPECT_THAT(priceCalls(), IsEmpty());
    takeMessages();
}

TEST_F(Screening, a_code_outside_the_table_excludes_nothing_and_is_applied)
{
    setConditions({{"Price ()", ">", "0"}});
    // Filter_ADD takes the operator as text, so a code outside the table has to be written into
    // the entry itself. CCC still drops out, because its value is read before any comparison.
    marketWatch().filterList[1].Operator = 9;
    screen("LIST");
    EXPECT_EQ(kept(), (QStringList{"AAA", "BBB"}));
    EXPECT_EQ(takeMessages(), QStringList{kNoDataCCC}) << "CCC still has no value to compare";
    EXPECT_THAT(appliedFlags(), ElementsAre(-1));
}

TEST_F(Screening, an_unknown_or_valueless_indicator_excludes_every_symbol_and_never_borrows_another)
{
    // The first condition finds "Price"; the later ones must not fall back on it.
    setConditions({{"Price ()", ">", "0"},
                   {"Nothing (1)", ">", "0"},
                   {"Price ()", "<", "Bol. Bands (20 days. 2 std)"},
                   {"Price", ">", "1"}});
    screen("LIST");
    EXPECT_THAT(kept(), IsEmpty());
    // The second condition excludes AAA and BBB, the last survivors. The third and fourth then run
    // over nothing: they add no message and no Price call, yet are flagged as applied.
    EXPECT_EQ(priceCalls(), (QStringList{"AAA", "BBB", "CCC"})) << "only the first condition asks Price";
    EXPECT_EQ(takeMessages(), (QStringList{kNoDataCCC, "[EXCLUDED] AAA- Nothing (1) - Unknown indicator.",
                                           "[EXCLUDED] BBB- Nothing (1) - Unknown indicator."}));
    EXPECT_THAT(appliedFlags(), ElementsAre(-1, -1, -1, -1));

    // No symbol reached these two operands above, so each now becomes the first condition of a
    // fresh screening. Price without its brackets is as unknown as Nothing (1). value(0) gives an
    // empty string when there is no message, so the check fails without reading past the list.
    for (const char* operand : {"Bol. Bands (20 days. 2 std)", "Price"}) {
        SCOPED_TRACE(operand);
        setConditions({{operand, ">", "0"}});
        marketWatch().lastFilteredWatchList.clear();
        screen("LIST");
        EXPECT_THAT(kept(), IsEmpty());
        EXPECT_EQ(takeMessages().value(0), QStringLiteral("[EXCLUDED] AAA- %1 - Unknown indicator.").arg(operand));
    }
}

// A filter set from the file is held to what the options dialogs let the
// user type: a condition with refused options screens nothing, is named
// once with its set, and the other conditions screen as usual.
TEST_F(Screening, a_filter_set_condition_with_refused_options_is_reported_once_and_the_rest_screen)
{
    // The MA duration of 1 lies below the lowest allowed, 2, and the upper RSI extreme of 170
    // above the highest, 100. Only the middle condition can screen.
    setConditions({{"MA (1 days)", ">", "0"},
                   {"Price ()", ">", "10.5"},
                   {"Price ()", "<", "RSI (14 days. Extremes, 30 & 170)"}});
    // The conditions take the way through the stored set because the refusal messages name the set
    // a condition was loaded from.
    modMarketWatch::FILTERSET_Save("Stored");
    modMarketWatch::Filter_CLEAR();
    modMarketWatch::FILTERSET_Load("Stored");
    const QString rsiRefusal = "The Duration for RSI must be a whole number that is greater than 1. Both the Upper and "
                               "Lower Extreme levels must be between 0 and 100 (inclusive).";

    screen("LIST");
    EXPECT_EQ(kept(), QStringList{"BBB"}) << "the good condition still screens";
    EXPECT_EQ(takeMessages(),
              (QStringList{"[REFUSED] MA (1 days) > 0 in the filter set Stored is not used, its options (1 days) are "
                           "refused. The Duration for a Moving Average must be a whole number between 2 and 32767 "
                           "(inclusive).",
                           "[REFUSED] Price () < RSI (14 days. Extremes, 30 & 170) in the filter set Stored is not used, "
                           "its options (14 days. Extremes, 30 & 170) are refused. " + rsiRefusal,
                           kNoDataCCC}));
    EXPECT_THAT(appliedFlags(), ElementsAre(-1, -1, -1));

    // A new list name makes the conditions run again, so a refusal could be repeated here. CCC is
    // left out so that no other message can arise.
    writeWatchList("OTHER.vdl", {"AAA", "BBB"});
    screen("OTHER");
    EXPECT_EQ(kept(), QStringList{"BBB"});
    EXPECT_THAT(takeMessages(), IsEmpty()) << "each refusal is told once";
}

TEST_F(Screening, a_second_apply_runs_only_the_added_condition_over_the_survivors)
{
    storeCloses("DDD", {9, 9, 9});
    writeWatchList("LIST.vdl", {"AAA", "BBB", "DDD"});
    // The two-day averages are 10.375 for AAA, 12.5 for BBB and 9 for DDD, so only DDD falls out.
    // It replaces CCC in the list, whose missing prices would add messages.
    setConditions({{"MA (2 days)", ">", "10"}});
    screen("LIST");
    EXPECT_EQ(kept(), (QStringList{"AAA", "BBB"}));
    EXPECT_THAT(priceCalls(), IsEmpty());

    modMarketWatch::Filter_ADD("Price ()", ">", "11");
    // With the same list name the MA condition keeps its flag and DDD its exclusion. Only AAA at
    // 10.5 and BBB at 12 are asked for a price, and AAA fails.
    screen("LIST");
    EXPECT_EQ(kept(), QStringList{"BBB"});
    EXPECT_EQ(priceCalls(), (QStringList{"AAA", "BBB"})) << "DDD was excluded before";

    // Another watch list rebuilds the market list and runs every condition again.
    writeWatchList("OTHER.vdl", {"DDD", "BBB"});
    priceCalls().clear();
    // DDD fails the average before the price condition is reached, so Price is asked for BBB
    // alone.
    screen("OTHER");
    EXPECT_EQ(kept(), QStringList{"BBB"});
    EXPECT_EQ(priceCalls(), QStringList{"BBB"});
    EXPECT_EQ(marketWatch().lastFilteredWatchList, "OTHER");
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Screening, the_progress_window_steps_by_condition_and_by_symbol)
{
    // Records the bars after each step of the real window.
    struct Recorder : modMarketWatch::ProgressWindow {
        std::vector<std::pair<double, double>> widths; // filters, symbols
        void Files_Complete(std::int32_t current, std::int32_t total) override
        {
            ProgressWindow::Files_Complete(current, total);
            record();
        }
        void Percentage_Complete(std::int32_t current, std::int32_t total) override
        {
            ProgressWindow::Percentage_Complete(current, total);
            record();
        }
        void record()
        {
            const auto& window = CD_frmProcessWatchList::instance();
            EXPECT_TRUE(window.isLoaded());
            EXPECT_FALSE(tray().isEnabled()) << "the other forms are disabled during the run";
            widths.emplace_back(window.filtersWidth(), window.progressWidth());
        }
        // The recorder is not part of the fixture, so the fixture's tray is handed to it as a
        // function. It must be set before the run, since calling an empty std::function throws.
        std::function<QWidget&()> tray;
    };
    storeCloses("DDD", {9, 9, 9});
    writeWatchList("FOUR.vdl", {"AAA", "BBB", "CCC", "DDD"});
    setConditions({{"Price ()", ">", "0"}});
    Recorder recorder;
    recorder.tray = [this]() -> QWidget& { return tray(); };
    marketWatch().currentWatchList = "FOUR";
    modMarketWatch::Filter_WatchList("FOUR", recorder);
    using W = std::pair<double, double>;
    // 4335 is the full width of either bar. The single condition fills the first bar at its start,
    // with the symbols' bar at 0. Each of the four symbols then adds a quarter, 1083.75, and CCC
    // counts although it has no prices.
    EXPECT_THAT(recorder.widths, ElementsAre(W{4335, 0}, W{4335, 4335 / 4.0}, W{4335, 4335 / 2.0},
                                             W{4335, 4335 * 3 / 4.0}, W{4335, 4335}));
    EXPECT_FALSE(CD_frmProcessWatchList::instance().isLoaded());
    EXPECT_TRUE(tray().isEnabled());
    takeMessages();

    // Every condition applied: only the conditions' bar moves.
    modMarketWatch::Filter_ADD("Price ()", ">", "1");
    // The run above applied the first condition and this line flags the second, so there is no
    // symbol to go through. Two conditions move the first bar by halves, to 2167.5 and 4335, while
    // the symbols' bar is full both times.
    marketWatch().filterList[2].Applied = -1;
    Recorder again;
    again.tray = recorder.tray;
    modMarketWatch::Filter_WatchList("FOUR", again);
    EXPECT_THAT(again.widths, ElementsAre(W{4335 / 2.0, 4335}, W{4335, 4335}));
}

TEST_F(Screening, opening_a_watch_list_asks_whether_to_filter_it)
{
    setConditions({{"Price ()", ">", "11"}});
    screen("LIST");
    modMarketWatch::Filter_DisplayCurrent();
    takeMessages();
    const auto shownSymbols = [] { return columnTexts(VIEW_frmMarket::instance().lstMarket(), 1); };
    ASSERT_EQ(shownSymbols(), QStringList{"BBB"});

    {   // Cancel changes nothing.
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Cancel);
        // VIEW_WatchList changes its argument, so it is given a variable. The colon becomes %C,
        // the form used in the file name, even when the question is cancelled.
        QString name = "Other: list";
        modMarketWatch::VIEW_WatchList(name);
        EXPECT_EQ(name, "Other%C list");
        EXPECT_EQ(script.shown().at(0).text, "Would you like to apply a filter to this selection?");
        EXPECT_EQ(script.shown().at(0).title, "Watch List Filter");
        EXPECT_EQ(script.shown().at(0).type, 3);
        EXPECT_EQ(marketWatch().currentWatchList, "LIST");
        EXPECT_EQ(modMarketWatch::filterRowTexts(), QStringList{"Price () > 11"});
        EXPECT_EQ(kept(), QStringList{"BBB"});
        EXPECT_EQ(shownSymbols(), QStringList{"BBB"});
    }
    {   // Yes empties the conditions and shows the designer, the counts still of the list shown.
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Yes);
        QString name = "LIST";
        modMarketWatch::VIEW_WatchList(name);
        // The conditions are gone, but the market list still holds the last screening: BBB kept,
        // AAA dropped at 10.5 and CCC for want of prices, hence 1 of 3 and 2 excluded.
        EXPECT_THAT(modMarketWatch::filterRowTexts(), IsEmpty());
        EXPECT_EQ(marketWatch().currentWatchList, "LIST");
        EXPECT_EQ(control<QLabel>(VIEW_frmMarket::instance(), "lblCurrentWatchListStatus").text(),
                  "Filter Result : 1 of 3 stocks displayed (2 excluded) ");
        EXPECT_TRUE(MARKET_frmFilterDesigner::instance().isLoaded());
        MARKET_frmFilterDesigner::instance().Unload();
    }
    {   // No shows every symbol of the list with an empty filter list.
        // This condition would drop AAA at 10.5, so both symbols appearing, in file order, shows
        // that No discards it. The label turns %C back into a colon, while lastFilteredWatchList
        // keeps the coded name.
        setConditions({{"Price ()", ">", "11"}});
        writeWatchList("Other%C list.vdl", {"BBB", "AAA"});
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::No);
        QString name = "Other: list";
        modMarketWatch::VIEW_WatchList(name);
        EXPECT_THAT(modMarketWatch::filterRowTexts(), IsEmpty());
        EXPECT_EQ(shownSymbols(), (QStringList{"BBB", "AAA"}));
        EXPECT_EQ(control<QLabel>(VIEW_frmMarket::instance(), "lblCurrentWatchList").text(), "Other: list");
        EXPECT_EQ(marketWatch().lastFilteredWatchList, "Other%C list");
    }
    {   // An empty watch list empties the grid; no progress window opens.
        writeWatchList("EMPTY.vdl", {});
        setConditions({{"Price ()", ">", "0"}});
        marketWatch().currentWatchList = "EMPTY";
        // A condition is waiting to be applied, so only the lack of symbols keeps the window shut,
        // and this override fails the test if show() is reached. The run must still empty the grid
        // and record the list as filtered.
        struct Never : modMarketWatch::ProgressWindow {
            void show() override { ADD_FAILURE() << "a progress window was shown"; }
        } never;
        modMarketWatch::Filter_WatchList("EMPTY", never);
        EXPECT_EQ(VIEW_frmMarket::instance().lstMarket().Rows(), 0);
        EXPECT_EQ(marketWatch().lastFilteredWatchList, "EMPTY");
        EXPECT_FALSE(CD_frmProcessing::instance().isLoaded());
    }
}
} // namespace screening_run_test
