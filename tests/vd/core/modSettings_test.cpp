// The settings record: first start, reading, saving, and a damaged store.
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"

#include "vd/core/modRegistry.h"
#include "vd/core/window_hooks.h"
#include "vd/core/regional_settings.h"
#include "vd/core/settings_table.h"

#include "platform/registry/unsaved_changes_mark.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"
#include "tests/vd/core/settings_record_text.h"

#include <QDir>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <random>
#include <variant>

using namespace platform::registry;
using vd::modSettings::record;

namespace {

const QString Settings = QStringLiteral("SOFTWARE\\Pemrick\\Vendrel\\Settings");

QString section(const QString& name) { return Settings + u'\\' + name; }

void storeText(const QString& keyPath, const QString& name, const QString& text)
{
    vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, keyPath, name, text, 1);
}

// Every value of a key in order, as "name=text"; a value that is not REG_SZ shows its type.
QStringList storedTexts(const QString& keyPath)
{
    QStringList texts;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return texts;
    QString name;
    DWORD type = 0;
    QByteArray data;
    for (DWORD i = 0; RegEnumValue(key, i, &name, &type, &data) == ERROR_SUCCESS; ++i)
        texts += type == REG_SZ ? name + u'=' + textFromValueBytes(data) : name + QStringLiteral("(type %1)").arg(type);
    RegCloseKey(key);
    return texts;
}

class ModSettings : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        // A desktop template of the installation besides the default.
        writeFile(QStringLiteral("Data/HTML/TEMPLATE_Desktop/Classic.html"), "<html></html>");
        vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
        vd::modSettings::resetRecord();
        vd::core().reset();
    }
    void TearDown() override
    {
        vd::windowHooks().portfolioChoices = nullptr;
        vd::core().reset();
        vd::RegionalSettings::unpin();
        TempInstallation::TearDown();
    }

    // The record a first start gives, worked out in a store of its own.
    vd::modSettings::SettingsRecord firstStartRecord()
    {
        const QByteArray store = qgetenv("VENDREL_REGISTRY");
        qputenv("VENDREL_REGISTRY", path("first-start.reg").toUtf8());
        vd::modSettings::resetRecord();
        vd::modSettings::Setup_Settings();
        const vd::modSettings::SettingsRecord defaults = record();
        vd::modSettings::resetRecord();
        qputenv("VENDREL_REGISTRY", store);
        return defaults;
    }
};

} // namespace

TEST_F(ModSettings, first_start_stores_every_default_as_text)
{
    vd::modSettings::Setup_Settings();

    const std::vector<std::pair<QString, QStringList>> expected = {
        {"General",
         {"DefaultStartupView=0", "QuickRefDisplayed 0=False", "QuickRefDisplayed 1=False", "QuickRefDisplayed 2=False",
          "QuickRefDisplayed 3=False", "QuickRefDisplayed 4=False", "QuickRefDisplayed 5=False",
          "KEYBOARD_QuickAccessDefault=False"}},
        {"Charting", {"DefaultLayout=2"}},
        {"Portfolio",
         {"DefaultBkrFeeDollar=32.95", "DefaultBkrFeePercent=0.11", "DefaultFeeIsDollar=True", "DefaultLayout=8",
          "DefaultPortfolio=My Demo Portfolio", "DefaultTransactionView=1", "DefaultTransactionMode=1",
          "DefaultPortfolioChartView=1", "DefaultPortfolioChartMode=1", "DefaultPieChartView=1",
          "DefaultShowCashTransactions=1"}},
        {"Browser", {"BrowserURLsOut=1"}},
        {"UserSettings\\General", {"ShowTOTD=True", "DesktopTemplate=Default", "Market=ASX"}},
        {"UserSettings\\SymbolPriority", {"IncludeCurrentHoldings=True", "IncludePriorHoldings=True"}},
        {"UserSettings\\SymbolPriority\\ASX",
         {"WatchLists0=", "WatchLists1=", "WatchLists2=", "WatchLists3=", "WatchLists4=", "WatchLists5=",
          "WatchLists6=", "WatchLists7=", "WatchLists8=", "WatchLists9="}},
        {"UserSettings\\Charting",
         {"ZOOM_ViewExpand=5", "ZOOM_ViewContract=5", "ZOOM_ViewScroll=5", "DefaultChartingPeriod=300",
          "ColourScheme=0"}},
        {"UserSettings\\DataProcessor", {"UsePSymbols=False", "PriceInCents=True"}},
    };
    for (const auto& [name, values] : expected)
        EXPECT_EQ(storedTexts(section(name)), values) << name.toStdString();
    EXPECT_TRUE(vd::modRegistry::RegistryGetKeyValue(HKEY_LOCAL_MACHINE, section("General"), "BackUpDate").isEmpty());

    const auto& r = record();
    EXPECT_EQ(r.General.BackUpDate, "");
    EXPECT_EQ(r.UserSettings.Charting.DefaultChartingPeriod, 300);
    EXPECT_EQ(r.Portfolio.DefaultBkrFeeDollar, 32.95);
    EXPECT_TRUE(r.Portfolio.DefaultFeeIsDollar);
    EXPECT_EQ(r.UserSettings.General.Market, "ASX");
    EXPECT_EQ(vd::core().PriceDataPath, path("Data/Price Data/ASX/"));
}

