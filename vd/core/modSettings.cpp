#include "vd/core/modSettings.h"

#include "vd/core/fatal_error.h"
#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/setting_checks.h"
#include "vd/core/modMain.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/modRegistry.h"
#include "vd/core/regional_settings.h"
#include "vd/core/window_hooks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

namespace vd::modSettings {

using modRegistry::RegistryValue;
using platform::registry::HKEY_LOCAL_MACHINE;

namespace {

const QString ProductKeyPath = QStringLiteral("SOFTWARE\\Pemrick\\Vendrel\\");
constexpr std::int32_t TextValue = 1; // REG_SZ

// One setting: where it is stored and the field that holds it.
struct Setting {
    QString keyPath;
    QString valueName;
    std::variant<std::int16_t*, bool*, double*, QString*> field;
    bool readAtStart = true; // the priority names are read when their market is made current
    // The range of a 16-bit setting that has one, the same check its dialog
    // applies; empty for the others.
    std::function<bool(double)> allowed = {};
};

std::function<bool(double)> choiceOf(int least, int most)
{
    return [least, most](double value) { return setting_checks::choiceAllowed(value, least, most); };
}

// Every setting, in the order of the sections and of their values.
std::vector<Setting> settingsOf(SettingsRecord& r)
{
    const auto in = [](const QString& section) { return settingsKeyPath() + u'\\' + section; };
    const QString general = in(QStringLiteral("General"));
    std::vector<Setting> list = {
        {general, QStringLiteral("BackUpDate"), &r.General.BackUpDate},
        {general, QStringLiteral("DefaultStartupView"), &r.General.DefaultStartupView, true, choiceOf(0, 5)},
    };
    for (int i = 0; i < 6; ++i)
        list.push_back({general, QStringLiteral("QuickRefDisplayed %1").arg(i), &r.General.QuickRefDisplayed[i]});
    list.push_back({general, QStringLiteral("KEYBOARD_QuickAccessDefault"), &r.General.KEYBOARD_QuickAccessDefault});

    list.push_back(
        {in(QStringLiteral("Charting")), QStringLiteral("DefaultLayout"), &r.Charting.DefaultLayout, true, choiceOf(0, 4)});

    const QString portfolio = in(QStringLiteral("Portfolio"));
    auto& p = r.Portfolio;
    list.insert(list.end(), {
        {portfolio, QStringLiteral("DefaultBkrFeeDollar"), &p.DefaultBkrFeeDollar},
        {portfolio, QStringLiteral("DefaultBkrFeePercent"), &p.DefaultBkrFeePercent},
        {portfolio, QStringLiteral("DefaultFeeIsDollar"), &p.DefaultFeeIsDollar},
        {portfolio, QStringLiteral("DefaultLayout"), &p.DefaultLayout, true, choiceOf(0, 8)},
        {portfolio, QStringLiteral("DefaultPortfolio"), &p.DefaultPortfolio},
        {portfolio, QStringLiteral("DefaultTransactionView"), &p.DefaultTransactionView},
        {portfolio, QStringLiteral("DefaultTransactionMode"), &p.DefaultTransactionMode},
        {portfolio, QStringLiteral("DefaultPortfolioChartView"), &p.DefaultPortfolioChartView},
        {portfolio, QStringLiteral("DefaultPortfolioChartMode"), &p.DefaultPortfolioChartMode},
        {portfolio, QStringLiteral("DefaultPieChartView"), &p.DefaultPieChartView},
        {portfolio, QStringLiteral("DefaultShowCashTransactions"), &p.DefaultShowCashTransactions, true, choiceOf(0, 1)},
    });

    list.push_back({in(QStringLiteral("Browser")), QStringLiteral("BrowserURLsOut"), &r.Browser.BrowserURLsOut});

    auto& user = r.UserSettings;
    const QString userGeneral = in(QStringLiteral("UserSettings\\General"));
    const QString priority = in(QStringLiteral("UserSettings\\SymbolPriority"));
    list.insert(list.end(), {
        {userGeneral, QStringLiteral("ShowTOTD"), &user.General.ShowTOTD},
        {userGeneral, QStringLiteral("DesktopTemplate"), &user.General.DesktopTemplate},
        {userGeneral, QStringLiteral("Market"), &user.General.Market},
        {priority, QStringLiteral("IncludeCurrentHoldings"), &user.SymbolPriority.IncludeCurrentHoldings},
        {priority, QStringLiteral("IncludePriorHoldings"), &user.SymbolPriority.IncludePriorHoldings},
    });
    const QString marketKey = symbolPriorityKeyPath(trimBlanks(user.General.Market));
    for (int i = 0; i < 10; ++i)
        list.push_back({marketKey, symbolPriorityValueName(i), &user.SymbolPriority.SymbolPriority[i], false});

    const QString charting = in(QStringLiteral("UserSettings\\Charting"));
    const QString processor = in(QStringLiteral("UserSettings\\DataProcessor"));
    list.insert(list.end(), {
        {charting, QStringLiteral("ZOOM_ViewExpand"), &user.Charting.ZOOM_ViewExpand, true, setting_checks::stepSizeAllowed},
        {charting, QStringLiteral("ZOOM_ViewContract"), &user.Charting.ZOOM_ViewContract, true,
         setting_checks::stepSizeAllowed},
        {charting, QStringLiteral("ZOOM_ViewScroll"), &user.Charting.ZOOM_ViewScroll, true, setting_checks::stepSizeAllowed},
        {charting, QStringLiteral("DefaultChartingPeriod"), &user.Charting.DefaultChartingPeriod, true,
         setting_checks::chartingPeriodAllowed},
        {charting, QStringLiteral("ColourScheme"), &user.Charting.ColourScheme, true, choiceOf(0, 1)},
        {processor, QStringLiteral("UsePSymbols"), &user.DataProcessor.UsePSymbols},
        {processor, QStringLiteral("PriceInCents"), &user.DataProcessor.PriceInCents},
    });
    return list;
}

// The stored text of a value, for the message that refuses it.
QString shownText(const RegistryValue& value)
{
    try {
        return value.toText();
    } catch (const modRegistry::ValueConversionError&) {
        return QStringLiteral("(not a text)");
    }
}

void refuse(const Setting& setting, const RegistryValue& value, const QString& used)
{
    damaged_file::reportRefusedValue(QStringLiteral("the settings key %1").arg(setting.keyPath), setting.valueName,
                                     shownText(value), used);
}

// A stored value that does not convert, like one outside its range, gives
// the setting's default (`fallback`, shown to the user as `shownFallback`):
// one mistyped value must not stop the program at every start. Either is
// reported once. A missing value is no error and reads as it always has.
template <typename T, typename Convert>
T convertedOr(const Setting& setting, const RegistryValue& value, T fallback, const QString& shownFallback,
              Convert convert)
{
    try {
        return convert();
    } catch (const modRegistry::ValueConversionError&) {
        refuse(setting, value, shownFallback);
        return fallback;
    }
}

std::int16_t checkedInt16(const Setting& setting, const RegistryValue& value, std::int16_t fallback)
{
    if (value.isEmpty())
        return 0; // a missing value reads as 0, as it always has
    try {
        const double number = std::nearbyint(value.toDouble()); // halves to even, as the conversion rounds
        if (setting.allowed(number))
            return static_cast<std::int16_t>(number);
    } catch (const modRegistry::ValueConversionError&) {
    }
    refuse(setting, value, QString::number(fallback));
    return fallback;
}

void readSetting(const Setting& setting, const Setting& byDefault)
{
    const RegistryValue value = modRegistry::RegistryGetKeyValue(HKEY_LOCAL_MACHINE, setting.keyPath, setting.valueName);
    if (setting.allowed) {
        *std::get<std::int16_t*>(setting.field) =
            checkedInt16(setting, value, *std::get<std::int16_t*>(byDefault.field));
        return;
    }
    // `byDefault` holds a field of the same type in the same place.
    struct Reader {
        const Setting& byDefault;
        const Setting& setting;
        const RegistryValue& value;
        void operator()(std::int16_t* field) const
        {
            const auto used = *std::get<std::int16_t*>(byDefault.field);
            *field = convertedOr(setting, value, used, QString::number(used), [&] { return value.toInt16(); });
        }
        void operator()(bool* field) const
        {
            const bool used = *std::get<bool*>(byDefault.field);
            *field = convertedOr(setting, value, used, used ? QStringLiteral("True") : QStringLiteral("False"),
                                 [&] { return value.toBoolean(); });
        }
        void operator()(double* field) const
        {
            const double used = *std::get<double*>(byDefault.field);
            *field = convertedOr(setting, value, used, RegionalSettings::current().formatGeneral(used),
                                 [&] { return value.toDouble(); });
        }
        void operator()(QString* field) const
        {
            const QString used = *std::get<QString*>(byDefault.field);
            *field = convertedOr(setting, value, used,
                                 used.isEmpty() ? QStringLiteral("an empty text") : u'"' + used + u'"',
                                 [&] { return value.toText(); });
        }
    };
    std::visit(Reader{byDefault, setting, value}, setting.field);
}

void writeSetting(const Setting& setting)
{
    const RegistryValue value = std::visit(
        [](auto* field) {
            using Field = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, std::int16_t>)
                return RegistryValue(static_cast<std::int32_t>(*field));
            else
                return RegistryValue(*field);
        },
        setting.field);
    modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, setting.keyPath, setting.valueName, value, TextValue);
}

