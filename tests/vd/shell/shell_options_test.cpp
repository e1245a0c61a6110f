// The options dialog of the running program.
#include "tests/vd/shell/shell_program.h"

#include "tests/support/printers.h"
#include "tests/support/program_style_in_use.h"

#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "vd/core/core_context.h"
#include "vd/core_modules/modModules.h"
#include "vd/core/modRegistry.h"
#include "vd/core/modSettings.h"
#include "vd/core_modules/modules_context.h"
#include "vd/core/record_codec.h"
#include "vd/shell/OPTIONS_frmOptions.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

using namespace vd;
using platform::ui::ModalBox;

namespace {

// Gives each test a program already started on its own copy of the staged installation, so a test
// can save settings and change files without touching another test's. The dialog is reached
// through static functions and not held here: Invoke opens it, and existing() is null once it is
// gone.
class ShellOptions : public ShellProgram {
protected:
    void SetUp() override
    {
        // The order matters: the base makes the temporary folder and the main window, the copy
        // fills that folder, and only then does the program start on it.
        ShellProgram::SetUp();
        copyStagedInstallation();
        startQuietly();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT leaves its dialog open. existing() creates nothing,
        // so a test that closed it passes straight through.
        if (auto* dialog = OPTIONS_frmOptions::existing())
            dialog->Unload();
        // The module table is shared by the whole process. A fake module put in by a test is
        // released here; its release does not touch the test's list of calls, which is out of
        // scope by now.
        vd::modules().reset();
        ShellProgram::TearDown();
    }
    // Saves with the exception list closed; returns its messages.
    QStringList saveRefused(OPTIONS_frmOptions& dialog)
    {
        // The script has to be in place before the click, because the exception list opens and
        // closes inside lblSave_Click.
        ModalScript script;
        script.closeExceptionList();
        dialog.lblSave_Click();
        const auto lists = script.shown(ModalBox::ExceptionList);
        // Without an exception list the result is an empty list, so a save that unexpectedly
        // succeeds fails the caller's comparison and not an index. Only the first list shown is
        // read.
        return lists.empty() ? QStringList() : lists[0].details.value("messages").toStringList();
    }
    // The name is appended without a separator, so WebContentPath has to end with one.
    QString settingsVdn() const { return core().WebContentPath + QStringLiteral("Settings.vdn"); }
};

} // namespace

TEST_F(ShellOptions, opens_on_the_general_tab_filled_from_the_settings)
{
    OPTIONS_frmOptions* dialog = OPTIONS_frmOptions::Invoke();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titlePicture(), "SETTINGS_TITLE_GENERAL");
    EXPECT_TRUE(dialog->picOptions(0).isVisible());
    EXPECT_FALSE(dialog->picOptions(3).isVisible());
    // Invoke returns while the dialog is still open, and the disabled toolbar is what keeps the
    // user from working in the main window meanwhile.
    EXPECT_FALSE(vd::TOOLBAR_frmTop::instance().isEnabled());
    dialog->lblTab_Click(3);
    EXPECT_EQ(dialog->titlePicture(), "SETTINGS_TITLE_CHARTING");
    EXPECT_EQ(dialog->txtDefaultChartingPeriod().text(), "300");
    EXPECT_EQ(dialog->cmbChartingColourScheme().count(), 2);
    EXPECT_EQ(dialog->cmbChartingColourScheme().itemText(0), "VD (Blue and Grey)");
    EXPECT_GT(dialog->cmbDesktopTemplate().count(), 0);
    // Qt gives -1 when a combo box has no choice. A template has to be chosen here, since a save
    // without one is refused.
    EXPECT_GE(dialog->cmbDesktopTemplate().currentIndex(), 0);
    // Leaving destroys the dialog, so the pointer must not be used after this click.
    dialog->lblExit_Click();
    EXPECT_EQ(OPTIONS_frmOptions::existing(), nullptr);
}