TEST_F(ModSettings, first_start_writes_floating_point_defaults_in_the_users_format)
{
    vd::RegionalSettings::pin(QLocale(QLocale::German, QLocale::Germany));
    vd::modSettings::Setup_Settings();
    EXPECT_EQ(storedTexts(section("Portfolio")).mid(0, 2), (QStringList{"DefaultBkrFeeDollar=32,95",
                                                                         "DefaultBkrFeePercent=0,11"}));
    EXPECT_EQ(record().Portfolio.DefaultBkrFeePercent, 0.11);
}

TEST_F(ModSettings, a_missing_value_reads_as_zero_false_or_empty_not_as_its_default)
{
    vd::modSettings::Setup_Settings();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, section("UserSettings\\Charting"), 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    RegDeleteValue(key, "DefaultChartingPeriod");
    RegCloseKey(key);
    RegDeleteTree(HKEY_LOCAL_MACHINE, section("UserSettings\\General"));

    vd::modSettings::resetRecord();
    vd::modSettings::Setup_Settings();
    EXPECT_EQ(record().UserSettings.Charting.DefaultChartingPeriod, 0);
    EXPECT_FALSE(record().UserSettings.General.ShowTOTD);
    EXPECT_EQ(record().UserSettings.General.DesktopTemplate, "");
    EXPECT_EQ(record().UserSettings.General.Market, "ASX"); // an empty code makes "ASX" current
    EXPECT_EQ(record().UserSettings.Charting.ZOOM_ViewScroll, 5);
}

// A stored text that does not convert must not stop the program at every
// start: it gives the value's default, and the user is told once which value
// was refused and which default is used in its place.
TEST_F(ModSettings, stored_texts_are_converted_and_those_that_do_not_convert_give_their_default)
{
    vd::modSettings::Setup_Settings();
    struct Case {
        const char* section;
        const char* name;
        const char* stored;
        QString expected; // the field as the record printer shows it
        const char* used; // what the box says is used instead; none when the text converts
    };
    const std::vector<Case> cases = {
        {"UserSettings\\Charting", "ZOOM_ViewScroll", "abc", "5", "5"},
        {"UserSettings\\Charting", "ZOOM_ViewScroll", "40000", "5", "5"},
        {"UserSettings\\Charting", "ZOOM_ViewScroll", "", "5", "5"},
        {"UserSettings\\Charting", "ZOOM_ViewScroll", "2.5", "2", nullptr},
        {"UserSettings\\Charting", "ZOOM_ViewScroll", "3.5", "4", nullptr},
        {"UserSettings\\Charting", "ZOOM_ViewScroll", " 7 ", "7", nullptr},
        {"Portfolio", "DefaultTransactionView", "abc", "1", "1"},
        {"UserSettings\\General", "ShowTOTD", "Yes", "True", "True"},
        {"UserSettings\\General", "ShowTOTD", "maybe", "True", "True"},
        {"UserSettings\\General", "ShowTOTD", "", "True", "True"},
        {"UserSettings\\General", "ShowTOTD", "true", "True", nullptr},
        {"UserSettings\\General", "ShowTOTD", "-1", "True", nullptr},
        {"UserSettings\\General", "ShowTOTD", "0", "False", nullptr},
        {"UserSettings\\DataProcessor", "UsePSymbols", "maybe", "False", "False"},
        {"Portfolio", "DefaultBkrFeeDollar", "x", "32.950000000000003", "32.95"},
        {"Portfolio", "DefaultBkrFeePercent", "x", "0.11", "0.11"},
        {"Portfolio", "DefaultBkrFeeDollar", "19.95", "19.949999999999999", nullptr},
        {"UserSettings\\General", "DesktopTemplate", " Classic ", "\" Classic \"", nullptr},
    };
    for (const Case& c : cases) {
        storeText(section(c.section), c.name, c.stored);
        vd::modSettings::resetRecord();
        vd::core().ShownRefusedValues.clear();
        ModalScript script;
        if (c.used)
            script.answerMessageBox(1);
        ASSERT_NO_THROW(vd::modSettings::Setup_Settings());
        const QString line = settings_test::describe(record())
                                 .split(u'\n')
                                 .filter(QStringLiteral(".%1=").arg(c.name))
                                 .value(0);
        EXPECT_EQ(line.section(u'=', 1), c.expected) << c.name << " stored as \"" << c.stored << '"';
        if (c.used && script.shown().size() == 1) {
            EXPECT_EQ(script.shown()[0].text,
                      QStringLiteral("The value %1 in the settings key %2 holds \"%3\", which is not allowed; %4 is "
                                     "used instead.")
                          .arg(c.name, section(c.section), c.stored, c.used));
        }
        storeText(section(c.section), c.name, "1");
    }

    // A value of another type than text reads as the run time converts it.
    ModalScript script;
    script.answerMessageBox(1);
    vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, section("UserSettings\\General"), "DesktopTemplate",
                                     QByteArray("\x01"), 3);
    vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, section("UserSettings\\Charting"), "ColourScheme",
                                     std::int32_t(1), 4);
    vd::modSettings::Setup_Settings();
    EXPECT_EQ(record().UserSettings.General.DesktopTemplate, "Default");
    EXPECT_EQ(record().UserSettings.Charting.ColourScheme, 1);
}

