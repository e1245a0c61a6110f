// The alerts dialog on real information and price files: which rows are
// red by the re-evaluation rule, the grid's height, the messages shown
// before the rows, closing and editing, and a record on disk left as it was.
#include "vd/market_watch_forms/CD_frmAlerts.h"

#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "tests/support/modal_script.h"
#include "tests/vd/screening/screening_market.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch_forms/modAlerts_program.h"
#include "vd/security_info/alert_slots.h"

#include <QPointer>
#include <QTest>

#include <gmock/gmock.h>

namespace CD_frmAlerts_test {
using namespace vd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Stores a record of alert conditions for ABC, opens the alerts dialog over it and reads the grid
// back as Row values to compare. The fixture wraps the evaluation service with a counter and
// replaces the hook that opens the wizard with a recorder, so tests can tell whether conditions
// were evaluated and whether editing was asked for. The record has to be stored before the dialog
// opens, and a dialog is closed before the next one opens. Several tests also compare the record's
// bytes on disk before and after.
struct Row {
    QString text;
    int icon;
    bool red;
    // Compares text, icon and colour together, which the matchers on whole rows rely on.
    bool operator==(const Row&) const = default;
};
// Lets GoogleTest print a row in a failure message; it is found only because it stands in the same
// namespace as Row.
void PrintTo(const Row& r, std::ostream* os)
{
    *os << "{\"" << r.text.toStdString() << "\", " << r.icon << (r.red ? ", red}" : "}");
}

class AlertsDialog : public ScreeningMarket {
protected:
    void SetUp() override
    {
        ScreeningMarket::SetUp();
        // The average is (2 + 3) / 2. Three closes are also too few for the five-day average that
        // a later test uses.
        storeCloses("ABC", {1.0f, 2.0f, 3.0f}); // Price 3, MA (2 days) 2.5
        // The wizard lies above the dialog, which opens it through the shell's hook.
        windowHooks().openStockInformation = [this](const StockInformationRequest& request) {
            // A call is kept as "ABC at 4", with " refreshing" added when the request names a grid
            // or a form to refresh.
            wizardCalls << QStringLiteral("%1 at %2").arg(request.symbol).arg(request.section)
                               + (request.refreshedGrid || request.refreshedForm ? QStringLiteral(" refreshing")
                                                                                 : QString());
        };
    }
    void TearDown() override
    {
        // Closes a dialog that a test left open, before the market under it is taken down. The
        // pointer is empty when no dialog was opened or it has been destroyed.
        if (m_dialog)
            m_dialog->Unload();
        ScreeningMarket::TearDown();
    }

    // Stores ABC's record with these conditions ({operand 1, code, operand 2})
    // and flags; `triggered` are the slots whose stored Triggered flag is -1.
    void storeAbc(std::initializer_list<std::tuple<const char*, int, const char*>> conditions, int active,
                  int reserved = 0, std::initializer_list<int> triggered = {})
    {
        // Starts from the record on disk, so fields other than the alerts keep their values.
        CompanyInfoRecord record = modStockData::READ_Info(QStringLiteral("ABC"));
        // Empties every slot first, otherwise conditions of an earlier call in the same test would
        // remain behind a shorter list.
        for (AlertCondition& free : record.Alerts)
            alert_slots::clear(free);
        std::size_t slot = 0;
        // Conditions fill the slots from 0 without gaps, so the numbers in triggered are positions
        // in the given list. There must be no more conditions than slots.
        for (const auto& [first, code, second] : conditions)
            alert_slots::fill(record.Alerts[slot++], QString::fromLatin1(first), static_cast<std::int16_t>(code),
                              QString::fromLatin1(second));
        for (int k : triggered)
            record.Alerts[static_cast<std::size_t>(k)].Triggered = -1;
        // The record keeps its flags as numbers, with -1 for set and 0 for not set.
        record.AlertActive = static_cast<std::int16_t>(active);
        record.AlertReserved = static_cast<std::int16_t>(reserved);
        record.HasAlerts = -1;
        storeRecord(record);
    }