// Keys go to the control that has the focus, so the user must see which
// one that is: every control that Tab reaches on each tab can be seen and
// looks different while it has the focus, and a tab's switch leaves the
// focus on a control of the tab shown, not on one that hid with its tab.
TEST_F(ShellOptions, every_control_that_tab_reaches_shows_that_it_has_the_focus)
{
    // Held until the end of the test, so that both pictures of a control are drawn under the same
    // style.
    ProgramStyleInUse style;
    OPTIONS_frmOptions* dialog = OPTIONS_frmOptions::Invoke();
    dialog->activateWindow();
    // Its own activation, not the one it shares with the active main window.
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 30000));
    // The picture is cut out of the dialog and not taken from the control alone, so a focus mark
    // that the dialog paints within the control's rectangle counts too. Both corners are in the
    // dialog's coordinates.
    const auto look = [dialog](QWidget* control) {
        return dialog->grab(QRect(control->mapTo(dialog, QPoint(0, 0)), control->size())).toImage();
    };
    // A grid's focus goes to the view inside it, which has no name of its own.
    const auto nameOf = [](const QWidget* control) {
        const QString name = control->objectName();
        return (name.isEmpty() ? control->parentWidget()->objectName() : name).toStdString();
    };
    for (int tab = 0; tab < OPTIONS_frmOptions::kTabCount; ++tab) {
        dialog->lblTab_Click(tab);
        // The control that the tab's switch left focused is the start of the round. Without one
        // there would be nothing to send the Tab key to.
        QWidget* const first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr) << "tab " << tab;
        QWidget* control = first;
        int reached = 0;
        // Follows Tab from control to control until it comes back to the first. The limit of 20
        // ends the round when the focus settles in a loop that does not contain the first control.
        do {
            const std::string name = nameOf(control) + " on tab " + std::to_string(tab);
            EXPECT_TRUE(control->isVisible()) << name;
            EXPECT_TRUE(dialog->picOptions(tab).isAncestorOf(control)) << name;
            // Taken while the control still has the focus; the second picture, after clearFocus,
            // must differ from it.
            const QImage focused = look(control);
            control->clearFocus();
            EXPECT_NE(look(control), focused) << name << " looks the same without the focus";
            // The focus goes back before the key is sent, because Tab moves on from the focused
            // control and the comparison has just taken the focus away.
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control, Qt::Key_Tab);
            control = QApplication::focusWidget();
            ASSERT_NE(control, nullptr) << name;
        } while (control != first && ++reached < 20);
    }
}

TEST_F(ShellOptions, step_sizes_and_periods_are_checked_field_by_field)
{
    struct Case {
        const char* expand;
        const char* period;
        QStringList messages;
    };
    // The rows cover a period below the limit (29), a text that is no number, and a number too
    // large for 16 bits (40000 against 32767), which gets the general message. In the last row the
    // expand step 0 is valid, so only the period is reported.
    const Case cases[] = {
        {"-1", "29",
         {"[SETTINGS ERROR - CHARTING] Invalid number of days for chart control (expand).",
          "[SETTINGS ERROR - CHARTING] Invalid default charting period, must be = or > 30 days."}},
        {"abc", "abc",
         {"[SETTINGS ERROR - CHARTING] Invalid number of days for chart control (expand).",
          "[SETTINGS ERROR - CHARTING] Invalid default charting period."}},
        {"0", "40000", {"[SETTINGS ERROR - CHARTING] Invalid default charting period."}},
    };
    for (const Case& c : cases) {
        OPTIONS_frmOptions* dialog = OPTIONS_frmOptions::Invoke();
        dialog->txtZoomExpand().setText(QString::fromLatin1(c.expand));
        // The scroll step is valid in every row, to show that one refused field does not hold back
        // another.
        dialog->txtZoomScroll().setText(QStringLiteral("7"));
        dialog->txtDefaultChartingPeriod().setText(QString::fromLatin1(c.period));
        // The lists are compared whole, so the order of the messages counts: the expand step comes
        // before the period.
        EXPECT_EQ(saveRefused(*dialog), c.messages) << c.expand;
        EXPECT_EQ(OPTIONS_frmOptions::existing(), dialog) << "a failed save keeps the dialog";
        // The fields that passed are in force already.
        EXPECT_EQ(modSettings::record().UserSettings.Charting.ZOOM_ViewScroll, 7);
        // Leaving drops the refused texts, and the next row starts with a newly opened dialog.
        dialog->lblExit_Click();
    }
    // The 0 comes from the last row: its expand step was taken over although its save failed on
    // the period. The refused -1 and abc left nothing behind.
    EXPECT_EQ(modSettings::record().UserSettings.Charting.ZOOM_ViewExpand, 0);
}