// Every value with a range is read with the check its dialog applies: below
// or above it the default stands and the user is told once; at its bounds the
// value is taken.
TEST_F(ModSettings, a_stored_value_outside_its_range_gives_its_default_and_is_reported_once)
{
    vd::modSettings::Setup_Settings();
    struct Case {
        const char* section;
        const char* name;
        int stored;
        int expected;
    };
    const std::vector<Case> cases = {
        {"UserSettings\\Charting", "ZOOM_ViewScroll", -10, 5},
        {"UserSettings\\Charting", "ZOOM_ViewScroll", 0, 0},
        {"UserSettings\\Charting", "ZOOM_ViewScroll", 32767, 32767},
        {"UserSettings\\Charting", "ZOOM_ViewExpand", -1, 5},
        {"UserSettings\\Charting", "ZOOM_ViewExpand", 32767, 32767},
        {"UserSettings\\Charting", "ZOOM_ViewContract", -32768, 5},
        {"UserSettings\\Charting", "ZOOM_ViewContract", 0, 0},
        {"UserSettings\\Charting", "DefaultChartingPeriod", 29, 300},
        {"UserSettings\\Charting", "DefaultChartingPeriod", 30, 30},
        {"UserSettings\\Charting", "DefaultChartingPeriod", 32767, 32767},
        {"UserSettings\\Charting", "ColourScheme", 2, 0},
        {"UserSettings\\Charting", "ColourScheme", 1, 1},
        {"Charting", "DefaultLayout", 5, 2},
        {"Charting", "DefaultLayout", 4, 4},
        {"Charting", "DefaultLayout", -1, 2},
        {"Portfolio", "DefaultLayout", 9, 8},
        {"Portfolio", "DefaultLayout", 0, 0},
        {"General", "DefaultStartupView", 6, 0},
        {"General", "DefaultStartupView", 5, 5},
        {"Portfolio", "DefaultShowCashTransactions", 2, 1},
        {"Portfolio", "DefaultShowCashTransactions", 0, 0},
    };
    for (const Case& c : cases) {
        storeText(section(c.section), c.name, QString::number(c.stored));
        vd::modSettings::resetRecord();
        vd::core().ShownRefusedValues.clear();
        const bool refused = c.stored != c.expected;
        ModalScript script;
        if (refused)
            script.answerMessageBox(1);
        vd::modSettings::Setup_Settings();
        const QString line = settings_test::describe(record())
                                 .split(u'\n')
                                 .filter(QStringLiteral("%1.%2=").arg(QString(c.section).section(u'\\', -1), c.name))
                                 .value(0);
        EXPECT_EQ(line.section(u'=', 1), QString::number(c.expected)) << c.section << ' ' << c.name << ' ' << c.stored;
        if (refused && script.shown().size() == 1) {
            EXPECT_EQ(script.shown()[0].text,
                      QStringLiteral("The value %1 in the settings key %2 holds \"%3\", which is not allowed; %4 is used "
                                     "instead.")
                          .arg(c.name, section(c.section))
                          .arg(c.stored)
                          .arg(c.expected));
        }
        storeText(section(c.section), c.name, QString::number(c.expected));
    }

    // Once a run: a second start in the same run shows nothing more.
    storeText(section("UserSettings\\Charting"), "ZOOM_ViewScroll", "-10");
    {
        ModalScript script;
        script.answerMessageBox(1);
        vd::modSettings::Setup_Settings();
    }
    ModalScript quiet;
    vd::modSettings::Setup_Settings();
    EXPECT_EQ(record().UserSettings.Charting.ZOOM_ViewScroll, 5);
}

TEST_F(ModSettings, quick_reference_flags_are_named_with_a_blank_before_the_view)
{
    vd::modSettings::Setup_Settings();
    storeText(section("General"), "QuickRefDisplayed3", "True");
    vd::modSettings::Setup_Settings();
    EXPECT_FALSE(record().General.QuickRefDisplayed[3]);
    storeText(section("General"), "QuickRefDisplayed 3", "True");
    vd::modSettings::Setup_Settings();
    EXPECT_TRUE(record().General.QuickRefDisplayed[3]);
}