void writeSettings(bool withBackUpDate)
{
    SettingsRecord& r = record();
    for (const Setting& setting : settingsOf(r)) {
        const auto* text = std::get_if<QString*>(&setting.field);
        if (withBackUpDate || !text || *text != &r.General.BackUpDate)
            writeSetting(setting);
    }
}

void setDefaults(SettingsRecord& r)
{
    r.General.BackUpDate.clear();
    r.General.DefaultStartupView = 0;
    r.General.QuickRefDisplayed.fill(false);
    r.Charting.DefaultLayout = 2;
    r.Portfolio.DefaultBkrFeeDollar = 32.95;
    r.Portfolio.DefaultBkrFeePercent = 0.11;
    r.Portfolio.DefaultFeeIsDollar = true;
    r.Portfolio.DefaultLayout = 8;
    r.Portfolio.DefaultPortfolio = QStringLiteral("My Demo Portfolio");
    r.Portfolio.DefaultTransactionView = 1;
    r.Portfolio.DefaultTransactionMode = 1;
    r.Portfolio.DefaultPortfolioChartView = 1;
    r.Portfolio.DefaultPortfolioChartMode = 1;
    r.Portfolio.DefaultPieChartView = 1;
    r.Portfolio.DefaultShowCashTransactions = 1;
    r.Browser.BrowserURLsOut = 1;
    r.UserSettings.General.ShowTOTD = true;
    r.UserSettings.General.DesktopTemplate = QStringLiteral("Default");
    r.UserSettings.General.Market = QStringLiteral("ASX");
    r.UserSettings.SymbolPriority.IncludeCurrentHoldings = true;
    r.UserSettings.SymbolPriority.IncludePriorHoldings = true;
    r.UserSettings.Charting.ZOOM_ViewExpand = 5;
    r.UserSettings.Charting.ZOOM_ViewContract = 5;
    r.UserSettings.Charting.ZOOM_ViewScroll = 5;
    r.UserSettings.Charting.DefaultChartingPeriod = 300;
    r.UserSettings.DataProcessor.UsePSymbols = false;
    r.UserSettings.DataProcessor.PriceInCents = true;
    // KEYBOARD_QuickAccessDefault, ColourScheme and the priority names keep what they hold.
}

