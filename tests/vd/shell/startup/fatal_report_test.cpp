/*
 * Runs the fatal error report to its end without ending the test process. The fixture swaps the
 * report's three actions (open a link, hide the program, end it) for ones that record the call or
 * throw, so a test sees the end of the program as a ProgramEnded exception. Each test scripts the
 * answer to the box, calls ERROR_Global directly or through a guarded procedure, and then looks at
 * the links, the hides and the stored start view. The actions and the reporter belong to the whole
 * process, so TearDown puts them back.
 */
#include "vd/ui_common/fatal_report.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modRegistry.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/common_dialogs_context.h"

namespace {
// Thrown by the test's end action in place of ending the process.
struct ProgramEnded {};

const QString kGeneralKey = "SOFTWARE\\Pemrick\\Vendrel\\Settings\\General";

// Reads the registry anew at each call, so it shows what the report stored and not a value kept in
// memory.
QString storedStartupView()
{
    return vd::modRegistry::RegistryGetKeyValue(platform::registry::HKEY_LOCAL_MACHINE, kGeneralKey,
                                                "DefaultStartupView")
        .toText();
}

class FatalReporter : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        // Stored as 3 so that the reset to 0 can be seen; without a value of its own a test could
        // not tell a reset from a start view that was 0 before.
        vd::modRegistry::RegistrySetKeyValue(platform::registry::HKEY_LOCAL_MACHINE, kGeneralKey,
                                             "DefaultStartupView", QString("3"), 1);
        auto& actions = vd::commonDialogs().FatalReport;
        // Both recording actions hold a pointer to this fixture, so they must be replaced before
        // it is destroyed.
        actions.openLink = [this](const QString& link) { openedLinks << link; };
        actions.hideProgram = [this] { ++hides; };
        // The report expects this action not to return. Throwing leaves it in the same way,
        // without ending the process.
        actions.endProgram = [] { throw ProgramEnded{}; };
    }
    void TearDown() override
    {
        vd::commonDialogs().FatalReport = vd::modMain::defaultFatalReportActions();
        vd::setFatalReporter(nullptr);
        TempInstallation::TearDown();
    }

    QStringList openedLinks;
    int hides = 0;
};
} // namespace

TEST_F(FatalReporter, answering_no_opens_nothing_but_still_resets_the_start_view_hides_and_ends)
{
    ModalScript script;
    script.answerMessageBox(vd::CD_frmMsgbox::No);
    EXPECT_THROW(vd::modMain::ERROR_Global("modMain", "Startup", 104, "Path not found"), ProgramEnded);

    // Stops the test here if no box came, as the checks below read the first one.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QString("Fatal Program Error"));
    EXPECT_EQ(script.shown()[0].type, vd::CD_frmMsgbox::YesNo);
    EXPECT_TRUE(script.shown()[0].text.startsWith("An error has occurred. Help us improve this product"));
    EXPECT_TRUE(script.shown()[0].text.endsWith("(Sent via your default email client)\r\nVendrel will now exit."));
    EXPECT_TRUE(openedLinks.isEmpty());
    EXPECT_EQ(storedStartupView(), QString("0"));
    EXPECT_EQ(hides, 1);
}

TEST_F(FatalReporter, answering_yes_opens_the_report_link_with_the_details_unencoded)
{
    ModalScript script;
    script.answerMessageBox(vd::CD_frmMsgbox::Yes);
    EXPECT_THROW(vd::modMain::ERROR_Global("CD_frmInput", "lblOK_Click", 110, "A & B ? 100%"), ProgramEnded);
    ASSERT_EQ(openedLinks.size(), 1);
    EXPECT_TRUE(openedLinks[0].startsWith("mailto:support@pemrick.example?subject=bugreport ("));
    // The parts are divided by %0D, while the description goes in as it is: its own percent sign
    // stands right before the divider, which gives 100%%0D.
    EXPECT_TRUE(openedLinks[0].contains("%0DCD_frmInput%0DlblOK_Click%0D110%0DA & B ? 100%%0D"));
    EXPECT_EQ(storedStartupView(), QString("0"));
}

TEST_F(FatalReporter, guarded_procedures_report_through_it_once_installed)
{
    // From here on the errors of guarded procedures go to the real report. TearDown takes the
    // reporter out again.
    vd::modMain::installFatalReporter();
    ModalScript script;
    script.answerMessageBox(vd::CD_frmMsgbox::No);
    // The failure does not reach the test as itself: guarded hands it to the reporter, whose end
    // action then throws ProgramEnded.
    EXPECT_THROW(vd::guarded("modSectors", "STARTUP_Sectors", [] { VD_FAIL("Path not found"); }), ProgramEnded);
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST_F(FatalReporter, an_error_inside_the_reporter_reports_once_more_and_then_ends_instead_of_looping)
{
    auto& actions = vd::commonDialogs().FatalReport;
    // Replaces the fixture's action with one that fails. It counts first, so an attempt is counted
    // even though it does not finish.
    actions.hideProgram = [this] {
        ++hides;
        VD_FAIL("The hide failed");
    };
    ModalScript script;
    // One answer for the original error and one for the failed hide; a third report would find no
    // answer left.
    script.answerMessageBox(vd::CD_frmMsgbox::No).answerMessageBox(vd::CD_frmMsgbox::No);
    EXPECT_THROW(vd::modMain::ERROR_Global("modMain", "Save_Data", 102, "Disk full"), ProgramEnded);
    // The first report and the report of its own failure each asked once;
    // the failure inside the second report ended the program at once.
    EXPECT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(hides, 2);
}