TEST_F(ModSettings, the_default_portfolio_is_read_trimmed_and_saved_from_the_one_on_display)
{
    vd::modSettings::Setup_Settings();
    storeText(section("Portfolio"), "DefaultPortfolio", "Growth" + QString(24, u' '));
    vd::modSettings::Setup_Settings();
    EXPECT_EQ(record().Portfolio.DefaultPortfolio, "Growth");

    // No portfolio on display: the setting stays as it was.
    vd::modSettings::Save_Settings();
    EXPECT_TRUE(storedTexts(section("Portfolio")).contains("DefaultPortfolio=Growth"));

    vd::windowHooks().portfolioOnDisplay = [] { return std::optional<QString>("Income" + QString(24, u' ')); };
    vd::modSettings::Save_Settings();
    vd::windowHooks().portfolioOnDisplay = nullptr;
    EXPECT_TRUE(storedTexts(section("Portfolio")).contains("DefaultPortfolio=Income" + QString(24, u' ')));
}

TEST_F(ModSettings, the_market_code_is_trimmed_for_loading_and_for_its_priority_key)
{
    vd::modSettings::Setup_Settings();
    storeText(section("UserSettings\\General"), "Market", "  NZX ");
    storeText(section("UserSettings\\SymbolPriority\\NZX"), "WatchLists2", "Banks");
    vd::modSettings::Setup_Settings();
    EXPECT_EQ(record().UserSettings.General.Market, "NZX");
    EXPECT_EQ(vd::core().InfoPath, path("Data/Info/NZX/"));
    EXPECT_EQ(record().UserSettings.SymbolPriority.SymbolPriority[2], "Banks");

    record().UserSettings.General.Market = " NZX  ";
    record().UserSettings.SymbolPriority.SymbolPriority[9] = "Miners";
    vd::modSettings::Save_Settings();
    EXPECT_TRUE(storedTexts(section("UserSettings\\SymbolPriority\\NZX")).contains("WatchLists9=Miners"));
    EXPECT_TRUE(storedTexts(section("UserSettings\\General")).contains("Market= NZX  "));
}

// Switching markets stores the old market's priority names under its key
// and nothing else: the other settings are stored at exit.
TEST_F(ModSettings, storing_the_priority_names_of_a_market_stores_nothing_else)
{
    vd::modSettings::Setup_Settings();
    const QStringList general = storedTexts(section("General"));
    record().UserSettings.SymbolPriority.SymbolPriority[3] = "Miners";
    record().General.DefaultStartupView = 4;
    vd::modSettings::writeSymbolPriority(QStringLiteral("NZX"));
    EXPECT_TRUE(storedTexts(section("UserSettings\\SymbolPriority\\NZX")).contains("WatchLists3=Miners"));
    EXPECT_EQ(storedTexts(section("General")), general);
}

TEST_F(ModSettings, saving_takes_the_state_of_the_views_and_writes_the_backup_date)
{
    vd::modSettings::Setup_Settings();
    vd::core().CurrentView = 3;
    vd::core().ViewLayoutStyle = {0, 6, 4, 0, 0, 5};
    // The portfolio window's choices, in its order: history view and mode, chart view and mode, pie view, cash box.
    vd::windowHooks().portfolioChoices = [] { return vd::PortfolioViewChoices{1, 3, 0, -1, 2, 0}; };
    record().General.BackUpDate = "14/03/2024";
    vd::modSettings::Save_Settings();

    // BackUpDate is first written by a save, so it follows the values of the first start.
    EXPECT_EQ(storedTexts(section("General")).last(), "BackUpDate=14/03/2024");
    EXPECT_TRUE(storedTexts(section("General")).contains("DefaultStartupView=3"));
    EXPECT_EQ(storedTexts(section("Charting")), QStringList{"DefaultLayout=4"});
    EXPECT_EQ(storedTexts(section("Browser")), QStringList{"BrowserURLsOut=0"});
    const QStringList portfolio = storedTexts(section("Portfolio"));
    // A list with nothing chosen (-1) and a position past its three choices
    // keep the first start's 1: the reader would refuse either.
    for (const char* value : {"DefaultLayout=6", "DefaultPieChartView=2", "DefaultPortfolioChartMode=1",
                              "DefaultPortfolioChartView=0", "DefaultTransactionMode=1", "DefaultTransactionView=1",
                              "DefaultShowCashTransactions=0"})
        EXPECT_TRUE(portfolio.contains(value)) << value;
}

TEST_F(ModSettings, without_the_portfolio_window_its_choices_keep_the_values_read)
{
    vd::modSettings::Setup_Settings();
    record().Portfolio.DefaultPieChartView = 2;
    record().Portfolio.DefaultShowCashTransactions = 0;
    vd::modSettings::Save_Settings();
    const QStringList portfolio = storedTexts(section("Portfolio"));
    EXPECT_TRUE(portfolio.contains("DefaultPieChartView=2"));
    EXPECT_TRUE(portfolio.contains("DefaultShowCashTransactions=0"));
    EXPECT_TRUE(portfolio.contains("DefaultTransactionView=1")) << "the first start's value";
}