// The state of the program and its views that the settings keep.
void takeProgramState(SettingsRecord& r)
{
    r.General.DefaultStartupView = core().CurrentView;
    r.Charting.DefaultLayout = core().ViewLayoutStyle[2];
    r.Browser.BrowserURLsOut = core().ViewLayoutStyle[4];
    r.Portfolio.DefaultLayout = core().ViewLayoutStyle[1];
    if (windowHooks().portfolioOnDisplay)
        if (const std::optional<QString> name = windowHooks().portfolioOnDisplay())
            r.Portfolio.DefaultPortfolio = *name;
    // Without the portfolio window the choices keep the values read at start.
    if (windowHooks().portfolioChoices) {
        const PortfolioViewChoices choices = windowHooks().portfolioChoices();
        r.Portfolio.DefaultPieChartView = choices.cmbPieChartView;
        r.Portfolio.DefaultPortfolioChartMode = choices.cmbPortfolioChartMode;
        r.Portfolio.DefaultPortfolioChartView = choices.cmbPortfolioChartView;
        r.Portfolio.DefaultTransactionMode = choices.cmbTransHistoryMode;
        r.Portfolio.DefaultTransactionView = choices.cmbTransView;
        r.Portfolio.DefaultShowCashTransactions = choices.chkShowCashTransactions;
    }
}

