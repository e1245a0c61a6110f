#include "vd/core/fatal_error.h"
#include "vd/core/passing_over_errors.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {
struct Reported {
    QString module, procedure, description;
    int line = -1;
};
Reported lastReport;

void recordingReporter(const QString& module, const QString& procedure, int line, const QString& description)
{
    lastReport = {module, procedure, description, line};
}

class FatalErrorGuard : public ::testing::Test {
protected:
    void SetUp() override { lastReport = {}; vd::setFatalReporter(&recordingReporter); }
    void TearDown() override { vd::setFatalReporter(nullptr); }
};
} // namespace

TEST_F(FatalErrorGuard, reports_the_failing_line_under_the_guarding_procedure)
{
    const int failingLine = __LINE__ + 1;
    const int result = vd::guarded("modMain", "Startup", []() -> int { VD_FAIL("Path not found"); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(lastReport.module, QString("modMain"));
    EXPECT_EQ(lastReport.procedure, QString("Startup"));
    EXPECT_EQ(lastReport.line, failingLine);
    EXPECT_EQ(lastReport.description, QString("Path not found"));
}

TEST_F(FatalErrorGuard, other_exceptions_are_reported_with_their_text_and_a_normal_run_reports_nothing)
{
    vd::guarded("modSorting", "SwapStrings", [] { throw std::out_of_range("Subscript out of range"); });
    EXPECT_EQ(lastReport.procedure, QString("SwapStrings"));
    EXPECT_EQ(lastReport.description, QString("Subscript out of range"));

    lastReport = {};
    EXPECT_EQ(vd::guarded("m", "p", [] { return 7; }), 7);
    EXPECT_EQ(lastReport.line, -1);
}

TEST(FatalErrorDefault, without_an_installed_reporter_the_program_aborts)
{
    EXPECT_DEATH(vd::reportFatal("m", "p", 1, "boom"), "Fatal error in m.p, line 1: boom");
}

namespace {
vd::UnusablePlace fullDisk(const QString& notDone)
{
    return vd::UnusablePlace(vd::UnusablePlace::Kind::File, "/data/list.vdw", "No space left on device",
                             "The file /data/list.vdw cannot be written: No space left on device.", notDone);
}

class PlaceErrors : public FatalErrorGuard {
protected:
    ModalScript script;
};
} // namespace

// A place error is no fault of the program: the outermost handler tells it
// in one box and the program goes on; the handlers inside it pass it on, so
// that the rest of the action is not done and the box comes once.
TEST_F(PlaceErrors, the_outermost_handler_tells_it_once_and_the_rest_of_the_action_is_not_done)
{
    script.answerMessageBox(1);
    bool restDone = false;
    const int result = vd::guarded("modOuter", "Click", [&] {
        vd::guarded("modInner", "Save", [] { throw fullDisk("The watch list \"Mine\" was not saved."); });
        restDone = true;
        return 5;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(restDone);
    EXPECT_EQ(lastReport.line, -1) << "reported as a fault of the program";
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0).title, QString("Unusable File"));
    EXPECT_EQ(script.shown().at(0).text, QString("The file /data/list.vdw cannot be written: No space left on device. "
                                                 "The watch list \"Mine\" was not saved."));
}

// A step whose errors are passed over (a timer's tick, a step of the exit)
// still tells a place it cannot use, inside an action too, and the next
// step runs; any other error of the step is passed over without a word.
TEST_F(PlaceErrors, a_step_whose_errors_are_passed_over_still_tells_a_place_and_the_next_step_runs)
{
    script.answerMessageBox(1);
    int stepsRun = 0;
    vd::guarded("modTimer", "Tick", [&] {
        vd::passingOverErrors([] { throw fullDisk("The schedule was not saved."); });
        vd::passingOverErrors([] { throw std::runtime_error("a fault of the step"); });
        vd::passingOverErrors([&] { ++stepsRun; });
    });
    EXPECT_EQ(stepsRun, 1);
    EXPECT_EQ(lastReport.line, -1) << "reported as a fault of the program";
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0).text, QString("The file /data/list.vdw cannot be written: No space left on device. "
                                                 "The schedule was not saved."));
}

