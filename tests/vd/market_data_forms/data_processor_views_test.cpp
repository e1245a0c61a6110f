// What the data processor brings up to date once its window has closed.
#include "vd/market_data_forms/data_processor_views.h"

#include "tests/support/modal_script.h"
#include "vd/core/window_hooks.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace data_processor_views_test {
using namespace vd;

namespace {

// The desktop page lies above the data processor, which has it written again
// through the shell's hook; no test leaves its fake behind.
class PriceDataViewsRefresh : public ::testing::Test {
protected:
    // The hook installed by the test captures a vector local to one loop pass. Left in place, it
    // would refer to a destroyed object when a later test refreshed the desktop.
    void TearDown() override { windowHooks() = {}; }
};

} // namespace

// The question needs both an import and a chart view with items; if either is missing, the chart
// is left alone. The portfolio on display and the desktop do not depend on the import: "no import"
// still expects both to be refreshed.
TEST_F(PriceDataViewsRefresh, the_chart_view_is_reloaded_only_after_an_import_and_when_the_user_agrees)
{
    const struct {
        const char* name;
        bool importDone;
        bool chartShowsItems;
        std::optional<int> answer; // none: no question
        std::optional<QString> portfolio;
        // Compared as an ordered list, so the sequence counts too: chart first, then portfolio,
        // and the desktop last.
        std::vector<std::string> calls;
    } cases[] = {
        {"import, items, Yes", true, true, CD_frmMsgbox::Yes, std::nullopt, {"reload chart", "update desktop"}},
        {"import, items, No", true, true, CD_frmMsgbox::No, std::nullopt, {"update desktop"}},
        {"import, empty chart view", true, false, std::nullopt, std::nullopt, {"update desktop"}},
        {"no import", false, true, std::nullopt, QString("Growth"), {"display Growth", "update desktop"}},
        {"import and a portfolio on display", true, true, CD_frmMsgbox::Yes, QString("Growth"),
         {"reload chart", "display Growth", "update desktop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        PriceDataViews views;
        views.chartViewShowsAnyItem = [&] { return c.chartShowsItems; };
        views.reloadChartView = [&] { calls.push_back("reload chart"); };
        // An empty optional means that no portfolio is on display, and then no "display" entry may
        // appear.
        views.portfolioOnDisplay = [&] { return c.portfolio; };
        views.displayPortfolio = [&](const QString& name) { calls.push_back("display " + name.toStdString()); };
        windowHooks().refreshDesktop = [&] { calls.push_back("update desktop"); };
        ModalScript script;
        // The answer has to be queued before the refresh, because the message box is modal and is
        // answered while the call is still running.
        if (c.answer)
            script.answerMessageBox(*c.answer);

        refreshPriceDataViews(c.importDone, views);
        EXPECT_EQ(calls, c.calls);
        if (c.answer) {
            // Exactly one box may appear, and the check guards the indexing below.
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].text, "Would you like to reload the charting view to reflect the changes "
                                              "made to your price data.");
            EXPECT_EQ(script.shown()[0].title, "Update Charting View?");
            EXPECT_EQ(script.shown()[0].type, CD_frmMsgbox::YesNo);
        }
    }
}
} // namespace data_processor_views_test