TEST_F(ShellOptions, the_restart_notice_only_when_the_period_changed)
{
    // The order of the two periods matters. 300 is the one in use, so the first save changes
    // nothing; 250 then differs from it and brings the notice.
    for (const char* period : {"300", "250"}) {
        OPTIONS_frmOptions* dialog = OPTIONS_frmOptions::Invoke();
        dialog->txtDefaultChartingPeriod().setText(QString::fromLatin1(period));
        ModalScript script;
        if (QByteArray(period) == "250")
            script.answerMessageBox(CD_frmMsgbox::Ok);
        dialog->lblSave_Click();
        EXPECT_EQ(OPTIONS_frmOptions::existing(), nullptr);
        // Counts the boxes of this pass only, as the script is made anew each time: none for 300,
        // one for 250.
        EXPECT_EQ(script.shown().size(), QByteArray(period) == "250" ? 1u : 0u);
        if (!script.shown().empty()) {
            EXPECT_EQ(script.shown()[0].title, "Default Charting Period");
        }
    }
    // Read from the registry and not from the record in memory, which shows that the new period
    // was really stored.
    EXPECT_EQ(modRegistry::RegistryGetKeyValue(platform::registry::HKEY_LOCAL_MACHINE,
                                               modSettings::settingsKeyPath() + "\\UserSettings\\Charting",
                                               "DefaultChartingPeriod")
                  .toInt32(),
              250);
}

// A stored period the start refused (one box, 300 in use) must not end the
// program at the next save: the save compares with the period the chart
// view will read, through the same check, and stores the period in use.
TEST_F(ShellOptions, a_refused_stored_period_is_replaced_by_the_save_without_a_notice)
{
    const QString charting = modSettings::settingsKeyPath() + "\\UserSettings\\Charting";
    // One text is no number at all; the other is a valid number, ten thousand million, but far
    // outside 16 bits. Both must end in the same way.
    for (const char* stored : {"abc", "1e10"}) {
        SCOPED_TRACE(stored);
        modRegistry::RegistrySetKeyValue(platform::registry::HKEY_LOCAL_MACHINE, charting, "DefaultChartingPeriod",
                                         QString::fromLatin1(stored), 1);
        // Emptied before the settings are read again, so that a refusal told earlier cannot keep
        // this pass from showing its box.
        core().ShownRefusedValues.clear();
        {
            // The inner block ends this script before the save gets its own, so the box of the
            // refusal is not counted with the save.
            ModalScript script;
            script.answerMessageBox(CD_frmMsgbox::Ok);
            modSettings::Setup_Settings();
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].title, "Refused Setting");
        }
        ASSERT_EQ(modSettings::record().UserSettings.Charting.DefaultChartingPeriod, 300);
        OPTIONS_frmOptions* dialog = OPTIONS_frmOptions::Invoke();
        // No answer is prepared, because no box may come: the field shows the 300 in use and the
        // save compares it with 300, not with the refused text.
        ModalScript quiet;
        dialog->lblSave_Click();
        EXPECT_EQ(OPTIONS_frmOptions::existing(), nullptr);
        // The save writes the period even though it did not change, and this is what removes the
        // refused text from the registry.
        EXPECT_EQ(modRegistry::RegistryGetKeyValue(platform::registry::HKEY_LOCAL_MACHINE, charting,
                                                   "DefaultChartingPeriod")
                      .toText(),
                  "300");
    }
}

