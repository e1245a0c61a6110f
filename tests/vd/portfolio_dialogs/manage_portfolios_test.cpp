// Portfolio management and adding a portfolio through the modal seam:
// deletes with the portfolio on display kept or lost, renames, the close's
// view switch and messages for both ways of opening, and the add dialog's
// checks. Every confirmed change is on disk at once.
#include "tests/vd/portfolio_dialogs/management_fixture.h"

#include "tests/support/builders/builders.h"

#include "platform/grid/grid.h"
#include "vd/core/record_codec.h"
#include "vd/core/unusable_place.h"
#include "vd/core/window_hooks.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddPortfolio.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmManagePortfolios.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>

namespace manage_portfolios_test {
using namespace vd;
using ::testing::ElementsAre;

namespace {

// Drives the management dialog and the add dialog it opens. PortfolioList has an entry at 0 that
// is not listed, so Growth is number 1 and a list of size 2 means one portfolio. Scripted answers
// are queued before the click that needs them, since the boxes come up during the click.
class ManagePortfolios : public ManagementDialogs {
protected:
    // The tests pass 0 for the ordinary way in and -1 for the view switch, which changes what
    // closing does and says.
    PORTFOLIO_frmManagePortfolios& open(std::int16_t first)
    {
        return PORTFOLIO_frmManagePortfolios::Invoke(first, managementServices());
    }
    // Opened with the portfolios' files refusing every save (a full disk).
    PORTFOLIO_frmManagePortfolios& openOnFullDisk()
    {
        // Only save is replaced in this copy. The other services still note their calls, while a
        // refused save leaves no "save" in calls.
        ManagementServices services = managementServices();
        services.save = [] {
            throw UnusablePlace(UnusablePlace::Kind::Folder, QStringLiteral("Portfolio Data"),
                                QStringLiteral("No space left on device"),
                                QStringLiteral("The folder Portfolio Data cannot be written: No space left on device."),
                                QStringLiteral("The portfolios were not saved."));
        };
        return PORTFOLIO_frmManagePortfolios::Invoke(0, services);
    }
    // Rows count from 1, and column 1 has the name.
    static QStringList listed(const PORTFOLIO_frmManagePortfolios& dialog)
    {
        QStringList names;
        for (int r = 1; r <= dialog.portfolioList().Rows(); ++r)
            names << dialog.portfolioList().CellText(r, 1);
        return names;
    }
    // Reads the stored files and not the list in memory, so a test can tell whether a change was
    // really saved. Stored names are padded, hence the trim.
    QStringList namesOnDisk() const
    {
        QStringList names;
        for (const PortfolioRecord& record : portfoliosOnDisk())
            names << record.Name.trimmed();
        return names;
    }
    // Gives each message box as "title: text", oldest first. The add dialog's refusals come in an
    // exception list and do not appear here; refusedAdd reads those.
    QStringList messages() const
    {
        QStringList seen;
        for (const auto& box : script.shown(platform::ui::ModalBox::MessageBox))
            seen << box.title + QStringLiteral(": ") + box.text;
        return seen;
    }
    // Selects the row and confirms. It queues one answer, so a deletion that shows a further box
    // needs its own script.
    void deleteRow(PORTFOLIO_frmManagePortfolios& dialog, int row)
    {
        dialog.portfolioList().setSelectedRow(row);
        script.answerMessageBox(CD_frmMsgbox::Yes);
        dialog.lblDelete_Click();
    }
    // The click does not hand back the dialog it opens, so it is looked for among the top-level
    // windows. isLoaded passes over one that was already closed.
    PORTFOLIO_frmAddPortfolio& add(PORTFOLIO_frmManagePortfolios& dialog)
    {
        dialog.lblAdd_Click();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* adding = qobject_cast<PORTFOLIO_frmAddPortfolio*>(widget); adding && adding->isLoaded())
                return *adding;
        // The fatal googletest assertions need a function returning void, so a missing dialog is
        // reported by throwing, which fails the test.
        throw std::runtime_error("no add dialog");
    }
    // Presses Add, which is to be refused, and returns the messages shown.
    QStringList refusedAdd(PORTFOLIO_frmAddPortfolio& adding)
    {
        script.closeExceptionList();
        adding.lblAdd_Click();
        const auto lists = script.shown(platform::ui::ModalBox::ExceptionList);
        // The last list shown belongs to this press. If none appeared the result is empty and the
        // caller's comparison fails.
        return lists.empty() ? QStringList{} : lists.back().details.value(QStringLiteral("messages")).toStringList();
    }
};

} // namespace