TEST_F(ModSettings, saved_settings_load_unchanged_in_a_new_process)
{
    vd::modSettings::Setup_Settings();
    auto& r = record();
    r.General.BackUpDate = "01/02/2024";
    r.General.QuickRefDisplayed = {true, false, true, false, false, true};
    r.General.KEYBOARD_QuickAccessDefault = true;
    r.Portfolio.DefaultBkrFeeDollar = 19.95;
    r.Portfolio.DefaultBkrFeePercent = 0.125;
    r.Portfolio.DefaultFeeIsDollar = false;
    r.Portfolio.DefaultPortfolio = "Retirement";
    r.UserSettings.General.ShowTOTD = false;
    r.UserSettings.General.DesktopTemplate = "Classic";
    r.UserSettings.General.Market = "NZX";
    r.UserSettings.SymbolPriority.IncludePriorHoldings = false;
    r.UserSettings.SymbolPriority.SymbolPriority = {"Banks", "", "Miners", "", "", "", "", "", "", "Tech"};
    r.UserSettings.Charting = {7, 3, 11, 260, 1};
    r.UserSettings.DataProcessor = {true, false};
    vd::core().CurrentView = 2;
    vd::core().ViewLayoutStyle = {0, 5, 3, 0, 1, 0};
    vd::windowHooks().portfolioChoices = [] { return vd::PortfolioViewChoices{2, 0, 3, 2, 0, 1}; };
    vd::modSettings::Save_Settings();

    QProcess loader;
    loader.start(QStringLiteral(SETTINGS_HELPER), {"en_AU", root()});
    ASSERT_TRUE(loader.waitForFinished(60000));
    ASSERT_EQ(loader.exitCode(), 0) << loader.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(loader.readAllStandardOutput()).toStdString(),
              settings_test::describe(record()).toStdString());
}

TEST_F(ModSettings, a_damaged_registry_file_is_set_aside_and_the_program_starts_with_defaults)
{
    const vd::modSettings::SettingsRecord defaults = firstStartRecord();
    const QByteArray saved = readFile("first-start.reg");
    QByteArray randomBytes;
    std::mt19937 random(99);
    for (int i = 0; i < 3000; ++i)
        randomBytes += static_cast<char>(random() & 0xff);
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"cut in the middle of a line", saved.left(saved.indexOf("My Demo") + 4)},
        {"random bytes", randomBytes},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        const QString file = QStringLiteral("%1.reg").arg(name);
        writeFile(file, contents);
        qputenv("VENDREL_REGISTRY", path(file).toUtf8());
        vd::modSettings::resetRecord();

        testing::internal::CaptureStderr();
        vd::modSettings::Setup_Settings();
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(record(), defaults);
        EXPECT_EQ(QDir(root()).entryList({file + ".*.bad"}, QDir::Files).size(), 1);
        EXPECT_NE(said.find(".bad"), std::string::npos);
        EXPECT_TRUE(storedTexts(section("UserSettings\\Charting")).contains("DefaultChartingPeriod=300"));
    }
}

// A save of the settings that fails is told in one box that names the file
// and why; failing again before a save succeeds tells nothing new (the exit
// saves after the options did). Once told, no mark is left for the next
// start; a save that succeeds makes the next failure told again.
TEST_F(ModSettings, a_failed_save_is_told_once_until_a_save_succeeds)
{
    vd::modSettings::Setup_Settings();
    const QString blocked = path("registry.reg.saving"); // no file can be made at the save's temporary name
    const QString told = QStringLiteral("The settings could not be saved in \"%1\" (%2). The changes made to them "
                                        "in this session are lost.")
                             .arg(path("registry.reg"), QString::fromLocal8Bit(std::strerror(EISDIR)));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(QDir().mkpath(blocked));
        record().General.BackUpDate = QStringLiteral("1/02/2024");
        {
            ModalScript script;
            script.answerMessageBox(1);
            vd::modSettings::Save_Settings();
            vd::modSettings::Save_Settings();
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].title, "Settings Not Saved");
            EXPECT_EQ(script.shown()[0].text, told);
        }
        EXPECT_FALSE(platform::registry::unsavedChangesMarked());
        EXPECT_EQ(vd::modRegistry::RegistryGetKeyValue(HKEY_LOCAL_MACHINE, section("General"), "BackUpDate").toText(), "");

        ASSERT_TRUE(QDir().rmdir(blocked));
        ModalScript quiet;
        vd::modSettings::Save_Settings();
        EXPECT_EQ(vd::modRegistry::RegistryGetKeyValue(HKEY_LOCAL_MACHINE, section("General"), "BackUpDate").toText(),
                  "1/02/2024");
        ASSERT_TRUE(vd::modRegistry::RegistrySetKeyValues(HKEY_LOCAL_MACHINE,
                                                          {{section("General"), "BackUpDate", QString(), 1}}));
    }
}

// A mark left by a session that could not tell its failure goes with the
// next save that succeeds: the settings are saved now.
TEST_F(ModSettings, a_save_that_succeeds_removes_the_mark_of_an_earlier_failure)
{
    vd::modSettings::Setup_Settings();
    ASSERT_TRUE(platform::registry::markUnsavedChanges());
    vd::modSettings::Save_Settings();
    EXPECT_FALSE(platform::registry::unsavedChangesMarked());
}

