// The reports' two options dialogs as the user meets them: real windows,
// answered by keys and clicks once they are shown.
#include "tests/support/printers.h"
#include "tests/vd/reports/report_fixture.h"

#include "platform/ui/clickable_label.h"
#include "vd/reports/REPORT_frmPortfolioPerformance.h"
#include "vd/reports/REPORT_frmTransHistoryOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <functional>

using vd::reports::REPORT_frmPortfolioPerformance;
using vd::reports::REPORT_frmTransHistoryOptions;

namespace {

// Fixture for tests that must answer a dialog while Invoke is still blocking. The answer is queued
// with whenShown first and then Invoke is called; the other way round, nothing would be waiting to
// close the dialog.
class OptionsDialogs : public ReportFixture {
protected:
    // Runs `act` on the dialog of that name once the modal dialog is up.
    void whenShown(const QString& name, std::function<void(QWidget&)> act)
    {
        // A zero timer fires once events are processed again, which here is inside the modal
        // dialog's own loop. name and act are captured by value because whenShown has returned by
        // then. If no visible top-level widget has the name, act is not run and acted stays false.
        QTimer::singleShot(0, [name, act, this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == name && widget->isVisible()) {
                    acted = true;
                    act(*widget);
                    return;
                }
            }
        });
    }
    static void press(QWidget& dialog, Qt::Key key) { QTest::keyClick(&dialog, key); }
    static void click(QWidget& dialog, const char* area)
    {
        // The search matches on both type and object name, so area has to name a ClickableLabel.
        // The click lands in the middle of it.
        QTest::mouseClick(dialog.findChild<platform::ui::ClickableLabel*>(QLatin1String(area)), Qt::LeftButton);
    }
    // Takes the zero-based list index, one less than the number Invoke hands back: choose(dialog,
    // 1) ends as number 2.
    static void choose(QWidget& dialog, int entry)
    {
        dialog.findChild<QComboBox*>(QStringLiteral("cmbPortfolioName"))->setCurrentIndex(entry);
    }
    static QCheckBox* box(QWidget& dialog, const char* name) { return dialog.findChild<QCheckBox*>(QLatin1String(name)); }

    // Set just before the script runs, so a test can tell a dialog that was answered from one that
    // was never found.
    bool acted = false;
};

// These are the object names whenShown compares with, not window titles.
const QString kHistory = QStringLiteral("REPORT_frmTransHistoryOptions");
const QString kPerformance = QStringLiteral("REPORT_frmPortfolioPerformance");

TEST_F(OptionsDialogs, enter_confirms_the_defaults_at_once)
{
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        addEmptyPortfolio(QString::fromLatin1(name));
    // Each variable starts away from its expected result, so the checks pass only if Invoke writes
    // all four.
    bool current = false, prior = false, cash = false;
    std::int16_t number = 9;
    whenShown(kHistory, [](QWidget& dialog) { press(dialog, Qt::Key_Return); });
    EXPECT_TRUE(REPORT_frmTransHistoryOptions::Invoke(current, prior, cash, number));
    EXPECT_TRUE(acted);
    EXPECT_TRUE(current && prior && cash);
    EXPECT_EQ(number, 1);
}