// Follows the deletion of the last portfolio through to the close: nothing is current, the list
// and the files are empty, and OK tells the user before the desktop is shown.
TEST_F(ManagePortfolios, deleting_the_only_portfolio_then_ok_gives_the_desktop_and_its_message)
{
    // Stores Growth first, so that the empty list read back later shows the deletion reaching the
    // disk.
    vd::modPortfolio::PORTFOLIO_Save();
    PORTFOLIO_frmManagePortfolios& dialog = open(0);
    EXPECT_THAT(listed(dialog), ElementsAre("Growth"));
    EXPECT_EQ(dialog.portfolioList().CellIcon(1, 1), 34);
    deleteRow(dialog, 1);
    EXPECT_EQ(script.shown().back().text, "Are you sure you want to delete 'Growth' ?");
    // 0 stands for no current portfolio, as portfolios are numbered from 1.
    EXPECT_EQ(portfolios().CurrentPortfolio, 0);
    EXPECT_EQ(dialog.portfolioList().Rows(), 0);
    EXPECT_TRUE(namesOnDisk().isEmpty());
    // Queued only now, because this box belongs to the close and not to the deletion.
    script.answerMessageBox(CD_frmMsgbox::Ok);
    dialog.lblOK_Click();
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(messages().last(), "No Portfolios: No portfolios exist, switching to desktop view.");
    // The deletion is saved before the rest of the data, and view 0, the desktop, is the last
    // switch.
    EXPECT_EQ(calls, (QStringList{"delete 1", "save", "save data", "view 2", "view 0"}));
    EXPECT_EQ(mainView, 0);
    // Read after the close with no portfolio left to display, the flag is 0; with one remaining it
    // is -1 after the deletion.
    EXPECT_EQ(dialog.currentPortfolioDeleted(), 0);
}

// Portfolios are known by position, so removing an earlier one moves the rest down. The current
// number has to follow or another portfolio would be on display.
TEST_F(ManagePortfolios, deleting_a_portfolio_listed_before_the_one_on_display_keeps_it_on_display)
{
    addPortfolio(builders::portfolio(QStringLiteral("Income"), 500));
    addPortfolio(builders::portfolio(QStringLiteral("Spec"), 100));
    // Income is number 2 of Growth, Income and Spec.
    portfolios().CurrentPortfolio = 2;
    PORTFOLIO_frmManagePortfolios& dialog = open(0);
    deleteRow(dialog, 1);
    // With Growth gone Income moves from 2 to 1, and the current number moves with it.
    EXPECT_EQ(portfolios().CurrentPortfolio, 1);
    EXPECT_EQ(portfolios().PortfolioList[1].Name.trimmed(), "Income");
    EXPECT_THAT(namesOnDisk(), ElementsAre("Income", "Spec"));
    // Escape closes as OK does: the portfolio view, nothing redisplayed.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isLoaded());
    // There is no "display" entry, since the same portfolio stays on view.
    EXPECT_EQ(calls, (QStringList{"delete 1", "save", "save data", "view 1"}));
}