// A boundary (each event the toolkit hands over, each stage of the start)
// makes the next handler the outermost again: what a stage cannot do is
// told there and the next stage still runs.
TEST_F(PlaceErrors, within_a_boundary_each_step_is_told_and_the_next_step_runs)
{
    script.answerMessageBox(1).answerMessageBox(1);
    int stepsRun = 0;
    vd::guarded("modMain", "Startup", [&] {
        for (int stage = 0; stage < 3; ++stage)
            vd::runTellingPlaces([&] {
                vd::guarded("modStage", "Run", [&] {
                    ++stepsRun;
                    if (stage != 1)
                        throw fullDisk(QString("Stage %1 was not done.").arg(stage));
                });
            });
    });
    EXPECT_EQ(stepsRun, 3);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(script.shown().at(1).text.endsWith("Stage 2 was not done."));
    EXPECT_EQ(lastReport.line, -1);
}

// The exit saves everything it can and then tells in one box what it could not.
TEST_F(PlaceErrors, the_exit_collects_what_it_could_not_save_into_one_box)
{
    script.answerMessageBox(1);
    {
        vd::CollectedPlaces notSaved("Not everything was saved:");
        for (const char* what : {"The settings were not saved.", "The favourites were not saved."})
            vd::runTellingPlaces([&] { vd::guarded("m", "Save", [&] { throw fullDisk(what); }); });
        EXPECT_TRUE(script.shown().empty());
    }
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown().at(0).text.startsWith("Not everything was saved:"));
    EXPECT_TRUE(script.shown().at(0).text.contains("The settings were not saved."));
    EXPECT_TRUE(script.shown().at(0).text.contains("The favourites were not saved."));
}

// A user's action is one unit: what it changed in the stores it kept is put
// back when a write of it is refused, before the box; an action that ran
// through keeps its changes, and an inner action that stored is not put back
// by the outer one that fails later.
TEST_F(PlaceErrors, a_refused_action_puts_back_what_it_kept_and_one_that_ran_through_keeps_it)
{
    script.answerMessageBox(1).answerMessageBox(1);
    std::vector<int> holdings{1, 2};
    int redrawn = 0;
    const auto change = [&](int added) {
        vd::keepForAction(holdings, [&] { ++redrawn; });
        holdings.push_back(added);
    };

    vd::guarded("m", "Buy", [&] {
        change(3);
        change(4);
        vd::guarded("m", "Save", [] { throw fullDisk("The portfolios were not saved."); });
    });
    EXPECT_EQ(holdings, (std::vector<int>{1, 2}));
    EXPECT_EQ(redrawn, 1);

    vd::guarded("m", "Buy", [&] { change(5); });
    EXPECT_EQ(holdings, (std::vector<int>{1, 2, 5}));

    vd::guarded("m", "Menu", [&] {
        change(6);
        vd::runTellingPlaces([&] { change(7); }); // a dialog's action that stored
        throw fullDisk("The list was not saved.");
    });
    EXPECT_EQ(holdings, (std::vector<int>{1, 2, 5, 6, 7}));
    EXPECT_EQ(script.shown().size(), 2u);

    change(8); // outside every action: nothing to put back
    EXPECT_EQ(holdings.back(), 8);
}

// A store written part-way through an action stands as written when a later
// step of the action is refused: putting back its older copy would leave
// memory behind the disk, and the next save would take back what was stored.
// A change after the write is kept afresh and put back to the written state.
TEST_F(PlaceErrors, a_store_written_within_the_action_is_not_put_back_behind_the_disk)
{
    script.answerMessageBox(1);
    std::vector<int> holdings{1};
    vd::guarded("m", "Delete", [&] {
        vd::keepForAction(holdings);
        holdings.push_back(2);
        vd::storedForAction(&holdings);
        vd::keepForAction(holdings);
        holdings.push_back(3);
        throw fullDisk("The settings were not saved.");
    });
    EXPECT_EQ(holdings, (std::vector<int>{1, 2}));
}
