// The wizard's alert section: adding a condition through the items' options
// dialogs into the first free slot, the refusals, and clearing one or all.
#include "tests/vd/security_info_forms/wizard_fixture.h"

#include "tests/support/modal_script.h"
#include "vd/market_data/modStockData.h"
#include "vd/security_info/alert_slots.h"
#include "vd/security_info/detail_panels.h"
#include "vd/security_info_forms/security_info_context.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wizard_alerts_test {
using namespace vd;
using ::testing::ElementsAre;

// Drives the alert section through its own controls: define() sets the three boxes, a click
// handler does the work, and the result is checked both as listed rows and as slots of the
// wizard's record. Answers for the options dialogs and message boxes have to be queued before the
// click that opens them.
class WizardAlerts : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        first = screeningNames().at(0);
        second = screeningNames().at(1);
    }
    // Chooses the first indicator and the operator and types or picks the second operand.
    void define(const QString& op, const QString& operand2, bool pick = false)
    {
        list("cmbIndicator").setCurrentIndex(0);
        // findText matches the whole text by default, so ">" does not pick ">=".
        list("cmbOperator").setCurrentIndex(list("cmbOperator").findText(op));
        QComboBox& two = list("cmbIndicatorTwo");
        // Index -1 drops any item picked by an earlier call. The text is set afterwards because
        // changing the index of an editable box also replaces its text.
        two.setCurrentIndex(pick ? two.findText(operand2) : -1);
        two.setEditText(operand2);
    }
    QStringList rows() { return columnTexts(*wizard().lstAlerts, 1); }
    // Gives one entry per slot, with "-" for a free one, so it shows the gaps that rows() leaves
    // out. Operands are trimmed, so a leading blank has to be checked on the slot itself.
    QStringList slotOperand2s()
    {
        QStringList texts;
        for (const AlertCondition& slot : wizardInfo().Alerts)
            texts << (alert_slots::isFree(slot) ? QStringLiteral("-") : slot.Operand2.trimmed());
        return texts;
    }
    // This is the wizard's working record, not the one stored on disk; readInfo() gives the
    // latter.
    static CompanyInfoRecord& wizardInfo() { return vd::securityInfo().Wizard.WizardInfo; }

    QString first, second;
};