// Declines the deletion once and then confirms it. Closing must display a portfolio again, because
// the one on view is gone.
TEST_F(ManagePortfolios, deleting_the_one_on_display_displays_the_first_again_on_close)
{
    addPortfolio(builders::portfolio(QStringLiteral("Income"), 500));
    portfolios().CurrentPortfolio = 2;
    PORTFOLIO_frmManagePortfolios& dialog = open(0);
    script.answerMessageBox(CD_frmMsgbox::No);
    dialog.portfolioList().setSelectedRow(2);
    dialog.lblDelete_Click(); // answered No
    deleteRow(dialog, 2);
    // -1 marks that the portfolio on display was deleted; the close then displays number 1.
    EXPECT_EQ(dialog.currentPortfolioDeleted(), -1);
    dialog.lblOK_Click();
    // "delete 2" appears once, so the answer No deleted nothing.
    EXPECT_EQ(calls, (QStringList{"delete 2", "save", "save data", "view 1", "display Growth"}));
}

// The portfolios' files refuse the deletion (a full disk): the portfolio is
// still stored, so it stays listed and current (the window displays it again
// once the refusal is told), and the refusal is told.
TEST_F(ManagePortfolios, a_deletion_the_portfolio_files_refuse_keeps_the_portfolio_listed_and_on_display)
{
    addPortfolio(builders::portfolio(QStringLiteral("Income"), 500));
    portfolios().CurrentPortfolio = 2;
    PORTFOLIO_frmManagePortfolios& dialog = openOnFullDisk();
    dialog.portfolioList().setSelectedRow(2);
    // Yes confirms the deletion and Ok dismisses the message about the refusal, in the order the
    // boxes appear.
    script.answerMessageBox(CD_frmMsgbox::Yes).answerMessageBox(CD_frmMsgbox::Ok);
    dialog.lblDelete_Click();
    EXPECT_THAT(messages().last().toStdString(), ::testing::HasSubstr("No space left on device"));
    EXPECT_THAT(listed(dialog), ElementsAre("Growth", "Income"));
    EXPECT_EQ(portfolios().CurrentPortfolio, 2);
    EXPECT_EQ(portfolios().PortfolioList[2].Name.trimmed(), "Income");
    // The flag stays 0, as the portfolio on display was not lost.
    EXPECT_EQ(dialog.currentPortfolioDeleted(), 0);
    // The delete service was called, but the refusal stopped the work before the general save of
    // data.
    EXPECT_EQ(calls, (QStringList{"delete 2"}));
}

// The deletion is stored before everything else is saved: a refusal of that
// later save (the settings' folder full) leaves the portfolio deleted in
// memory as on disk, so that the exit's save does not bring it back.
TEST_F(ManagePortfolios, a_refusal_after_the_deletion_is_stored_keeps_the_portfolio_deleted_in_memory)
{
    addPortfolio(builders::portfolio(QStringLiteral("Income"), 500));
    PORTFOLIO_frmManagePortfolios& dialog = open(0);
    // The portfolio save still works here; only the general save that follows it fails. This puts
    // the failure after the deletion is stored.
    windowHooks().saveAllData = [] {
        throw UnusablePlace(UnusablePlace::Kind::Folder, QStringLiteral("Settings"),
                            QStringLiteral("No space left on device"),
                            QStringLiteral("The folder Settings cannot be written: No space left on device."),
                            QStringLiteral("The settings were not saved."));
    };
    dialog.portfolioList().setSelectedRow(2);
    script.answerMessageBox(CD_frmMsgbox::Yes).answerMessageBox(CD_frmMsgbox::Ok);
    dialog.lblDelete_Click();
    EXPECT_THAT(messages().last().toStdString(), ::testing::HasSubstr("The settings were not saved."));
    // The files have lost Income although the later save failed, so memory must agree with them.
    EXPECT_THAT(namesOnDisk(), ElementsAre("Growth"));
    // Entry 0 and Growth make 2. A size of 3 would mean Income had been restored, and the next
    // save would write it back.
    ASSERT_EQ(portfolios().PortfolioList.size(), 2u) << "the stored deletion was put back in memory";
}