TEST_F(OptionsDialogs, every_opening_starts_from_the_defaults_and_escape_leaves_the_choices)
{
    // The blanks around two of the names are there to show that the list displays them trimmed, as
    // the comparison with listed expects.
    for (const char* name : {"Alpha   ", "  Beta", "Gamma"})
        addEmptyPortfolio(QString::fromLatin1(name));
    // The first opening turns every default round: the boxes go from ticked to clear and the list
    // from index 0 to 1. Had the dialog kept its state, the second opening would show these
    // choices.
    bool current = true, prior = true, cash = true;
    std::int16_t number = 0;
    whenShown(kHistory, [](QWidget& dialog) {
        box(dialog, "chkIncludeCurrent")->setChecked(false);
        box(dialog, "chkIncludePrior")->setChecked(false);
        box(dialog, "chkIncludeCash")->setChecked(false);
        choose(dialog, 1);
        click(dialog, "lblOK");
    });
    ASSERT_TRUE(REPORT_frmTransHistoryOptions::Invoke(current, prior, cash, number));
    EXPECT_FALSE(current || prior || cash);
    EXPECT_EQ(number, 2);

    QStringList listed;
    bool allTicked = false;
    int selected = -1;
    // The state is copied out while the dialog is up and checked after Invoke returns. Capturing
    // the locals by reference works because they outlive that call.
    whenShown(kHistory, [&](QWidget& dialog) {
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cmbPortfolioName"));
        for (int i = 0; i < list->count(); ++i)
            listed << list->itemText(i);
        selected = list->currentIndex();
        allTicked = box(dialog, "chkIncludeCurrent")->isChecked() && box(dialog, "chkIncludePrior")->isChecked() &&
                    box(dialog, "chkIncludeCash")->isChecked();
        press(dialog, Qt::Key_Escape);
    });
    // The variables still hold the first opening's false and 2, while the dialog shows ticked
    // boxes and index 0. Finding them unchanged proves that Escape copies nothing out.
    EXPECT_FALSE(REPORT_frmTransHistoryOptions::Invoke(current, prior, cash, number));
    EXPECT_EQ(listed, QStringList({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(allTicked);
    EXPECT_FALSE(current || prior || cash);
    EXPECT_EQ(number, 2);
}

TEST_F(OptionsDialogs, performance_dialog_takes_the_position_chosen_not_the_name)
{
    // With three equal names a lookup by text would stop at the first and give 1. Index 2 has to
    // come back as 3.
    for (const char* name : {"Same", "Same", "Same"})
        addEmptyPortfolio(QString::fromLatin1(name));
    std::int16_t number = 0;
    QSize size;
    whenShown(kPerformance, [&size](QWidget& dialog) {
        size = dialog.size();
        choose(dialog, 2);
        click(dialog, "lblOK");
    });
    EXPECT_TRUE(REPORT_frmPortfolioPerformance::Invoke(number));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(size, QSize(256, 107));
}

TEST_F(OptionsDialogs, performance_dialog_places_its_controls)
{
    // Built but never shown, so no script is needed to close it; the geometry can be read straight
    // after construction.
    REPORT_frmPortfolioPerformance dialog;
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cmbPortfolioName"))->geometry(), QRect(8, 48, 241, 21));
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("lblExit"))->geometry(), QRect(8, 8, 17, 9));
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("lblOK"))->geometry(), QRect(224, 76, 25, 25));
}

TEST_F(OptionsDialogs, the_grey_area_cancels_and_keeps_the_number)
{
    addEmptyPortfolio(QStringLiteral("Alpha"));
    // With one portfolio 7 cannot be a position in the list, so finding it afterwards means that
    // nothing was written.
    std::int16_t number = 7;
    whenShown(kPerformance, [](QWidget& dialog) { click(dialog, "lblExit"); });
    EXPECT_FALSE(REPORT_frmPortfolioPerformance::Invoke(number));
    EXPECT_EQ(number, 7);
}

TEST_F(OptionsDialogs, a_portfolio_named_with_blanks_only_cannot_be_confirmed)
{
    addEmptyPortfolio(QStringLiteral("          "));
    addEmptyPortfolio(QStringLiteral("Beta"));
    for (const QString& dialogName : {kHistory, kPerformance}) {
        bool stillOpen = false;
        // Both ways of confirming are tried in one opening. Visibility is read after them and
        // before Escape, which is still needed to end the modal loop and let Invoke return.
        whenShown(dialogName, [&stillOpen](QWidget& dialog) {
            press(dialog, Qt::Key_Return);
            click(dialog, "lblOK");
            stillOpen = dialog.isVisible();
            press(dialog, Qt::Key_Escape);
        });
        // One variable serves all three flags, since this test checks only the number and the
        // result.
        bool flag = true;
        std::int16_t number = 5;
        const bool confirmed = dialogName == kHistory
                                   ? REPORT_frmTransHistoryOptions::Invoke(flag, flag, flag, number)
                                   : REPORT_frmPortfolioPerformance::Invoke(number);
        EXPECT_TRUE(stillOpen) << dialogName.toStdString();
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(number, 5);
    }
}

TEST_F(OptionsDialogs, the_left_button_on_the_surface_drags_the_dialog)
{
    addEmptyPortfolio(QStringLiteral("Alpha"));
    QPoint before, after;
    whenShown(kHistory, [&](QWidget& dialog) {
        // The window must be exposed before its position is read, or a late placement by the
        // window system could be counted as part of the drag.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        before = dialog.pos();
        // Between the check boxes and the list: the bare surface.
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(200, 40));
        // From (200, 40) to (210, 60) is 10 right and 20 down, the same offset the dialog is
        // expected to have moved.
        QTest::mouseMove(&dialog, QPoint(210, 60));
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(210, 60));
        after = dialog.pos();
        press(dialog, Qt::Key_Escape);
    });
    bool flag = true;
    std::int16_t number = 0;
    REPORT_frmTransHistoryOptions::Invoke(flag, flag, flag, number);
    EXPECT_EQ(after - before, QPoint(10, 20));
}

} // namespace
