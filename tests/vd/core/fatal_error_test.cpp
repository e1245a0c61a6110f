#include "vd/core/fatal_error.h"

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