    // Opens the dialog for " ABC " with the program's evaluation, counted.
    CD_frmAlerts& open()
    {
        // Takes the program's own services and exchanges one of them; the wrapper still calls the
        // real evaluation, so the results are genuine and only the count is added.
        CD_frmAlerts::Services services = CD_frmAlerts::Services::program();
        services.checkSingle = [this](const QString& symbol, const QString& a, std::int16_t op, const QString& b) {
            ++evaluations;
            return modAlerts::ALERTS_CheckSingle(symbol, a, op, b);
        };
        // The blanks around the symbol check that it is trimmed: the wizard is later asked for
        // "ABC".
        m_dialog = CD_frmAlerts::Invoke(QStringLiteral(" ABC "), services);
        return *m_dialog;
    }

    std::vector<Row> rows() const
    {
        std::vector<Row> result;
        const platform::grid::Grid& grid = m_dialog->lstAlerts();
        // Grid rows count from 1 up to and including Rows().
        for (int r = 1; r <= grid.Rows(); ++r)
            result.push_back({grid.CellText(r, 1), grid.CellIcon(r, 1), grid.CellForeColor(r, 1) == QColor(255, 0, 0)});
        return result;
    }
    int gridRowsHigh() const
    {
        const platform::grid::Grid& grid = m_dialog->lstAlerts();
        // Whole rows only; the division drops any remainder.
        return grid.height() / grid.DefaultRowHeight();
    }

    int evaluations = 0;
    QStringList wizardCalls;
    // Becomes null when the dialog is destroyed, so TearDown does not reach a deleted one.
    QPointer<CD_frmAlerts> m_dialog;
};

} // namespace

TEST_F(AlertsDialog, alerts_active_zero_shows_every_condition_plain_without_evaluating)
{
    // Slot 0 is stored as triggered and the price of 3 is above 1, yet the row has to stay plain,
    // because the active flag is 0.
    storeAbc({{"Price ()", 2, "1"}, {"Price ()", 4, "1"}, {"MA (2 days)", 2, "2"}}, 0, 0, {0});
    const QByteArray stored = readFile("Data/Info/ASX/_ABC.vdi");

    CD_frmAlerts& dialog = open();

    EXPECT_EQ(evaluations, 0);
    EXPECT_THAT(rows(), ElementsAre(Row{"Price () > 1", 19, false}, Row{"Price () < 1", 19, false},
                                    Row{"MA (2 days) > 2", 19, false}));
    // Three conditions still get a grid four rows high.
    EXPECT_EQ(gridRowsHigh(), 4);
    // The base lies directly under the grid and the dialog ends with it, so both follow the grid's
    // height.
    EXPECT_EQ(dialog.picBase().y(), dialog.lstAlerts().y() + dialog.lstAlerts().height());
    EXPECT_EQ(dialog.height(), dialog.picBase().y() + dialog.picBase().height());
    EXPECT_TRUE(dialog.isVisible());
    // The tray is disabled while the dialog is open; closing enables it again.
    EXPECT_FALSE(tray().isEnabled());
    EXPECT_EQ(readFile("Data/Info/ASX/_ABC.vdi"), stored);
}