TEST_F(ModSettings, a_registry_that_cannot_be_written_leaves_the_defaults_in_memory)
{
    const vd::modSettings::SettingsRecord defaults = firstStartRecord();
    writeFile("not-a-folder", "x");
    qputenv("VENDREL_REGISTRY", path("not-a-folder/registry.reg").toUtf8());
    vd::modSettings::Setup_Settings(); // returns: the defaults are not created again and again
    EXPECT_EQ(record(), defaults);
}

// Only the markets of the market list have their folders: a stored code that
// names none is refused like any other stored value (one box naming it), and
// the default market is used, or the first market of a list without it.
// Without a market list a code cannot be checked and is taken as stored.
TEST_F(ModSettings, a_stored_market_code_not_in_the_market_list_gives_the_default_market)
{
    vd::modSettings::Setup_Settings();
    struct Case {
        const char* stored;
        QStringList listed;
        const char* current;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"ZZZ", {"ASX", "NZX"}, "ASX", true},
        {"asx", {"ASX", "NZX"}, "ASX", true},
        {"ZZZ", {"NZX", "LSE"}, "NZX", true},
        {" NZX ", {"ASX", "NZX"}, "NZX", false},
        {"ZZZ", {}, "ZZZ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        vd::core().reset();
        for (const QString& code : c.listed)
            vd::core().MarketList.append({code.leftJustified(30), code + " Exchange", 0});
        storeText(section("UserSettings\\General"), "Market", c.stored);
        vd::modSettings::resetRecord();
        ModalScript script;
        if (c.refused)
            script.answerMessageBox(1);
        vd::modSettings::Setup_Settings();
        EXPECT_EQ(record().UserSettings.General.Market, c.current);
        EXPECT_EQ(vd::core().SectorsFile, path(QStringLiteral("Data/Sectors/%1/Sectors.vds").arg(c.current)));
        if (c.refused && script.shown().size() == 1) {
            EXPECT_EQ(script.shown()[0].text,
                      QStringLiteral("The value Market in the settings key %1 holds \"%2\", which is not allowed; "
                                     "\"%3\" is used instead.")
                          .arg(section("UserSettings\\General"), c.stored, c.current));
        }
    }
}

// One row for every setting: a stored value that its dialog (or, for the
// values no dialog edits, the program's own use of it) refuses gives the
// setting's default and one "Refused Setting" box naming the value and the
// default, and the program goes on. The market list lacks "ASX" here, so the
// default market is its first market.
TEST_F(ModSettings, every_setting_refuses_what_its_dialog_refuses_and_gives_its_default)
{
    for (const QString code : {"NZX", "LSE"})
        vd::core().MarketList.append({code.leftJustified(30), code + " Exchange", 0});
    {
        ModalScript quiet; // the first start stores a market the next start takes
        vd::modSettings::Setup_Settings();
    }
    EXPECT_EQ(storedTexts(section("UserSettings\\General")).last(), "Market=NZX");
    // Each row on its own: the stored market is the one the rows fall back to.
    storeText(section("UserSettings\\General"), "Market", "NZX");
    vd::core().ShownRefusedValues.clear();
    vd::modSettings::Setup_Settings();
    const vd::modSettings::SettingsRecord defaults = record();

    struct Row {
        QString section;
        QString name;
        QString stored;
        QString used; // the default, as the box names it
    };
    std::vector<Row> rows = {
        {"General", "BackUpDate", QString(31, u'1'), "an empty text"},
        {"General", "DefaultStartupView", "6", "0"},
        {"General", "KEYBOARD_QuickAccessDefault", "maybe", "False"},
        {"Charting", "DefaultLayout", "5", "2"},
        {"Portfolio", "DefaultBkrFeeDollar", "-5", "32.95"},
        {"Portfolio", "DefaultBkrFeePercent", "1" + QString(308, u'0'), "0.11"},
        {"Portfolio", "DefaultFeeIsDollar", "maybe", "True"},
        {"Portfolio", "DefaultLayout", "9", "8"},
        {"Portfolio", "DefaultPortfolio", "Growth\x01", "\"My Demo Portfolio\""},
        {"Portfolio", "DefaultTransactionView", "99", "1"},
        {"Portfolio", "DefaultTransactionMode", "-1", "1"},
        {"Portfolio", "DefaultPortfolioChartView", "7", "1"},
        {"Portfolio", "DefaultPortfolioChartMode", "32767", "1"},
        {"Portfolio", "DefaultPieChartView", "-32768", "1"},
        {"Portfolio", "DefaultShowCashTransactions", "2", "1"},
        {"Browser", "BrowserURLsOut", "40000", "1"},
        {"UserSettings\\General", "ShowTOTD", "maybe", "True"},
        {"UserSettings\\General", "DesktopTemplate", "../../Desktop", "\"Default\""},
        // The options offer only the templates installed; the desktop could show no other.
        {"UserSettings\\General", "DesktopTemplate", "Nope", "\"Default\""},
        {"UserSettings\\General", "Market", "", "\"NZX\""},
        {"UserSettings\\SymbolPriority", "IncludeCurrentHoldings", "maybe", "True"},
        {"UserSettings\\SymbolPriority", "IncludePriorHoldings", "maybe", "True"},
        {"UserSettings\\Charting", "ZOOM_ViewExpand", "-1", "5"},
        {"UserSettings\\Charting", "ZOOM_ViewContract", "-1", "5"},
        {"UserSettings\\Charting", "ZOOM_ViewScroll", "-1", "5"},
        {"UserSettings\\Charting", "DefaultChartingPeriod", "29", "300"},
        {"UserSettings\\Charting", "ColourScheme", "2", "0"},
        {"UserSettings\\DataProcessor", "UsePSymbols", "maybe", "False"},
        {"UserSettings\\DataProcessor", "PriceInCents", "maybe", "True"},
    };
    for (int i = 0; i < 6; ++i)
        rows.push_back({"General", QStringLiteral("QuickRefDisplayed %1").arg(i), "maybe", "False"});
    // The current market's priority watch lists: no watch list has a longer name.
    for (int i = 0; i < 10; ++i)
        rows.push_back({"UserSettings\\SymbolPriority\\NZX", QStringLiteral("WatchLists%1").arg(i), QString(31, u'W'),
                        "an empty text"});

    // Every value the first start stored has its row.
    for (const char* name : {"General", "Charting", "Portfolio", "Browser", "UserSettings\\General",
                             "UserSettings\\SymbolPriority", "UserSettings\\SymbolPriority\\NZX",
                             "UserSettings\\Charting", "UserSettings\\DataProcessor"}) {
        for (const QString& stored : storedTexts(section(name))) {
            const QString value = stored.section(u'=', 0, 0);
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                    [&](const Row& row) { return row.section == name && row.name == value; }))
                << "no row for " << name << ' ' << value.toStdString();
        }
    }

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const QString before = vd::modRegistry::RegistryGetKeyValue(HKEY_LOCAL_MACHINE, section(row.section), row.name)
                                   .toText();
        storeText(section(row.section), row.name, row.stored);
        vd::modSettings::resetRecord();
        vd::core().ShownRefusedValues.clear();
        {
            ModalScript script;
            script.answerMessageBox(1);
            EXPECT_NO_THROW(vd::modSettings::Setup_Settings());
            const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
            EXPECT_EQ(boxes.size(), 1u);
            if (boxes.size() == 1u) {
                EXPECT_EQ(boxes[0].title, "Refused Setting");
                EXPECT_EQ(boxes[0].text,
                          QStringLiteral("The value %1 in the settings key %2 holds \"%3\", which is not allowed; %4 "
                                         "is used instead.")
                              .arg(row.name, section(row.section), row.stored, row.used));
            }
        }
        EXPECT_EQ(settings_test::describe(record()).toStdString(), settings_test::describe(defaults).toStdString());
        storeText(section(row.section), row.name, before);
    }
}