// The button explains that nothing is selected, while the key keeps quiet. Once a row is selected
// the key asks for confirmation as the button does.
TEST_F(ManagePortfolios, delete_without_a_selection_says_so_and_the_delete_key_does_nothing)
{
    PORTFOLIO_frmManagePortfolios& dialog = open(0);
    // 46 is the code of the Delete key. The single message expected below shows that this press
    // brought up none.
    dialog.lstPortfolios_KeyUp(46);
    script.answerMessageBox(CD_frmMsgbox::Ok);
    dialog.lblDelete_Click();
    EXPECT_THAT(messages(),
                ElementsAre("Delete Error: There is no portfolio selected. Please select a portfolio to delete"));
    dialog.portfolioList().setSelectedRow(1);
    script.answerMessageBox(CD_frmMsgbox::No);
    dialog.lstPortfolios_KeyUp(46);
    // The earlier error and the question just answered No.
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(portfolios().PortfolioList.size(), 2u);
}

// Tries a cancelled and then an accepted rename on the same row, and checks the list, the files
// and the name shown in the window.
TEST_F(ManagePortfolios, a_rename_reaches_the_window_and_the_disk_and_a_cancelled_one_keeps_the_name)
{
    PORTFOLIO_frmManagePortfolios& dialog = open(0);
    dialog.portfolioList().setSelectedRow(1);
    script.cancelInputBox();
    dialog.lblRename_Click();
    EXPECT_THAT(listed(dialog), ElementsAre("Growth"));
    EXPECT_EQ(growth().Name.trimmed(), "Growth");

    // A rename takes '#', ':' and '|||', which the add dialog refuses in a new name.
    script.typeName(QStringLiteral("Growth #1: |||"));
    dialog.lblRename_Click();
    EXPECT_THAT(listed(dialog), ElementsAre("Growth #1: |||"));
    EXPECT_THAT(namesOnDisk(), ElementsAre("Growth #1: |||"));
    // Shown once it is stored.
    EXPECT_EQ(calls.mid(calls.size() - 2), (QStringList{"save", "name Growth #1: |||"}));
}

// The portfolios' files refuse the rename (a full disk): the stored name
// stays, so the list, the portfolio and the name on display keep it (none
// shows the new name before it is stored), and the refusal is told.
TEST_F(ManagePortfolios, a_rename_the_portfolio_files_refuse_keeps_the_stored_name_listed_and_on_display)
{
    portfolios().CurrentPortfolio = 1;
    PORTFOLIO_frmManagePortfolios& dialog = openOnFullDisk();
    dialog.portfolioList().setSelectedRow(1);
    // The new name answers the input box, and Ok then dismisses the message about the refusal.
    script.typeName(QStringLiteral("Retirement")).answerMessageBox(CD_frmMsgbox::Ok);
    dialog.lblRename_Click();
    EXPECT_THAT(messages().last().toStdString(), ::testing::HasSubstr("No space left on device"));
    EXPECT_THAT(listed(dialog), ElementsAre("Growth"));
    EXPECT_EQ(growth().Name.trimmed(), "Growth");
    // The window is told a new name only after the save succeeds, so here it must not hear of it.
    EXPECT_FALSE(calls.contains("name Retirement"));
}

// With no portfolio to start from, the one added becomes current at number 1 and is on display by
// the time the dialog has closed.
TEST_F(ManagePortfolios, opened_from_the_view_switch_one_added_then_ok_displays_portfolio_one)
{
    // Keeps only the unlisted entry 0, which leaves no portfolios; the current number must then be
    // 0.
    portfolios().PortfolioList.resize(1);
    portfolios().CurrentPortfolio = 0;
    PORTFOLIO_frmManagePortfolios& dialog = open(-1);
    PORTFOLIO_frmAddPortfolio& adding = add(dialog);
    type(adding, "txtPortfolioName", QStringLiteral("Retirement"));
    type(adding, "txtInitialCashBalance", QStringLiteral("1000"));
    // The day is queued first, as the picker opens during the click on the date label.
    script.clickDay(QDate(2004, 6, 14));
    adding.lblDate_Click();
    adding.lblAdd_Click();
    EXPECT_THAT(listed(dialog), ElementsAre("Retirement"));
    dialog.lblOK_Click();
    EXPECT_EQ(portfolios().CurrentPortfolio, 1);
    // The portfolio is displayed before the switch to view 1, and no message box is needed because
    // a portfolio now exists.
    EXPECT_EQ(calls, (QStringList{"save", "layout", "display Retirement", "view 1"}));
    EXPECT_THAT(namesOnDisk(), ElementsAre("Retirement"));
}