TEST_F(ShellOptions, a_failed_save_still_rewrites_the_web_content_choice)
{
    OPTIONS_frmOptions* dialog = OPTIONS_frmOptions::Invoke();
    // The expected sizes are worked out from this count, so the test does not depend on how many
    // providers the staged installation includes.
    const int included = dialog->lstWebInclude().Rows();
    ASSERT_GT(dialog->lstWebExclude().Rows(), 0);
    // Grid rows count from 1; row 0 means that nothing is selected, as the last step of this test
    // uses it.
    dialog->lstWebExclude().setSelectedRow(1);
    dialog->lblWebInclude_Click();
    EXPECT_EQ(dialog->lstWebInclude().Rows(), included + 1);
    // A period below 30 makes the save fail for a reason that has nothing to do with the web
    // content.
    dialog->txtDefaultChartingPeriod().setText(QStringLiteral("29"));
    saveRefused(*dialog);
    // Each included provider takes one record of 100 bytes. With 2 included at the start, the file
    // now holds 3 records, 300 bytes.
    EXPECT_EQ(QFileInfo(settingsVdn()).size(), 100 * (included + 1));
    // None included: the file is left empty.
    while (dialog->lstWebInclude().Rows() > 0) {
        // Always the first row: the rows below move up when it leaves, so the loop ends with an
        // empty grid.
        dialog->lstWebInclude().setSelectedRow(1);
        dialog->lblWebExclude_Click();
    }
    saveRefused(*dialog);
    EXPECT_EQ(QFileInfo(settingsVdn()).size(), 0);
    {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Ok);
        dialog->lstWebExclude().setSelectedRow(0);
        dialog->lblWebInclude_Click(); // nothing selected
        EXPECT_EQ(script.shown().at(0).text, "Please select a content provider to include.");
    }
}

// Opening the options is the user's action: a choice file that cannot be
// read (a folder at its name) is told at each opening, and left as it is.
TEST_F(ShellOptions, an_unreadable_web_content_choice_is_told_at_each_opening)
{
    // The file has to go first, since a folder cannot be made under a name that a file holds. A
    // folder in its place cannot be read as a file, whatever rights the test runs with.
    QFile::remove(settingsVdn());
    ASSERT_TRUE(QDir().mkpath(settingsVdn()));
    for (int opening = 1; opening <= 2; ++opening) {
        // A script for each opening, so the second pass proves that the message comes again and is
        // not told once per run.
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Ok);
        OPTIONS_frmOptions* dialog = OPTIONS_frmOptions::Invoke();
        ASSERT_EQ(script.shown().size(), 1u) << "opening " << opening;
        EXPECT_TRUE(script.shown().at(0).text.contains(settingsVdn())) << script.shown().at(0).text.toStdString();
        EXPECT_EQ(dialog->lstWebInclude().Rows(), 0);
        // Without this the dialog would still be open, and the second Invoke would not be a new
        // opening.
        dialog->Unload();
    }
    // The folder is still a folder, so neither opening replaced it with a fresh choice file.
    EXPECT_TRUE(QFileInfo(settingsVdn()).isDir());
}

TEST_F(ShellOptions, no_more_than_ten_watch_lists_are_included)
{
    // Makes List 00 to List 10, one more than may be included. The two-digit numbers keep the
    // order by name equal to the order by number.
    for (int i = 0; i < 11; ++i)
        writeFile(QStringLiteral("Data/Watch Lists/ASX/List %1.vdl").arg(i, 2, 10, QLatin1Char('0')), "x");
    OPTIONS_frmOptions* dialog = OPTIONS_frmOptions::Invoke();
    ASSERT_EQ(dialog->lstExclude().Rows(), 11);
    for (int i = 0; i < 10; ++i) {
        // Row 1 is each time the first list not yet moved, so List 00 to List 09 go over in order
        // and List 10 stays behind.
        dialog->lstExclude().setSelectedRow(1);
        dialog->lblInclude_Click();
    }
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    dialog->lstExclude().setSelectedRow(1);
    dialog->lblInclude_Click();
    EXPECT_EQ(script.shown().at(0).text,
              "You can have a maximum of 10 watch lists included in the smart symbol selection process.");
    // The refused list stays where it was: 10 included and 1 excluded still make the 11 files.
    EXPECT_EQ(dialog->lstInclude().Rows(), 10);
    EXPECT_EQ(dialog->lstExclude().Rows(), 1);
    script.verify();
    dialog->lblSave_Click();
    // The order of inclusion becomes the priority. Index 9 is the tenth and last place, taken by
    // the tenth list moved.
    EXPECT_EQ(modSettings::record().UserSettings.SymbolPriority.SymbolPriority[9], "List 09");
}

