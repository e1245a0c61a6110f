/*
 * Checks how loading a market turns a code into the current market. LoadMarket takes the code by
 * reference, puts the default in for an empty one, records it in the settings, sets the folder
 * paths in the shared core state and reads the market's own watch list names. When the code
 * matches a listed market, its name is stored and passed to a window hook. The fixture resets the
 * shared state, lists two markets and collects the names the hook receives.
 */
#include "vd/core/core_context.h"
#include "vd/core/modMain.h"
#include "vd/core/modRegistry.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"

#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"

namespace {
class CurrentMarket : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        // The core state and the settings record outlive a test, so both are cleared before and
        // after each one; otherwise a market loaded earlier would still be current.
        vd::core().reset();
        vd::modSettings::resetRecord();
        // The code is padded to 30 characters and the name has trailing spaces, as in fixed-width
        // records. The tests expect both without padding, so a lookup comparing the raw text would
        // miss ASX.
        vd::core().MarketList.append({"ASX" + QString(27, u' '), "Australian Securities Exchange   ", 62});
        vd::core().MarketList.append({"NZX", "New Zealand Exchange", 63});
        vd::windowHooks().showMarketName = [this](const QString& name) { shownNames << name; };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        vd::windowHooks() = {};
        vd::core().reset();
        vd::modSettings::resetRecord();
        TempInstallation::TearDown();
    }
    QStringList shownNames;
};
} // namespace

TEST_F(CurrentMarket, empty_code_makes_asx_current_and_sets_every_folder)
{
    QString code;
    vd::modMain::LoadMarket(code);
    EXPECT_EQ(code, QString("ASX"));
    const auto& c = vd::core();
    EXPECT_EQ(vd::modSettings::record().UserSettings.General.Market, QString("ASX"));
    EXPECT_EQ(c.WebContentPath, path("Data/Web Content/ASX/"));
    EXPECT_EQ(c.SectorsFile, path("Data/Sectors/ASX/Sectors.vds"));
    EXPECT_EQ(c.WatchListPath, path("Data/Watch Lists/ASX/"));
    EXPECT_EQ(c.PriceDataPath, path("Data/Price Data/ASX/"));
    EXPECT_EQ(c.IncomingPath, path("Data/Incoming/ASX/"));
    EXPECT_EQ(c.ExcludedPath, path("Data/Incoming/ASX/Excluded/"));
    EXPECT_EQ(c.InfoPath, path("Data/Info/ASX/"));
    EXPECT_EQ(c.PortfolioPath, path("Data/Portfolio Data/ASX/"));
    EXPECT_EQ(c.FilterSetPath, path("Data/Filter Sets/ASX/"));
    EXPECT_EQ(c.ChartSetPath, path("Data/Chart Sets/ASX/"));
    EXPECT_EQ(c.MarketName, QString("Australian Securities Exchange"));
    EXPECT_EQ(shownNames, QStringList{"Australian Securities Exchange"});
}

TEST_F(CurrentMarket, priority_list_names_come_from_the_markets_own_key)
{
    // The name is stored before loading, since LoadMarket is what reads it. The digit in
    // WatchLists3 is the index in the list: entry 3 gets the name, and entry 0, with nothing
    // stored, stays empty.
    vd::modRegistry::RegistrySetKeyValue(platform::registry::HKEY_LOCAL_MACHINE,
                                         vd::modSettings::symbolPriorityKeyPath("NZX"), "WatchLists3",
                                         QString("Banks"), 1);
    QString code = "NZX";
    vd::modMain::LoadMarket(code);
    const auto& names = vd::modSettings::record().UserSettings.SymbolPriority.SymbolPriority;
    EXPECT_EQ(names[3], QString("Banks"));
    EXPECT_EQ(names[0], QString());
}

TEST_F(CurrentMarket, code_in_other_case_sets_its_folders_but_keeps_the_market_name)
{
    // A marker that shows whether the name was touched. The lookup heeds case, so "asx" matches no
    // listed market: the paths take the code as given, while the name stays and the hook is not
    // called.
    vd::core().MarketName = "Previous";
    QString code = "asx";
    vd::modMain::LoadMarket(code);
    EXPECT_EQ(vd::core().PriceDataPath, path("Data/Price Data/asx/"));
    EXPECT_EQ(vd::core().MarketName, QString("Previous"));
    EXPECT_TRUE(shownNames.isEmpty());
}

// An empty code (a missing Market setting) makes the default market current:
// ASX when the list holds it or there is no list, else the first listed
// market, whose folders exist; never a market without folders.
TEST_F(CurrentMarket, empty_code_over_a_list_without_asx_makes_its_first_market_current)
{
    struct Case {
        QStringList listed;
        const char* current;
    };
    // In the second case ASX is listed after LSE and still wins; the first entry counts only when
    // ASX is absent.
    const std::vector<Case> cases = {
        {{"NZX", "LSE"}, "NZX"},
        {{"LSE", "ASX"}, "ASX"},
        {{}, "ASX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // Keeps the list's entry 0, after which the markets start, and drops those added by SetUp
        // or by the case before.
        vd::core().MarketList.resize(1);
        for (const QString& listed : c.listed)
            vd::core().MarketList.append({listed.leftJustified(vd::kMarketCodeWidth), listed + " Exchange", 0});
        QString code;
        vd::modMain::LoadMarket(code);
        EXPECT_EQ(code, c.current);
        EXPECT_EQ(vd::core().PriceDataPath, path(QStringLiteral("Data/Price Data/%1/").arg(c.current)));
    }
}
