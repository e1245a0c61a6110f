// The filter designer through the modal script and the options dialogs'
// seam: its messages, adding and removing conditions, the condition limit,
// applying, and the saved sets with the current set.
#include "vd/market_watch_forms/MARKET_frmFilterDesigner.h"

#include "platform/grid/grid.h"
#include "platform/ui/key_codes.h"
#include "tests/support/modal_script.h"
#include "tests/vd/screening/screening_market.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/filter_sets.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/market_watch_forms/VIEW_frmMarket.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <gmock/gmock.h>

namespace filter_designer_test {
using namespace vd;
using namespace vd::modMarketWatch;
using platform::grid::Grid;
using platform::ui::ModalBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test starts with the designer shown on a prepared market. The helpers work the form through
// its control names, and results are read back from its grids or from marketWatch(), which keeps
// the conditions after the form has closed.
class FilterDesigner : public ScreeningMarket {
protected:
    void SetUp() override
    {
        // The market is set up before the form is shown, because the form fills its lists from
        // stored state when it loads.
        ScreeningMarket::SetUp();
        form().Show();
    }
    void TearDown() override
    {
        // Apply and Escape close the form inside some tests, so it is unloaded here only if it is
        // still open, and before the base class takes the market down.
        if (form().isLoaded())
            form().Unload();
        ScreeningMarket::TearDown();
    }

    static MARKET_frmFilterDesigner& form() { return MARKET_frmFilterDesigner::instance(); }
    static QComboBox& combo(const char* name) { return control<QComboBox>(form(), QString::fromLatin1(name)); }
    static Grid& grid(const char* name) { return control<Grid>(form(), QString::fromLatin1(name)); }
    static void press(const char* label) { click(form(), QString::fromLatin1(label)); }
    static QStringList rows(const char* name) { return columnTexts(grid(name), 1); }