// Enter closes as OK does. Without a portfolio the view switch cannot go ahead, so the user is
// sent back.
TEST_F(ManagePortfolios, opened_from_the_view_switch_and_closed_at_once_shows_the_previous_view)
{
    portfolios().PortfolioList.resize(1);
    portfolios().CurrentPortfolio = 0;
    PORTFOLIO_frmManagePortfolios& dialog = open(-1);
    script.answerMessageBox(CD_frmMsgbox::Ok);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(calls, QStringList{"view 2"});
    // Opened with 0, the same situation speaks of the desktop view; opened with -1, it names the
    // previous view.
    EXPECT_THAT(messages(), ElementsAre("No Portfolios: No portfolios exist, switching to previous view."));
    EXPECT_EQ(dialog.firstPortfolio(), -1);
}

namespace {
using AddPortfolio = ManagePortfolios;
} // namespace

// AddPortfolio is another name for the ManagePortfolios fixture, so these tests use its helpers
// under a suite name of their own. This one also checks that the management dialog is disabled
// while the add dialog is open and enabled again afterwards.
TEST_F(AddPortfolio, empty_boxes_give_the_three_messages_in_order)
{
    PORTFOLIO_frmManagePortfolios& dialog = open(0);
    PORTFOLIO_frmAddPortfolio& adding = add(dialog);
    EXPECT_FALSE(dialog.isEnabled());
    EXPECT_EQ(refusedAdd(adding), (QStringList{"[ADD PORTFOLIO ERROR] Invalid portfolio name.",
                                              "[ADD PORTFOLIO ERROR] Invalid initial cash balance.",
                                              "[ADD PORTFOLIO ERROR] Invalid date."}));
    // Enter does nothing; Escape quits without adding.
    QPointer<QWidget> open = &adding;
    QTest::keyClick(&adding, Qt::Key_Return);
    EXPECT_FALSE(closed(open));
    QTest::keyClick(&adding, Qt::Key_Escape);
    EXPECT_TRUE(closed(open));
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_EQ(portfolios().PortfolioList.size(), 2u);
}

// One dialog stays open for all rows, each retyping both boxes.
TEST_F(AddPortfolio, refuses_names_cash_and_duplicates_each_with_its_message)
{
    PORTFOLIO_frmManagePortfolios& dialog = open(0);
    PORTFOLIO_frmAddPortfolio& adding = add(dialog);
    // A valid date is set once, so each row has a single fault and must give exactly one message.
    script.clickDay(QDate(2004, 6, 11));
    adding.lblDate_Click();
    struct Case {
        const char* name;
        const char* cash;
        const char* message;
    };
    // The comparison with existing names ignores case and outer blanks: both "gROWTH" and "
    // Growth" clash with Growth.
    const std::vector<Case> cases = {
        {"   ", "10", "Invalid portfolio name."}, // mended: blanks are no name
        {"A#B", "10", "Invalid portfolio name - cannot contain '#', ':' or '|||'."},
        {"A:B", "10", "Invalid portfolio name - cannot contain '#', ':' or '|||'."},
        {"A|||B", "10", "Invalid portfolio name - cannot contain '#', ':' or '|||'."},
        {"gROWTH", "10", "Invalid portfolio name - a portfolio of that name already exists."},
        {" Growth", "10", "Invalid portfolio name - a portfolio of that name already exists."}, // mended
        {"New", "0", "Invalid initial cash balance."},
        {"New", "-5", "Invalid initial cash balance."},
        {"New", "1e20", "Invalid initial cash balance."}, // beyond the currency range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(adding, "txtPortfolioName", QString::fromLatin1(c.name));
        type(adding, "txtInitialCashBalance", QString::fromLatin1(c.cash));
        EXPECT_EQ(refusedAdd(adding), QStringList{QStringLiteral("[ADD PORTFOLIO ERROR] ") + c.message});
    }
    EXPECT_EQ(portfolios().PortfolioList.size(), 2u);
}