TEST_F(WizardAlerts, conditions_fill_free_slots_in_order_after_their_options_are_asked)
{
    open("BHP", 4);
    optionAnswers() << "14";
    define(">=", "5");
    wizard().lblAdd_Click();
    EXPECT_THAT(rows(), ElementsAre(first + " (14) >= 5"));

    // A second item asks its options too; a blank before a typed number makes another condition.
    optionAnswers() << "14" << "3, 2";
    define(">", second, true);
    wizard().lblAdd_Click();
    optionAnswers() << "14";
    define(">=", " 5");
    wizard().lblAdd_Click();
    EXPECT_THAT(rows(), ElementsAre(first + " (14) >= 5", first + " (14) > " + second + " (3, 2)",
                                    first + " (14) >= 5"));
    EXPECT_EQ(wizardInfo().Alerts[2].Operand2.text().left(2), " 5");

    // A cancelled options dialog, first or second, adds nothing and says nothing.
    ModalScript script;
    optionAnswers() << "CANCEL";
    define("=", "1");
    wizard().lblAdd_Click();
    optionAnswers() << "14" << "CANCEL";
    define("=", second, true);
    wizard().lblAdd_Click();
    EXPECT_EQ(rows().size(), 3);

    // The same condition twice is refused; with another operator it is not.
    optionAnswers() << "14";
    define(">=", "5");
    script.answerMessageBox(CD_frmMsgbox::Ok);
    wizard().lblAdd_Click();
    // The script was already in place during the two cancelled adds, so a count of one also proves
    // that they showed no box.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "Add Error");
    EXPECT_EQ(script.shown()[0].text, "You already have an alert exactly the same as the one you are trying to "
                                      "add, you cannot add a duplicate alert.");
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(WizardAlerts, the_eleventh_is_refused_after_the_options_and_a_cleared_slot_is_reused_in_place)
{
    open("BHP", 4);
    // No option answers are queued here, so the indicator is listed with empty brackets. The
    // operands 0 to 9 differ, so each add takes a new slot.
    for (int k = 0; k < 10; ++k) {
        define("=", QString::number(k));
        wizard().lblAdd_Click();
    }
    ModalScript script;
    define("=", "10");
    script.answerMessageBox(CD_frmMsgbox::Ok);
    // Forgets the dialogs of the first ten adds, so the count below belongs to the eleventh alone.
    optionsAsked().clear();
    wizard().lblAdd_Click();
    EXPECT_EQ(optionsAsked().size(), 1); // the options came first
    EXPECT_EQ(script.shown().at(0).title, "Alert Add Error");
    EXPECT_EQ(script.shown().at(0).text, "You currently have 10 alerts set. This is the maximum amount you can define "
                                         "for one symbol. Please remove an alert and try again.");

    // Clear the third row; the next condition takes slot 2 and is listed third.
    wizard().lstAlerts->setSelectedRow(3);
    script.answerMessageBox(CD_frmMsgbox::Yes);
    wizard().lblClearAlert_Click();
    // shown() keeps growing through the test: entry 0 is the refusal above, entry 1 this question.
    EXPECT_EQ(script.shown().at(1).text, "Are you sure you want to clear filter '" + first + " () = 2'?");
    EXPECT_EQ(slotOperand2s().at(2), "-");
    define("<", "99");
    wizard().lblAdd_Click();
    EXPECT_EQ(rows().at(2), first + " () < 99");
    EXPECT_EQ(slotOperand2s().at(2), "99");
}

TEST_F(WizardAlerts, clearing_a_row_clears_only_the_slot_with_its_operator)
{
    open("BHP", 4);
    // All three share indicator and operand, so the operator alone tells them apart.
    for (const char* op : {">", ">=", "="}) {
        define(QString::fromLatin1(op), "5");
        wizard().lblAdd_Click();
    }
    ModalScript script;
    // No row selected.
    script.answerMessageBox(CD_frmMsgbox::Ok);
    wizard().lblClearAlert_Click();
    EXPECT_EQ(script.shown().at(0).text, "You must select an alert in the list to remove it.");
    EXPECT_EQ(script.shown().at(0).title, "Clear Error");

    // No keeps it; Yes clears the ">=" slot alone.
    wizard().lstAlerts->setSelectedRow(2);
    // Answers are used in order: the first click gets No, the second Yes. The row is not selected
    // again in between, so it must stay selected after a No.
    script.answerMessageBox(CD_frmMsgbox::No).answerMessageBox(CD_frmMsgbox::Yes);
    wizard().lblClearAlert_Click();
    EXPECT_EQ(rows().size(), 3);
    wizard().lblClearAlert_Click();
    EXPECT_THAT(rows(), ElementsAre(first + " () > 5", first + " () = 5"));
    // The list closes up to two rows, but "=" stays in slot 2; the remaining conditions are not
    // moved down.
    EXPECT_THAT(slotOperand2s(), ElementsAre("5", "-", "5", "-", "-", "-", "-", "-", "-", "-"));

}

TEST_F(WizardAlerts, an_unrecognised_operator_clears_nothing_and_clear_all_empties_every_slot)
{
    CompanyInfoRecord record = modStockData::READ_Info("BHP");
    alert_slots::fill(record.Alerts[0], QStringLiteral("Odd ()"), 9, QStringLiteral("7"));
    alert_slots::fill(record.Alerts[1], QStringLiteral("Price ()"), 5, QStringLiteral("2.5"));
    // The record must be stored before open(), which loads the alerts the wizard works on.
    modStockData::Write_Info(record.Symbol.trimmed(), record);
    open("BHP", 4);
    // The two blanks in the first row are the separators on either side of the missing operator.
    // Code 5 lists as "<=".
    EXPECT_THAT(rows(), ElementsAre("Odd ()  7", "Price () <= 2.5"));

    ModalScript script;
    wizard().lstAlerts->setSelectedRow(1);
    // Yes answers the question whether to clear; Ok closes the error that follows it, which is why
    // the error is entry 1.
    script.answerMessageBox(CD_frmMsgbox::Yes).answerMessageBox(CD_frmMsgbox::Ok);
    wizard().lblClearAlert_Click();
    EXPECT_EQ(script.shown().at(1).text,
              "Error: Unrecognised Operator, please contact the Pemrick Solutions technical support.");
    EXPECT_EQ(script.shown().at(1).title, "Error");
    EXPECT_EQ(rows().size(), 2);
    EXPECT_FALSE(alert_slots::isFree(wizardInfo().Alerts[0]));

    // Delete on a selected row asks too.
    script.answerMessageBox(CD_frmMsgbox::Yes);
    wizard().lstAlerts->setSelectedRow(2);
    emit wizard().lstAlerts->KeyUp(46, 0);
    EXPECT_THAT(rows(), ElementsAre("Odd ()  7"));

    script.answerMessageBox(CD_frmMsgbox::Yes);
    // Clearing all does not depend on the operator, so it also empties slot 0, which could not be
    // cleared by its row.
    wizard().lblClearAllAlerts_Click();
    EXPECT_EQ(rows().size(), 0);
    for (const AlertCondition& slot : wizardInfo().Alerts)
        EXPECT_TRUE(alert_slots::isFree(slot));
    // Exit leaves the stored alerts as they were.
    wizard().lblExit_Click();
    // Slot 1 was cleared in the wizard, yet the stored record still has it, because Exit does not
    // write the working record back.
    EXPECT_FALSE(alert_slots::isFree(readInfo("BHP").Alerts[1]));
}

TEST_F(WizardAlerts, an_indicator_and_an_operator_and_a_second_operand_are_needed)
{
    open("BHP", 4);
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Ok);
    wizard().lblAdd_Click();
    // "abc" is not a number, and define() leaves no item selected in the second box, so neither
    // kind of operand is present.
    define("=", "abc");
    wizard().lblAdd_Click();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].text, "You must select both an Indicator and an Operator from the drop-down lists.");
    EXPECT_EQ(script.shown()[1].text, "You must enter a numeric value or select a second indicator to add a filter.");
    // These checks come before the options dialogs, whereas a full list or a duplicate is only
    // reported after them.
    EXPECT_TRUE(optionsAsked().isEmpty());
}

TEST_F(WizardAlerts, enter_in_the_second_operand_adds_the_condition)
{
    open("BHP", 4);
    define("<", "2");
    list("cmbIndicatorTwo").setFocus();
    // The key goes to the box's inner line edit, which is where a user typing the operand would
    // press it.
    QTest::keyClick(list("cmbIndicatorTwo").lineEdit(), Qt::Key_Return);
    EXPECT_THAT(rows(), ElementsAre(first + " () < 2"));
    EXPECT_NE(CD_frmStockInfoWizard::current(), nullptr); // Enter elsewhere does not close the wizard
}
} // namespace wizard_alerts_test