    // Chooses the indicator and the operator and types the second operand.
    static void choose(const char* indicator, const char* op, const char* second)
    {
        combo("cmbIndicator").setCurrentText(QString::fromLatin1(indicator));
        combo("cmbOperator").setCurrentText(QString::fromLatin1(op));
        // setEditText changes the typed text but not the current index. A test that means a listed
        // indicator as second operand sets the index as well after calling this.
        combo("cmbIndicatorTwo").setEditText(QString::fromLatin1(second));
    }
    static void keyUp(QWidget& widget, int key)
    {
        // sendEvent delivers the release before it returns, so the caller can check the outcome on
        // its next line, and the event may live on the stack.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&widget, &release);
    }
    // Stores a set by way of the current conditions, which it replaces: saveSet("Set A", 1) leaves
    // "Open () > 1" as the only current condition. It does not make the stored set the current
    // one.
    static void saveSet(const char* name, int conditions)
    {
        Filter_CLEAR();
        for (int i = 1; i <= conditions; ++i)
            Filter_ADD(QStringLiteral("Open ()"), QStringLiteral(">"), QString::number(i));
        FILTERSET_Save(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(FilterDesigner, lists_the_entries_that_give_a_screening_value_in_registry_order)
{
    // The comparison includes the order, which is not alphabetical: Momentum stands before MA.
    // Bol. Bands is absent because that entry gives no screening value.
    const QStringList expected{"Acc/Dist Line", "Avg. True Range", "Change", "Change%", "Debt to Equity",
                               "Dividend per Share", "Dividend Yield [%]", "EPS", "EPS Growth Rate",
                               "Franked Percent [%]", "High", "Low", "Momentum", "MA", "MACD", "MA [Exponential]",
                               "MA [Linear]", "Median Price", "NTA per Share", "On Balance Vol", "Open", "Price",
                               "Price Oscillator", "Rate of Change", "RSI", "Shares on Issue", "Stand. Dev.",
                               "Trend Deviation", "Typical Price", "Volume", "Weighted Close", "Williams %R"};
    // Both operand boxes must offer the same entries, since a condition may compare two
    // indicators.
    for (const char* name : {"cmbIndicator", "cmbIndicatorTwo"}) {
        QStringList items;
        for (int i = 0; i < combo(name).count(); ++i)
            items << combo(name).itemText(i);
        EXPECT_EQ(items, expected) << name;
    }
    QStringList operators;
    for (int i = 0; i < combo("cmbOperator").count(); ++i)
        operators << combo("cmbOperator").itemText(i);
    // The position in this list equals the operator code used by the alert conditions: 0 is =, 3
    // is >= and 5 is <=. Reordering the entries would change what a stored code means.
    EXPECT_EQ(operators, (QStringList{"=", "<>", ">", ">=", "<", "<="}));
    EXPECT_FALSE(tray().isEnabled()) << "the designer is the only enabled form";
}

TEST_F(FilterDesigner, shows_each_message_as_tabled)
{
    saveSet("Set A", 1);
    // With a current set, Save first asks whether to overwrite it, which the last case of the
    // table relies on.
    marketWatch().currentFilterSet = "Set A";
    // The form is closed while the condition is altered, so that showing it again builds the row
    // from the altered record.
    form().Unload();
    marketWatch().filterList[1].Operator = 9; // shows "Open ()  1": no operator splits it
    form().Show();
    // The cases run in order on one open form and share its selection. Those that need no selected
    // row therefore come before the one that selects it, and the load case sets the row back to 0
    // after the delete case chose row 1.
    const struct Case {
        std::function<void()> act;
        const char* text;
        const char* title;
        // The expected box type, 0 for a plain message and 4 for a Yes/No question. It also
        // decides which answer the script gives.
        int kind;
    } cases[] = {
        {[] { choose("Open", "", "1"); press("lblAdd"); },
         "You must select both an Indicator and an Operator from the drop-down lists.", "Add Error", 0},
        {[] { choose("Open", ">", "abc"); press("lblAdd"); },
         "You must enter a numeric value or select a second indicator to add a filter.", "Add Error", 0},
        {[] { press("lblClear"); }, "You must select a filter in the list to remove it.",
         "Clear Error", 0},
        {[] { grid("lstFilters").setSelectedRow(1); press("lblClear"); },
         "Are you sure you want to clear filter 'Open ()  1'?", "Clear Confirmation", 4},
        {[] { press("lblClearAll"); },
         "Are you sure you want to remove all filters from the list?", "Clear All", 4},
        {[] { press("lblRename"); }, "Please select the saved FilterSet that you wish to rename.",
         "FilterSet Rename Error", 0},
        {[] { press("lblDelete"); }, "Please select the saved FilterSet that you wish to delete.",
         "FilterSet Delete Error", 0},
        {[] { emit grid("lstSavedFilters").KeyUp(platform::ui::kKeyDelete, 0); },
         "Please select the saved FilterSet that you wish to delete.", "FilterSet Delete Error", 0},
        {[] { grid("lstSavedFilters").setSelectedRow(1); press("lblDelete"); },
         "Are you sure you want to delete 'Set A' ?", "Delete Confirmation", 4},
        {[] { grid("lstSavedFilters").setSelectedRow(0); press("lblLoadFilterSet"); },
         "Please select the FilterSet you wish to load.", "FilterSet Load Error", 0},
        {[] { press("lblSave"); }, "Do you wish to save the current filter set over 'Set A'?",
         "Overwrite Confirmation", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ModalScript script;
        // Questions are answered No so that no case alters the conditions or the saved sets that
        // later cases use.
        script.answerMessageBox(c.kind == 4 ? CD_frmMsgbox::No : CD_frmMsgbox::Ok);
        if (std::string(c.title) == "Overwrite Confirmation")
            script.cancelInputBox(); // No goes on to ask for a name
        c.act();
        // Only message boxes are counted, so the name box that follows a refused overwrite does
        // not disturb the count.
        ASSERT_EQ(script.shown(ModalBox::MessageBox).size(), 1u);
        EXPECT_EQ(script.shown(ModalBox::MessageBox)[0].text, c.text);
        EXPECT_EQ(script.shown(ModalBox::MessageBox)[0].title, c.title);
        EXPECT_EQ(script.shown(ModalBox::MessageBox)[0].type, c.kind);
    }
    EXPECT_EQ(rows("lstFilters"), QStringList{"Open ()  1"}) << "every answer was No";
    EXPECT_EQ(rows("lstSavedFilters"), QStringList{"Set A"});

    {   // Yes to the clear question over a row without an operator.
        ModalScript script;
        // The answers are used in the order the boxes open: Yes to the question, then Ok to the
        // error that follows. The error is thus at index 1 of the boxes shown, and the row stays.
        script.answerMessageBox(CD_frmMsgbox::Yes).answerMessageBox(CD_frmMsgbox::Ok);
        grid("lstFilters").setSelectedRow(1);
        press("lblClear");
        EXPECT_EQ(script.shown().at(1).text,
                  "Error: Unrecognised Operator, please contact the Pemrick Solutions technical support.");
        EXPECT_EQ(script.shown().at(1).title, "Error");
        EXPECT_EQ(rows("lstFilters"), QStringList{"Open ()  1"});
    }
}

TEST_F(FilterDesigner, holds_twenty_conditions_until_one_is_removed)
{
    for (int i = 1; i <= 20; ++i) {
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid for the whole call.
        choose("Open", ">", QByteArray::number(i).constData());
        if (i % 2)
            press("lblAdd");
        else // Enter in the second operand's box adds too
            keyUp(*combo("cmbIndicatorTwo").lineEdit(), Qt::Key_Return);
    }
    ASSERT_EQ(rows("lstFilters").size(), 20);
    {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Ok);
        // The refused condition stays in the boxes, and the last Add of this test uses it without
        // choosing again.
        choose("Open", ">", "21");
        press("lblAdd");
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, "The limit of filters has been reached (20).");
        EXPECT_EQ(script.shown()[0].title, "Filter limit reached");
        EXPECT_EQ(script.shown()[0].type, 0);
    }
    EXPECT_EQ(rows("lstFilters").size(), 20);
    {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Yes);
        // Row 2 holds "Open () > 2". Once it is removed the later rows move up, so index 1 of the
        // zero-based text list then reads "Open () > 3".
        grid("lstFilters").setSelectedRow(2);
        emit grid("lstFilters").KeyUp(platform::ui::kKeyDelete, 0);
    }
    EXPECT_EQ(rows("lstFilters").size(), 19);
    EXPECT_EQ(rows("lstFilters").value(1), "Open () > 3");
    // One place is free again, so the same Add that was refused at twenty now succeeds and appends
    // its condition at the end.
    press("lblAdd");
    EXPECT_EQ(rows("lstFilters").last(), "Open () > 21");
}

TEST_F(FilterDesigner, builds_operands_from_the_options_dialogs)
{
    // The scripted answers form one queue across all the Adds below, so their order must match the
    // order in which the dialogs open, the first operand's before the second's.
    ModalScript script;
    script.typeOptions({"21"}).exitOptions();           // first: MA (21 days) > 2.5; then a cancel
    script.typeOptions({"10"}).exitOptions();           // MA against MA, second cancelled
    script.typeOptions({"5"}).typeOptions({"30"});      // MA (5 days) >= MA (30 days)
    // The blank before 2.5 is deliberate: the row must read "> 2.5" with a single space.
    choose("MA", ">", " 2.5");
    press("lblAdd");
    press("lblAdd"); // the first operand's dialog cancelled: nothing added, nothing said
    choose("MA", "<", "MA");
    // Selecting the entry by index makes the second operand a list choice and not just typed text
    // that happens to read MA.
    combo("cmbIndicatorTwo").setCurrentIndex(combo("cmbIndicatorTwo").findText("MA"));
    press("lblAdd"); // the second operand's dialog cancelled
    choose("MA", ">=", "MA");
    combo("cmbIndicatorTwo").setCurrentIndex(combo("cmbIndicatorTwo").findText("MA"));
    press("lblAdd");
    choose("Open", "=", "Price");
    combo("cmbIndicatorTwo").setCurrentIndex(combo("cmbIndicatorTwo").findText("Price"));
    press("lblAdd"); // no options, no dialog
    EXPECT_THAT(script.shown(ModalBox::MessageBox), IsEmpty());
    // Two dialogs come from the Adds against 2.5 and four from the two MA against MA comparisons,
    // which makes six. Open and Price have no options and add none.
    EXPECT_EQ(script.shown(ModalBox::ChartItemOptions).size(), 6u);
    EXPECT_FALSE(tray().isEnabled()) << "the designer stays the only enabled form after the dialogs";
    EXPECT_EQ(rows("lstFilters"), (QStringList{"MA (21 days) > 2.5", "MA (5 days) >= MA (30 days)", "Open () = Price ()"}));
    EXPECT_EQ(marketWatch().filterList[1].Operand2.trimmed(), "2.5");
    EXPECT_EQ(grid("lstFilters").CellIcon(1, 1), 6);

    // Removing splits at the two-character operator first.
    script.answerMessageBox(CD_frmMsgbox::Yes);
    // Row 2 reads "MA (5 days) >= MA (30 days)". Split at ">" alone, its second operand would
    // start with "= MA", which matches no stored condition.
    grid("lstFilters").setSelectedRow(2);
    press("lblClear");
    EXPECT_EQ(rows("lstFilters"), (QStringList{"MA (21 days) > 2.5", "Open () = Price ()"}));
}

TEST_F(FilterDesigner, apply_screens_the_open_watch_list_or_only_closes)
{
    // The price is the last close, 11 for AAA and 21 for BBB, so "Price () > 15" keeps only BBB.
    storeCloses("AAA", {10, 11});
    storeCloses("BBB", {20, 21});
    writeWatchList("LIST.vdl", {"AAA", "BBB"});
    choose("Price", ">", "15");
    press("lblAdd");
    press("lblApply"); // no watch list open
    EXPECT_FALSE(form().isLoaded());
    EXPECT_THAT(marketWatch().marketList, IsEmpty());
    // Without an open watch list nothing is screened, so the condition is kept but not marked as
    // applied.
    EXPECT_EQ(marketWatch().filterList[1].Applied, 0);

    marketWatch().currentWatchList = "LIST";
    form().Show();
    EXPECT_EQ(rows("lstFilters"), QStringList{"Price () > 15"}) << "the conditions outlive the form";
    press("lblApply");
    EXPECT_FALSE(form().isLoaded());
    EXPECT_EQ(kept(), QStringList{"BBB"});
    EXPECT_EQ(columnTexts(VIEW_frmMarket::instance().lstMarket(), 1), QStringList{"BBB"});
    EXPECT_TRUE(tray().isEnabled());
}

// The steps build on each other: the name saved first is renamed, deleted and stored again, and
// the current set's name is followed through each change.
TEST_F(FilterDesigner, keeps_the_current_set_through_save_rename_and_delete)
{
    Grid& sets = grid("lstSavedFilters");
    choose("Open", ">", "1");
    press("lblAdd");
    {
        ModalScript script;
        script.typeName("Breakouts");
        press("lblSave");
        // The name box has type 6 when saving a new set and type 7 when renaming, where it also
        // carries the old name and a length limit.
        EXPECT_EQ(script.shown()[0].type, 6);
    }
    EXPECT_EQ(marketWatch().currentFilterSet, "Breakouts");
    EXPECT_EQ(rows("lstSavedFilters"), QStringList{"Breakouts"});
    {
        ModalScript script;
        script.typeName("Momentum plays");
        sets.setSelectedRow(1);
        press("lblRename");
        EXPECT_EQ(script.shown()[0].type, 7);
        EXPECT_EQ(script.shown()[0].details.value("oldText").toString(), "Breakouts");
        EXPECT_EQ(script.shown()[0].details.value("maxLength").toInt(), 30);
    }
    // Renaming the set that is current must carry the current name along, or the next Save would
    // refer to a name no longer stored.
    EXPECT_EQ(marketWatch().currentFilterSet, "Momentum plays");
    EXPECT_EQ(rows("lstSavedFilters"), QStringList{"Momentum plays"});
    {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Yes);
        sets.setSelectedRow(1);
        emit sets.KeyUp(platform::ui::kKeyDelete, 0);
    }
    // Deleting removes only the stored set. Its name stays current and its conditions stay in the
    // list, which is what lets the next Save restore it.
    EXPECT_EQ(marketWatch().currentFilterSet, "Momentum plays");
    EXPECT_THAT(rows("lstSavedFilters"), IsEmpty());
    {   // The next save offers the deleted set and stores it again.
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Yes);
        press("lblSave");
    }
    EXPECT_EQ(rows("lstSavedFilters"), QStringList{"Momentum plays"});