// The writer stores nothing its reader would refuse: a record and views
// holding values past every check are saved as the defaults, and the next
// start takes them without a box.
TEST_F(ModSettings, saving_never_stores_a_value_the_reader_refuses)
{
    vd::modSettings::Setup_Settings();
    const vd::modSettings::SettingsRecord defaults = record();
    auto& r = record();
    r.General.BackUpDate = QString(40, u'1');
    r.Portfolio.DefaultBkrFeeDollar = -5;
    r.Portfolio.DefaultBkrFeePercent = 1e308;
    r.Portfolio.DefaultPortfolio = "Growth\x01";
    r.UserSettings.General.DesktopTemplate = "../Desktop";
    r.UserSettings.General.Market = "";
    r.UserSettings.SymbolPriority.SymbolPriority[4] = QString(31, u'W');
    r.UserSettings.Charting = {-1, -1, -1, 0, 2};
    vd::core().CurrentView = 6;
    vd::core().ViewLayoutStyle = {0, 9, 5, 0, 1, 0};
    // No choice in any of the five lists, as a window whose lists were given
    // a position they do not have shows them.
    vd::windowHooks().portfolioChoices = [] { return vd::PortfolioViewChoices{-1, -1, -1, -1, -1, 2}; };
    vd::modSettings::Save_Settings();
    vd::windowHooks().portfolioChoices = nullptr;

    vd::modSettings::resetRecord();
    ModalScript quiet;
    vd::modSettings::Setup_Settings();
    EXPECT_EQ(settings_test::describe(record()).toStdString(), settings_test::describe(defaults).toStdString());
}

