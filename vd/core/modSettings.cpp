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

using NumberCheck = std::function<bool(double)>;
using TextCheck = std::function<bool(const QString&)>;
// The check a setting's dialog applies: to the number of a 16-bit or
// floating-point setting, or to a text. A Boolean has its yes/no conversion.
using Check = std::variant<std::monostate, NumberCheck, TextCheck>;

Check number(NumberCheck check) { return check; }
Check text(TextCheck check) { return check; }

// One setting: where it is stored, the field that holds it and its check.
struct Setting {
    QString keyPath;
    QString valueName;
    std::variant<std::int16_t*, bool*, double*, QString*> field;
    Check check = {};
    // The priority names are read, with the same check, when their market is
    // made current (modMain::LoadMarket).
    bool readAtStart = true;
};

Check choiceOf(int least, int most)
{
    return number([least, most](double value) { return setting_checks::choiceAllowed(value, least, most); });
}

// A portfolio name, as the name boxes take it.
constexpr int kNameLength = 30;
// The backup date is a short date text in the user's format; none is longer.
constexpr int kDateTextLength = 30;

// Every setting, in the order of the sections and of their values.
std::vector<Setting> settingsOf(SettingsRecord& r)
{
    const auto in = [](const QString& section) { return settingsKeyPath() + u'\\' + section; };
    const QString general = in(QStringLiteral("General"));
    const Check listPosition = number(setting_checks::portfolioListPositionAllowed);
    const Check stepSize = number(setting_checks::stepSizeAllowed);
    std::vector<Setting> list = {
        {general, QStringLiteral("BackUpDate"), &r.General.BackUpDate,
         text([](const QString& date) { return setting_checks::nameAllowed(date, kDateTextLength); })},
        {general, QStringLiteral("DefaultStartupView"), &r.General.DefaultStartupView, choiceOf(0, 5)},
    };
    for (int i = 0; i < 6; ++i)
        list.push_back({general, QStringLiteral("QuickRefDisplayed %1").arg(i), &r.General.QuickRefDisplayed[i]});
    list.push_back({general, QStringLiteral("KEYBOARD_QuickAccessDefault"), &r.General.KEYBOARD_QuickAccessDefault});

    list.push_back(
        {in(QStringLiteral("Charting")), QStringLiteral("DefaultLayout"), &r.Charting.DefaultLayout, choiceOf(0, 4)});

    const QString portfolio = in(QStringLiteral("Portfolio"));
    auto& p = r.Portfolio;
    list.insert(list.end(), {
        {portfolio, QStringLiteral("DefaultBkrFeeDollar"), &p.DefaultBkrFeeDollar, number(setting_checks::feeAllowed)},
        {portfolio, QStringLiteral("DefaultBkrFeePercent"), &p.DefaultBkrFeePercent, number(setting_checks::feeAllowed)},
        {portfolio, QStringLiteral("DefaultFeeIsDollar"), &p.DefaultFeeIsDollar},
        {portfolio, QStringLiteral("DefaultLayout"), &p.DefaultLayout, choiceOf(0, 8)},
        {portfolio, QStringLiteral("DefaultPortfolio"), &p.DefaultPortfolio,
         text([](const QString& name) { return setting_checks::nameAllowed(name, kNameLength); })},
        {portfolio, QStringLiteral("DefaultTransactionView"), &p.DefaultTransactionView, listPosition},
        {portfolio, QStringLiteral("DefaultTransactionMode"), &p.DefaultTransactionMode, listPosition},
        {portfolio, QStringLiteral("DefaultPortfolioChartView"), &p.DefaultPortfolioChartView, listPosition},
        {portfolio, QStringLiteral("DefaultPortfolioChartMode"), &p.DefaultPortfolioChartMode, listPosition},
        {portfolio, QStringLiteral("DefaultPieChartView"), &p.DefaultPieChartView, listPosition},
        {portfolio, QStringLiteral("DefaultShowCashTransactions"), &p.DefaultShowCashTransactions, choiceOf(0, 1)},
    });

    // 1 shows the favourites beside the browser, any other value the browser alone.
    list.push_back({in(QStringLiteral("Browser")), QStringLiteral("BrowserURLsOut"), &r.Browser.BrowserURLsOut,
                    number(setting_checks::int16Allowed)});

    auto& user = r.UserSettings;
    const QString userGeneral = in(QStringLiteral("UserSettings\\General"));
    const QString priority = in(QStringLiteral("UserSettings\\SymbolPriority"));
    list.insert(list.end(), {
        {userGeneral, QStringLiteral("ShowTOTD"), &user.General.ShowTOTD},
        // The template's file is "<name>.html" in the template folder; an empty name is
        // told and replaced by the desktop itself.
        {userGeneral, QStringLiteral("DesktopTemplate"), &user.General.DesktopTemplate,
         text([](const QString& name) { return setting_checks::fileNameAllowed(name, QStringLiteral(".html")); })},
        {userGeneral, QStringLiteral("Market"), &user.General.Market, text(modMain::marketCodeAllowed)},
        {priority, QStringLiteral("IncludeCurrentHoldings"), &user.SymbolPriority.IncludeCurrentHoldings},
        {priority, QStringLiteral("IncludePriorHoldings"), &user.SymbolPriority.IncludePriorHoldings},
    });
    const QString marketKey = symbolPriorityKeyPath(trimBlanks(user.General.Market));
    for (int i = 0; i < 10; ++i)
        list.push_back({marketKey, symbolPriorityValueName(i), &user.SymbolPriority.SymbolPriority[i],
                        text(setting_checks::watchListNameAllowed), false});

    const QString charting = in(QStringLiteral("UserSettings\\Charting"));
    const QString processor = in(QStringLiteral("UserSettings\\DataProcessor"));
    list.insert(list.end(), {
        {charting, QStringLiteral("ZOOM_ViewExpand"), &user.Charting.ZOOM_ViewExpand, stepSize},
        {charting, QStringLiteral("ZOOM_ViewContract"), &user.Charting.ZOOM_ViewContract, stepSize},
        {charting, QStringLiteral("ZOOM_ViewScroll"), &user.Charting.ZOOM_ViewScroll, stepSize},
        {charting, QStringLiteral("DefaultChartingPeriod"), &user.Charting.DefaultChartingPeriod,
         number(setting_checks::chartingPeriodAllowed)},
        {charting, QStringLiteral("ColourScheme"), &user.Charting.ColourScheme, choiceOf(0, 1)},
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

bool numberAllowed(const Check& check, double value)
{
    const auto* allowed = std::get_if<NumberCheck>(&check);
    return !allowed || (*allowed)(value);
}

bool textAllowed(const Check& check, const QString& value)
{
    const auto* allowed = std::get_if<TextCheck>(&check);
    return !allowed || (*allowed)(value);
}

// True when the setting's field holds a value its check allows: what the
// reader takes and the writer stores.
bool fieldAllowed(const Setting& setting)
{
    struct Visitor {
        const Check& check;
        bool operator()(const std::int16_t* field) const { return numberAllowed(check, *field); }
        bool operator()(const bool*) const { return true; }
        bool operator()(const double* field) const { return numberAllowed(check, *field); }
        bool operator()(const QString* field) const { return textAllowed(check, *field); }
    };
    return std::visit(Visitor{setting.check}, setting.field);
}

// The field's value as the user is told it, in the message that refuses a value.
QString shownField(const Setting& setting)
{
    struct Visitor {
        QString operator()(const std::int16_t* field) const { return QString::number(*field); }
        QString operator()(const bool* field) const { return *field ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(const double* field) const { return RegionalSettings::current().formatGeneral(*field); }
        QString operator()(const QString* field) const
        {
            return field->isEmpty() ? QStringLiteral("an empty text") : u'"' + *field + u'"';
        }
    };
    return std::visit(Visitor{}, setting.field);
}

// Converts `value` into the setting's field; false, and the field left as it
// was, when the text does not convert to the field's type or fails its check.
bool takeValue(const Setting& setting, const RegistryValue& value)
{
    struct Visitor {
        const Check& check;
        const RegistryValue& value;
        bool operator()(std::int16_t* field) const
        {
            // Rounded as the conversion rounds, halves to even; the range
            // decides before the number is narrowed to 16 bits.
            const double whole = std::nearbyint(value.toDouble());
            if (!setting_checks::int16Allowed(whole) || !numberAllowed(check, whole))
                return false;
            *field = static_cast<std::int16_t>(whole);
            return true;
        }
        bool operator()(bool* field) const
        {
            *field = value.toBoolean();
            return true;
        }
        bool operator()(double* field) const
        {
            const double number = value.toDouble();
            if (!numberAllowed(check, number))
                return false;
            *field = number;
            return true;
        }
        bool operator()(QString* field) const
        {
            const QString text = value.toText();
            if (!textAllowed(check, text))
                return false;
            *field = text;
            return true;
        }
    };
    try {
        return std::visit(Visitor{setting.check, value}, setting.field);
    } catch (const modRegistry::ValueConversionError&) {
        return false;
    }
}

// Copies the field of `from` into the field of `to`: the same setting of
// another record, so the same type.
void copyField(const Setting& from, const Setting& to)
{
    std::visit([&](auto* field) { *field = *std::get<decltype(field)>(from.field); }, to.field);
}

// Reads one setting. A missing value is no error and reads as it always has:
// 0, False or "". A stored value that does not convert, like one its dialog
// would refuse, gives the setting's default (the same setting of `byDefault`):
// one mistyped value must not stop the program at every start, and the user
// is told once which value was refused and what is used in its place.
void readSetting(const Setting& setting, const Setting& byDefault)
{
    const RegistryValue value = modRegistry::RegistryGetKeyValue(HKEY_LOCAL_MACHINE, setting.keyPath, setting.valueName);
    if (value.isEmpty()) {
        std::visit([](auto* field) { *field = {}; }, setting.field);
        return;
    }
    if (takeValue(setting, value))
        return;
    copyField(byDefault, setting);
    damaged_file::reportRefusedValue(QStringLiteral("the settings key %1").arg(setting.keyPath), setting.valueName,
                                     shownText(value), shownField(setting));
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

void setDefaults(SettingsRecord& r);

// Writes every setting. A value its own reader would refuse (a missing value
// read as 0, a choice the program could not make) is not stored: the setting
// gets its default, in the record too, and that is stored.
void writeSettings(bool withBackUpDate)
{
    SettingsRecord& r = record();
    SettingsRecord defaults;
    setDefaults(defaults);
    const std::vector<Setting> settings = settingsOf(r);
    const std::vector<Setting> byDefault = settingsOf(defaults);
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const Setting& setting = settings[i];
        const auto* text = std::get_if<QString*>(&setting.field);
        if (!withBackUpDate && text && *text == &r.General.BackUpDate)
            continue;
        if (!fieldAllowed(setting))
            copyField(byDefault[i], setting);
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
    // "ASX", unless the market list lacks it: then its first market, so that
    // the first start stores a market the next start takes.
    r.UserSettings.General.Market = modMain::defaultMarket();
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
        // A list with nothing chosen (-1) keeps the position read at start.
        const auto take = [](std::int16_t& setting, std::int16_t position) {
            if (setting_checks::portfolioListPositionAllowed(position))
                setting = position;
        };
        take(r.Portfolio.DefaultPieChartView, choices.cmbPieChartView);
        take(r.Portfolio.DefaultPortfolioChartMode, choices.cmbPortfolioChartMode);
        take(r.Portfolio.DefaultPortfolioChartView, choices.cmbPortfolioChartView);
        take(r.Portfolio.DefaultTransactionMode, choices.cmbTransHistoryMode);
        take(r.Portfolio.DefaultTransactionView, choices.cmbTransView);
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
    // A missing market reads as an empty code, which makes the default market current.
    QString market = trimBlanks(r.UserSettings.General.Market);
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