TEST_F(AlertsDialog, alerts_active_marks_each_condition_as_it_holds_now)
{
    // With a price of 3 and an average of 2.5, the first case holds twice (3 > 1 and 3 >= 2.5), so
    // both rows are red after two evaluations. In the second, 3 < 2 is false and overrides the
    // stored mark. In the third, the reserved flag stops evaluation: the stored mark keeps the
    // false 3 < 2 red, and the true 3 > 1 stays plain.
    const struct Case {
        const char* what;
        std::initializer_list<std::tuple<const char*, int, const char*>> conditions;
        int reserved;
        std::initializer_list<int> storedTriggered;
        int evaluations;
        std::vector<Row> rows;
    } cases[] = {
        {"both hold, although the check stopped at the first",
         {{"Price ()", 2, "1"}, {"Price ()", 3, "MA (2 days)"}}, 0, {}, 2,
         {{"Price () > 1", 20, true}, {"Price () >= MA (2 days)", 20, true}}},
        {"a condition that no longer holds", {{"Price ()", 4, "2"}}, 0, {0}, 1, {{"Price () < 2", 19, false}}},
        {"the second flag keeps the stored marks", {{"Price ()", 4, "2"}, {"Price ()", 2, "1"}}, -1, {0}, 0,
         {{"Price () < 2", 20, true}, {"Price () > 1", 19, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter belongs to the fixture and would otherwise add up over the cases.
        evaluations = 0;
        storeAbc(c.conditions, -1, c.reserved, c.storedTriggered);
        const QByteArray stored = readFile("Data/Info/ASX/_ABC.vdi");
        open();
        EXPECT_EQ(evaluations, c.evaluations);
        EXPECT_EQ(rows(), c.rows);
        // Closes before the file is compared, so a write made on closing would be noticed too.
        m_dialog->lblOK_Click();
        EXPECT_EQ(readFile("Data/Info/ASX/_ABC.vdi"), stored);
    }
}

TEST_F(AlertsDialog, six_conditions_make_the_grid_and_the_dialog_grow)
{
    storeAbc({{"Price ()", 2, "1"}, {"Price ()", 2, "2"}, {"Price ()", 2, "3"}, {"Price ()", 2, "4"}}, 0);
    // Height with four conditions, the measure for the growth below.
    const int fourHigh = open().height();
    m_dialog->lblOK_Click();

    storeAbc({{"Price ()", 2, "1"}, {"Price ()", 2, "2"}, {"Price ()", 2, "3"}, {"Price ()", 2, "4"},
              {"Price ()", 2, "5"}, {"Price ()", 2, "6"}},
             0);
    CD_frmAlerts& dialog = open();
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_EQ(gridRowsHigh(), 6);
    // Two more conditions add exactly two row heights; the rest of the dialog keeps its size.
    EXPECT_EQ(dialog.height() - fourHigh, 2 * dialog.lstAlerts().DefaultRowHeight());
}

TEST_F(AlertsDialog, shows_the_messages_of_the_evaluation_before_the_rows)
{
    storeAbc({{"Price ()", 2, "1"}, {"MA (5 days)", 2, "1"}}, -1);
    ModalScript script;
    // Has to be set before open, since the list of messages appears while the dialog is being
    // opened.
    script.closeExceptionList();

    open();

    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text,
              "[ALERT UNCHECKED] MA (5 days) > 1 - ABC- MOVING AVERAGE (5 days) - Not enough data for this duration.");
    // The condition that could not be checked stays plain, and the other one is still evaluated
    // and marked.
    EXPECT_THAT(rows(), ElementsAre(Row{"Price () > 1", 20, true}, Row{"MA (5 days) > 1", 19, false}));
}

TEST_F(AlertsDialog, escape_and_enter_close_and_edit_opens_the_wizard_at_the_alerts)
{
    storeAbc({{"Price ()", 2, "1"}}, 0);
    // Each key gets a newly opened dialog, as the first key press has closed the one before.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        CD_frmAlerts& dialog = open();
        QTest::keyClick(&dialog, key);
        EXPECT_FALSE(dialog.isLoaded());
        EXPECT_TRUE(tray().isEnabled());
    }
    // Closing by key must not ask for the wizard.
    EXPECT_THAT(wizardCalls, IsEmpty());

    CD_frmAlerts& dialog = open();
    EXPECT_EQ(dialog.findChild<platform::ui::ClickableLabel*>("lblEdit")->toolTip(), "edit alerts");
    QTest::mouseClick(dialog.findChild<platform::ui::ClickableLabel*>("lblEdit"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isLoaded());
    // Editing closes the dialog and asks for section 4 once; without " refreshing", the request
    // names no grid or form to refresh.
    EXPECT_THAT(wizardCalls, ElementsAre("ABC at 4"));
}
} // namespace CD_frmAlerts_test