// A priority name stored as something other than text names no watch list:
// it is refused like any other value (one box) and the name is left empty.
TEST_F(ModSettings, a_priority_name_that_is_not_a_text_gives_one_box_and_an_empty_name)
{
    vd::modSettings::Setup_Settings();
    const QString asx = section("UserSettings\\SymbolPriority\\ASX");
    for (const int index : {0, 9}) {
        SCOPED_TRACE(index);
        const QString name = QStringLiteral("WatchLists%1").arg(index);
        storeText(asx, name, "Banks");
        vd::modSettings::Setup_Settings();
        ASSERT_EQ(record().UserSettings.SymbolPriority.SymbolPriority[index], "Banks");
        vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, asx, name, QByteArray("\x01\x02"), 3);
        vd::core().ShownRefusedValues.clear();
        ModalScript script;
        script.answerMessageBox(1);
        vd::modSettings::Setup_Settings();
        const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Refused Setting");
        EXPECT_EQ(boxes[0].text, QStringLiteral("The value %1 in the settings key %2 holds \"(not a text)\", which is not "
                                                "allowed; an empty text is used instead.")
                                     .arg(name, asx));
        EXPECT_EQ(record().UserSettings.SymbolPriority.SymbolPriority[index], "");
        storeText(asx, name, "");
    }
}

namespace {

using vd::settings_table::Setting;
using SettingValue = std::variant<std::int16_t, bool, double, QString>;

// The least and the most a setting's rule allows: the ends of its range,
// False and True, the shortest and the longest text.
std::vector<SettingValue> limitsOf(const Setting& setting)
{
    struct Visitor {
        const vd::settings_table::Rule& rule;
        std::vector<SettingValue> operator()(const std::int16_t*) const
        {
            const auto& range = std::get<vd::setting_checks::Range>(rule);
            return {static_cast<std::int16_t>(range.least), static_cast<std::int16_t>(range.most)};
        }
        std::vector<SettingValue> operator()(const bool*) const { return {false, true}; }
        std::vector<SettingValue> operator()(const double*) const
        {
            const auto& range = std::get<vd::setting_checks::Range>(rule);
            return {range.least, range.most};
        }
        std::vector<SettingValue> operator()(const QString*) const
        {
            const auto& text = std::get<vd::settings_table::TextRule>(rule);
            return {QString(text.leastCharacters, u'W'), QString(text.mostCharacters, u'W')};
        }
    };
    return std::visit(Visitor{setting.rule}, setting.field);
}

SettingValue valueOf(const Setting& setting)
{
    return std::visit([](auto* field) { return SettingValue(*field); }, setting.field);
}

void setValue(const Setting& setting, const SettingValue& value)
{
    std::visit([&](auto* field) { *field = std::get<std::remove_pointer_t<decltype(field)>>(value); }, setting.field);
}

const vd::settings_table::TextRule& textRuleOf(const std::vector<Setting>& settings, const QString& valueName)
{
    const auto found = std::find_if(settings.begin(), settings.end(),
                                    [&](const Setting& setting) { return setting.valueName == valueName; });
    return std::get<vd::settings_table::TextRule>(found->rule);
}

} // namespace

// What the writer stores, the reader takes back unchanged and without a
// box: every setting of the table at the least and the most its rule allows
// and at its default. A fee at the currency's limit needs all its digits.
TEST_F(ModSettings, every_setting_reads_back_unchanged_at_its_limits_and_its_default)
{
    {
        vd::modSettings::SettingsRecord probe;
        const std::vector<Setting> rules = vd::settings_table::settingsOf(probe);
        // The longest names the rules allow exist here: a market code that
        // fills its field beside a one-letter one, a template name that fills
        // a file name.
        for (const int length : {textRuleOf(rules, "Market").leastCharacters, textRuleOf(rules, "Market").mostCharacters})
            vd::core().MarketList.append({QString(length, u'W').leftJustified(30), "Exchange", 0});
        writeFile(QStringLiteral("Data/HTML/TEMPLATE_Desktop/%1.html")
                      .arg(QString(textRuleOf(rules, "DesktopTemplate").mostCharacters, u'W')),
                  "<html></html>");
    }
    vd::modSettings::SettingsRecord written;
    vd::modSettings::SettingsRecord defaults;
    vd::settings_table::setDefaults(written);
    vd::settings_table::setDefaults(defaults);
    const std::vector<Setting> settings = vd::settings_table::settingsOf(written);
    const std::vector<Setting> byDefault = vd::settings_table::settingsOf(defaults);
    ASSERT_EQ(settings.size(), 44u);
    for (std::size_t i = 0; i < settings.size(); ++i) {
        std::vector<SettingValue> values = limitsOf(settings[i]);
        values.push_back(valueOf(byDefault[i]));
        for (const SettingValue& value : values) {
            SCOPED_TRACE(testing::Message() << settings[i].valueName.toStdString() << " = " << testing::PrintToString(value));
            setValue(settings[i], value);
            ASSERT_TRUE(vd::settings_table::fieldAllowed(settings[i]));
            ASSERT_TRUE(vd::modRegistry::RegistrySetKeyValues(HKEY_LOCAL_MACHINE, {vd::settings_table::settingWrite(settings[i])}));

            vd::modSettings::SettingsRecord read = written;
            const std::vector<Setting> readBack = vd::settings_table::settingsOf(read);
            std::visit([](auto* field) { *field = {}; }, readBack[i].field);
            ModalScript quiet;
            vd::settings_table::readSetting(readBack[i], byDefault[i]);
            EXPECT_EQ(valueOf(readBack[i]), value);
        }
    }
}