bool settingsKeyExists()
{
    QStringList subKeys;
    std::int32_t count = 0;
    modRegistry::RegistryEnumerateSubKeys(HKEY_LOCAL_MACHINE, ProductKeyPath, subKeys, count);
    const auto names = subKeys.mid(0, count);
    return std::any_of(names.begin(), names.end(), [](const QString& name) {
        return name.compare(QStringLiteral("Settings"), Qt::CaseInsensitive) == 0;
    });
}

bool isListedMarket(const QString& code)
{
    const auto& list = core().MarketList;
    return std::any_of(list.begin() + std::min<qsizetype>(1, list.size()), list.end(),
                       [&](const auto& market) { return market.Code.trimmed() == code; });
}

// The stored market code, when it names a market of the market list: only
// those markets have their folders. Another code is refused like any other
// stored value, and the default market is used (the first of the list when
// the list lacks the default too). An empty code is no refusal: it gives the
// default market, and a program without a market list cannot check a code.
QString listedMarket(const QString& code)
{
    if (code.isEmpty() || core().MarketList.size() <= 1 || isListedMarket(code))
        return code;
    SettingsRecord defaults;
    setDefaults(defaults);
    QString used = defaults.UserSettings.General.Market;
    if (!isListedMarket(used))
        used = core().MarketList[1].Code.trimmed();
    damaged_file::reportRefusedValue(
        QStringLiteral("the settings key %1").arg(settingsKeyPath() + QStringLiteral("\\UserSettings\\General")),
        QStringLiteral("Market"), code, u'"' + used + u'"');
    return used;
}

// `mayCreateDefaults` is false in the run that follows the creation of the
// defaults: when they could not be stored (a registry that cannot be
// written), the program goes on with the defaults in memory instead of
// creating them again without end.
void setup(bool mayCreateDefaults)
{
    const bool stored = settingsKeyExists();
    if (!stored && mayCreateDefaults) {
        Generate_DefaultSettings();
        return;
    }
    SettingsRecord& r = record();
    if (stored) {
        // A refused value gives way to its default: the same setting of a
        // record that holds the defaults, in the same place of its list.
        SettingsRecord defaults;
        setDefaults(defaults);
        const std::vector<Setting> settings = settingsOf(r);
        const std::vector<Setting> byDefault = settingsOf(defaults);
        for (std::size_t i = 0; i < settings.size(); ++i)
            if (settings[i].readAtStart)
                readSetting(settings[i], byDefault[i]);
        r.Portfolio.DefaultPortfolio = trimBlanks(r.Portfolio.DefaultPortfolio);
    }
    QString market = listedMarket(trimBlanks(r.UserSettings.General.Market));
    modMain::LoadMarket(market);
}

} // namespace

SettingsRecord& record() { return core().Settings; }

void resetRecord() { record() = SettingsRecord(); }

QString settingsKeyPath() { return ProductKeyPath + QStringLiteral("Settings"); }

QString symbolPriorityKeyPath(const QString& marketCode)
{
    return settingsKeyPath() + QStringLiteral("\\UserSettings\\SymbolPriority\\") + marketCode;
}

QString symbolPriorityValueName(int index) { return QStringLiteral("WatchLists%1").arg(index); }

void Setup_Settings()
{
    vd::guarded("modSettings", "Setup_Settings", [] { setup(true); });
}

void Save_Settings()
{
    vd::guarded("modSettings", "Save_Settings", [] {
        takeProgramState(record());
        writeSettings(true);
    });
}

void Generate_DefaultSettings()
{
    vd::guarded("modSettings", "Generate_DefaultSettings", [] {
        setDefaults(record());
        writeSettings(false);
    });
    vd::guarded("modSettings", "Setup_Settings", [] { setup(false); });
}


} // namespace vd::modSettings