// Goes through a successful add with untidy input: the blanks, the currency sign and the thousands
// comma must not reach the record.
TEST_F(AddPortfolio, the_new_portfolio_is_the_last_row_on_disk_and_the_one_on_display_stays)
{
    PORTFOLIO_frmManagePortfolios& dialog = open(0);
    PORTFOLIO_frmAddPortfolio& adding = add(dialog);
    type(adding, "txtPortfolioName", QStringLiteral("  Retirement  "));
    type(adding, "txtInitialCashBalance", QStringLiteral("$1,000"));
    type(adding, "txtNotes", QStringLiteral("  long term  "));
    // The picker refuses a day after today, then takes today.
    script.clickDay(QDate(2004, 6, 15)).answerMessageBox(CD_frmMsgbox::Ok).clickDay(QDate(2004, 6, 14));
    adding.lblDate_Click();
    EXPECT_EQ(script.shown(platform::ui::ModalBox::MessageBox).at(0).title, "Date Selection Error");
    EXPECT_EQ(text(adding, "lblDate"), "14/6/04");
    adding.lblAdd_Click();
    EXPECT_THAT(listed(dialog), ElementsAre("Growth", "Retirement"));
    // The new portfolio goes to the end as number 2, so Growth keeps its number and stays current.
    EXPECT_EQ(portfolios().CurrentPortfolio, 1);
    const PortfolioEntry& added = portfolios().PortfolioList[2];
    // The name is trimmed first and then padded to the fixed width of 30.
    EXPECT_EQ(added.Name.text(), QStringLiteral("Retirement").leftJustified(30));
    EXPECT_DOUBLE_EQ(currencyToDouble(added.InitialCash), 1000);
    // A new portfolio has no transactions, so its balance starts equal to the initial cash.
    EXPECT_EQ(added.CashBalance, added.InitialCash);
    EXPECT_EQ(added.Notes.trimmed(), "long term");
    EXPECT_EQ(dateFromOle(added.InceptionDate), QDate(2004, 6, 14));
    EXPECT_THAT(namesOnDisk(), ElementsAre("Growth", "Retirement"));
    EXPECT_TRUE(dialog.isEnabled());
}

// The limit acts while the box is being typed in, not when Add is pressed.
TEST_F(AddPortfolio, a_31st_character_is_cut_back_with_a_notice)
{
    PORTFOLIO_frmManagePortfolios& dialog = open(0);
    PORTFOLIO_frmAddPortfolio& adding = add(dialog);
    const QString thirty(30, QLatin1Char('a'));
    type(adding, "txtPortfolioName", thirty);
    // Queued after the 30 characters are in, since those bring up no notice, and before the 31st,
    // which does.
    script.answerMessageBox(CD_frmMsgbox::Ok);
    type(adding, "txtPortfolioName", thirty + QLatin1Char('b'));
    EXPECT_EQ(text(adding, "txtPortfolioName"), thirty);
    // Exactly one notice from the two texts: 30 characters pass and 31 are cut to 30.
    EXPECT_THAT(messages(), ElementsAre("Error: A portfolio name can be at most 30 characters long."));
    // A longer text pasted at once stands; the add stores its first 30 characters.
    type(adding, "txtPortfolioName", thirty + QStringLiteral("bbb"));
    // The text jumps from 30 to 33 characters without being cut.
    EXPECT_EQ(text(adding, "txtPortfolioName").size(), 33);
}
} // namespace manage_portfolios_test