TEST_F(ShellOptions, without_templates_every_save_fails_and_grey_modules_only_beep)
{
    // Removed before the dialog opens, because its template box is filled at the opening.
    QDir(path("Data/HTML/TEMPLATE_Desktop")).removeRecursively();
    std::vector<QString> calls;
    // Drops the modules of the start, which leaves the fake one as the only row of the grid.
    vd::modules().reset();
    // adopt takes over the reference that makeFakeModule hands out, so the table's entry owns the
    // module. mConfigure is listed although it must not be called: a wrong call would then show up
    // in the list of calls.
    modModules::ModuleTable().push_back(
        {"Fixed", "Test.Fixed",
         platform::com::ComPtr<platform::com::IDispatch>::adopt(
             makeFakeModule({{"mConfigureCheck", "False"}, {"mConfigure", ""}}, &calls))});
    OPTIONS_frmOptions* dialog = OPTIONS_frmOptions::Invoke();
    EXPECT_EQ(dialog->cmbDesktopTemplate().count(), 0);
    EXPECT_EQ(saveRefused(*dialog), QStringList{"[SETTINGS ERROR - GENERAL] No desktop template selected."});

    ASSERT_EQ(dialog->lstModules().Rows(), 1);
    dialog->lstModules().setSelectedRow(1);
    // The counter is static and may already have moved, so the test looks at the difference.
    const int beeps = OPTIONS_frmOptions::beepCount();
    dialog->lblModuleSettings_Click();
    EXPECT_EQ(OPTIONS_frmOptions::beepCount(), beeps + 1);
    // The check was asked exactly once over the opening, the selection and the click, and its
    // False kept mConfigure from being called.
    EXPECT_EQ(calls, std::vector<QString>{"mConfigureCheck"});

    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    dialog->lblUninstall_Click();
    EXPECT_EQ(script.shown().at(0).text, "The uninstall option is not valid for this module.");
    EXPECT_EQ(script.shown().at(0).title, "Uninstall");
}

TEST_F(ShellOptions, reset_of_tips_moves_excluded_tips_back_only_on_yes)
{
    writeFile("Data/Help/TOTD/Excluded/Tip 99.html", "<p>tip</p>");
    OPTIONS_frmOptions* dialog = OPTIONS_frmOptions::Invoke();
    {
        ModalScript script;
        // With No the tip must stay in the Excluded folder, which is checked before the second
        // click.
        script.answerMessageBox(CD_frmMsgbox::No);
        dialog->lblResetTOTD_Click();
    }
    EXPECT_TRUE(QFile::exists(path("Data/Help/TOTD/Excluded/Tip 99.html")));
    {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Yes);
        dialog->lblResetTOTD_Click();
        EXPECT_EQ(script.shown().at(0).title, "Reset Confirmation");
    }
    // Both places are checked, because a copy left behind in Excluded would satisfy the first
    // check alone.
    EXPECT_TRUE(QFile::exists(path("Data/Help/TOTD/Tip 99.html")));
    EXPECT_FALSE(QFile::exists(path("Data/Help/TOTD/Excluded/Tip 99.html")));
    {
        ModalScript script; // an empty folder: nothing moves, nothing shows
        script.answerMessageBox(CD_frmMsgbox::Yes);
        dialog->lblResetTOTD_Click();
        EXPECT_EQ(script.shown().size(), 1u);
    }
}
