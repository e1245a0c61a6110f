// The alert check where the program runs it: at the end of an import by the
// data processor and after a bar typed by hand, and what the market view's
// grid and built-in lists then show.
#include "vd/market_watch_forms/modAlerts_program.h"

#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "tests/vd/screening/screening_market.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data_forms/CD_frmDataProcessor.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch_forms/VIEW_frmMarket.h"
#include "vd/market_watch/market_rows.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/security_info/alert_slots.h"

#include <QSignalSpy>
#include <QTimer>

#include <gmock/gmock.h>

namespace alerts_end_to_end_test {
using namespace vd;
using platform::ui::ModalBox;
using ::testing::ElementsAre;

namespace {

class AlertsWhereTheProgramChecks : public ScreeningMarket {
protected:
    void SetUp() override
    {
        ScreeningMarket::SetUp();
        // The data processor and manual data entry lie below the program's
        // alert check and reach it through these hooks, which the shell
        // installs so.
        WindowHooks& hooks = windowHooks();
        hooks.checkAlerts = &modAlerts::ALERTS_Check;
        hooks.checkAllAlerts = &modAlerts::ALERTS_CheckAll;
    }
    void TearDown() override
    {
        if (CD_frmDataProcessor::instance().isLoaded())
            CD_frmDataProcessor::instance().Unload();
        ScreeningMarket::TearDown();
    }
    void storeCondition(const QString& symbol, const char* operand1, std::int16_t code, const char* operand2) const
    {
        CompanyInfoRecord record = modStockData::READ_Info(symbol);
        alert_slots::fill(record.Alerts[0], QString::fromLatin1(operand1), code, QString::fromLatin1(operand2));
        storeRecord(record);
    }
    static int active(const QString& symbol) { return modStockData::READ_Info(symbol).AlertActive; }

    // The market view's grid on the built-in list `name`: symbol and alerts icon of each row.
    static QStringList marketRows(const QString& name)
    {
        modMarketWatch::READ_WatchList(name);
        modMarketWatch::Filter_DisplayCurrent();
        const platform::grid::Grid& grid = VIEW_frmMarket::instance().lstMarket();
        QStringList rows;
        for (int r = 1; r <= grid.Rows(); ++r)
            rows << QStringLiteral("%1 %2").arg(grid.CellText(r, market_rows::kSymbol)).arg(
                grid.CellIcon(r, market_rows::kAlerts));
        return rows;
    }
};

} // namespace

TEST_F(AlertsWhereTheProgramChecks, an_import_sets_the_flags_and_the_exception_list_shows_what_was_not_checked)
{
    storeCloses("BHP", {1.0f});
    storeCondition("BHP", "Price ()", 2, "1.5"); // holds once the import brings 2.00
    storeCondition("XYZ", "Price ()", 2, "1");   // no prices at all
    modSettings::record().UserSettings.DataProcessor.PriceInCents = false;
    writeIncoming("a.txt", "BHP,20030107,2,2,2,2,100\n");
    ModalScript script;
    script.closeExceptionList();

    CD_frmDataProcessor& window = CD_frmDataProcessor::instance();
    window.Invoke(false);
    QSignalSpy ran(window.findChild<QTimer*>(QStringLiteral("tmrMain")), &QTimer::timeout);
    clickOn(window, QStringLiteral("lblStart"));
    if (ran.isEmpty()) {
        ASSERT_TRUE(ran.wait(10000));
    }

    EXPECT_EQ(active("BHP"), -1);
    EXPECT_EQ(active("XYZ"), 0);
    const auto lists = script.shown(ModalBox::ExceptionList);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_THAT(lists.front().details.value(QStringLiteral("messages")).toStringList(),
                ElementsAre("[ALERT UNCHECKED] Price () > 1 - PRICE ERROR: No data for XYZ"));

    // The grid's alert icons and the built-in lists follow the flags.
    EXPECT_THAT(marketRows(QStringLiteral("ACTIVE ALERTS")), ElementsAre("BHP 20"));
    EXPECT_THAT(marketRows(QStringLiteral("ALERTS")), ElementsAre("BHP 20"));
    EXPECT_EQ(takeMessages().size(), 1u) << "XYZ has no prices to show";
}

TEST_F(AlertsWhereTheProgramChecks, a_bar_typed_by_hand_checks_its_symbol)
{
    storeCloses("BHP", {1.0f});
    storeCondition("BHP", "Price ()", 4, "0.5");
    modAlerts::ALERTS_Check(QStringLiteral("BHP"));
    EXPECT_THAT(marketRows(QStringLiteral("ALERTS")), ElementsAre("BHP 19"));

    storeCloses("BHP", {1.0f, 0.25f});
    // Manual data entry calls the hook once the bar is on disk.
    callHook(windowHooks().checkAlerts, QStringLiteral("BHP"));
    EXPECT_EQ(active("BHP"), -1);
    EXPECT_THAT(marketRows(QStringLiteral("ACTIVE ALERTS")), ElementsAre("BHP 20"));
}
} // namespace alerts_end_to_end_test