    // Loading by double-click replaces the conditions without asking.
    Filter_CLEAR();
    Filter_ADD("Price ()", "<", "2");
    FILTERSET_Save("Cheap");
    // "Cheap" was stored by direct calls and not through the form, so the list of saved sets must
    // be refreshed before its row can be used.
    modMarketWatch::FILTERSET_UpdateList(sets);
    // Sets are listed in the order they were stored, so "Cheap" is row 2, after "Momentum plays".
    emit sets.DblClick(2, 1);
    EXPECT_EQ(rows("lstFilters"), QStringList{"Price () < 2"});
    EXPECT_EQ(marketWatch().currentFilterSet, "Cheap");
    sets.setSelectedRow(1);
    press("lblLoadFilterSet");
    // The set stored again after its deletion still holds its original condition.
    EXPECT_EQ(rows("lstFilters"), QStringList{"Open () > 1"});
}

// The name box of a new set is checked against the stored sets' names,
// without regard to the blanks around them.
TEST_F(FilterDesigner, a_new_set_is_refused_a_stored_name_and_saved_under_another)
{
    saveSet("Breakouts", 1);
    ModalScript script;
    // The blanks around the first name do not make it new, so it is refused with a message and the
    // name box opens a second time, where "Fresh" is accepted.
    script.typeName(" Breakouts ").answerMessageBox(CD_frmMsgbox::Ok).typeName("Fresh");
    // No set is current here, so Save asks for a name at once, without the overwrite question.
    press("lblSave");
    ASSERT_EQ(script.shown(ModalBox::MessageBox).size(), 1u);
    EXPECT_EQ(script.shown(ModalBox::MessageBox)[0].text, "A filter-set of that name already exists");
    EXPECT_EQ(script.shown(ModalBox::InputBox).size(), 2u);
    EXPECT_EQ(marketWatch().currentFilterSet, "Fresh");
    EXPECT_EQ(filterSetNames(), (QStringList{"Breakouts", "Fresh"}));
}

TEST_F(FilterDesigner, escape_closes_it)
{
    keyUp(form(), Qt::Key_Escape);
    EXPECT_FALSE(form().isLoaded());
    // Closing the designer gives the input back to the tray, which is disabled while the designer
    // is open.
    EXPECT_TRUE(tray().isEnabled());
}
} // namespace filter_designer_test
