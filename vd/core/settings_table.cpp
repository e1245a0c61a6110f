#include "vd/core/settings_table.h"

#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/installation_folders.h"
#include "vd/core/modMain.h"
#include "vd/core/modRegistry.h"
#include "vd/core/regional_settings.h"
#include "vd/core/UTIL_modString.h"

#include <QFileInfo>

#include <cmath>
#include <type_traits>

namespace vd::settings_table {

using modRegistry::RegistryValue;
using modSettings::SettingsRecord;
using platform::registry::HKEY_LOCAL_MACHINE;

namespace {

constexpr std::int32_t TextValue = 1; // REG_SZ

// A portfolio name, as the name boxes take it.
constexpr int kNameLength = 30;
// The backup date is a short date text in the user's format; none is longer.
constexpr int kDateTextLength = 30;
// A template's file name is the name and ".html", at most 255 bytes.
const QString kTemplateExtension = QStringLiteral(".html");
constexpr int kTemplateNameLength = 255 - 5;
const QString kDefaultTemplate = QStringLiteral("Default");

Rule choices(int least, int most) { return setting_checks::choices(least, most); }

TextRule textOf(int leastCharacters, int mostCharacters, std::function<bool(const QString&)> alsoNeeds = {})
{
    return {leastCharacters, mostCharacters, std::move(alsoNeeds)};
}

// The desktop shows the template of this name from the template folder; the
// options dialog offers only the templates there. An empty name is told and
// replaced by the desktop itself, and the default is the installation's own.
bool namesDesktopTemplate(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == kDefaultTemplate)
        return true;
    if (!setting_checks::fileNameAllowed(trimmed, kTemplateExtension))
        return false;
    const QFileInfo file(folders::pathOf(folders::kDesktopTemplates) + trimmed + kTemplateExtension);
    return file.isFile();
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

bool numberAllowed(const Rule& rule, double value)
{
    const auto* range = std::get_if<setting_checks::Range>(&rule);
    return !range || range->holds(value);
}

bool textAllowed(const Rule& rule, const QString& value)
{
    const auto* text = std::get_if<TextRule>(&rule);
    return !text || text->allows(value);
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
// was, when the text does not convert to the field's type or fails its rule.
bool takeValue(const Setting& setting, const RegistryValue& value)
{
    struct Visitor {
        const Rule& rule;
        const RegistryValue& value;
        bool operator()(std::int16_t* field) const
        {
            // Rounded as the conversion rounds, halves to even; the range
            // decides before the number is narrowed to 16 bits.
            const double whole = std::nearbyint(value.toDouble());
            if (!setting_checks::int16Allowed(whole) || !numberAllowed(rule, whole))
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
            if (!numberAllowed(rule, number))
                return false;
            *field = number;
            return true;
        }
        bool operator()(QString* field) const
        {
            const QString text = value.toText();
            if (!textAllowed(rule, text))
                return false;
            *field = text;
            return true;
        }
    };
    try {
        return std::visit(Visitor{setting.rule, value}, setting.field);
    } catch (const modRegistry::ValueConversionError&) {
        return false;
    }
}

} // namespace

bool TextRule::allows(const QString& text) const
{
    return text.trimmed().size() >= leastCharacters && setting_checks::nameAllowed(text, mostCharacters)
        && (!alsoNeeds || alsoNeeds(text));
}

std::vector<Setting> settingsOf(SettingsRecord& r)
{
    const auto in = [](const QString& section) { return modSettings::settingsKeyPath() + u'\\' + section; };
    const QString general = in(QStringLiteral("General"));
    const Rule listPosition = setting_checks::kPortfolioListPositions;
    const Rule stepSize = setting_checks::kStepSizes;
    const Rule name = textOf(0, kNameLength);
    std::vector<Setting> list = {
        {general, QStringLiteral("BackUpDate"), &r.General.BackUpDate, textOf(0, kDateTextLength)},
        {general, QStringLiteral("DefaultStartupView"), &r.General.DefaultStartupView, choices(0, 5)},
    };
    for (int i = 0; i < 6; ++i)
        list.push_back({general, QStringLiteral("QuickRefDisplayed %1").arg(i), &r.General.QuickRefDisplayed[i]});
    list.push_back({general, QStringLiteral("KEYBOARD_QuickAccessDefault"), &r.General.KEYBOARD_QuickAccessDefault});

    list.push_back(
        {in(QStringLiteral("Charting")), QStringLiteral("DefaultLayout"), &r.Charting.DefaultLayout, choices(0, 4)});

    const QString portfolio = in(QStringLiteral("Portfolio"));
    auto& p = r.Portfolio;
    list.insert(list.end(), {
        {portfolio, QStringLiteral("DefaultBkrFeeDollar"), &p.DefaultBkrFeeDollar, setting_checks::kFees},
        {portfolio, QStringLiteral("DefaultBkrFeePercent"), &p.DefaultBkrFeePercent, setting_checks::kFees},
        {portfolio, QStringLiteral("DefaultFeeIsDollar"), &p.DefaultFeeIsDollar},
        {portfolio, QStringLiteral("DefaultLayout"), &p.DefaultLayout, choices(0, 8)},
        {portfolio, QStringLiteral("DefaultPortfolio"), &p.DefaultPortfolio, name},
        {portfolio, QStringLiteral("DefaultTransactionView"), &p.DefaultTransactionView, listPosition},
        {portfolio, QStringLiteral("DefaultTransactionMode"), &p.DefaultTransactionMode, listPosition},
        {portfolio, QStringLiteral("DefaultPortfolioChartView"), &p.DefaultPortfolioChartView, listPosition},
        {portfolio, QStringLiteral("DefaultPortfolioChartMode"), &p.DefaultPortfolioChartMode, listPosition},
        {portfolio, QStringLiteral("DefaultPieChartView"), &p.DefaultPieChartView, listPosition},
        {portfolio, QStringLiteral("DefaultShowCashTransactions"), &p.DefaultShowCashTransactions, choices(0, 1)},
    });

    // 1 shows the favourites beside the browser, any other value the browser alone.
    list.push_back({in(QStringLiteral("Browser")), QStringLiteral("BrowserURLsOut"), &r.Browser.BrowserURLsOut,
                    setting_checks::kInt16});

    auto& user = r.UserSettings;
    const QString userGeneral = in(QStringLiteral("UserSettings\\General"));
    const QString priority = in(QStringLiteral("UserSettings\\SymbolPriority"));
    list.insert(list.end(), {
        {userGeneral, QStringLiteral("ShowTOTD"), &user.General.ShowTOTD},
        {userGeneral, QStringLiteral("DesktopTemplate"), &user.General.DesktopTemplate,
         textOf(0, kTemplateNameLength, namesDesktopTemplate)},
        {userGeneral, QStringLiteral("Market"), &user.General.Market,
         textOf(1, kMarketCodeWidth, modMain::marketCodeAllowed)},
        {priority, QStringLiteral("IncludeCurrentHoldings"), &user.SymbolPriority.IncludeCurrentHoldings},
        {priority, QStringLiteral("IncludePriorHoldings"), &user.SymbolPriority.IncludePriorHoldings},
    });
    // The priority names: watch-list names as the name boxes take them.
    const QString marketKey = modSettings::symbolPriorityKeyPath(trimBlanks(user.General.Market));
    for (int i = 0; i < 10; ++i)
        list.push_back({marketKey, modSettings::symbolPriorityValueName(i), &user.SymbolPriority.SymbolPriority[i],
                        textOf(0, setting_checks::kWatchListNameLength), false});

    const QString charting = in(QStringLiteral("UserSettings\\Charting"));
    const QString processor = in(QStringLiteral("UserSettings\\DataProcessor"));
    list.insert(list.end(), {
        {charting, QStringLiteral("ZOOM_ViewExpand"), &user.Charting.ZOOM_ViewExpand, stepSize},
        {charting, QStringLiteral("ZOOM_ViewContract"), &user.Charting.ZOOM_ViewContract, stepSize},
        {charting, QStringLiteral("ZOOM_ViewScroll"), &user.Charting.ZOOM_ViewScroll, stepSize},
        {charting, QStringLiteral("DefaultChartingPeriod"), &user.Charting.DefaultChartingPeriod,
         setting_checks::kChartingPeriods},
        {charting, QStringLiteral("ColourScheme"), &user.Charting.ColourScheme, choices(0, 1)},
        {processor, QStringLiteral("UsePSymbols"), &user.DataProcessor.UsePSymbols},
        {processor, QStringLiteral("PriceInCents"), &user.DataProcessor.PriceInCents},
    });
    return list;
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
    r.UserSettings.General.DesktopTemplate = kDefaultTemplate;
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

bool fieldAllowed(const Setting& setting)
{
    struct Visitor {
        const Rule& rule;
        bool operator()(const std::int16_t* field) const { return numberAllowed(rule, *field); }
        bool operator()(const bool*) const { return true; }
        bool operator()(const double* field) const { return numberAllowed(rule, *field); }
        bool operator()(const QString* field) const { return textAllowed(rule, *field); }
    };
    return std::visit(Visitor{setting.rule}, setting.field);
}

void copyField(const Setting& from, const Setting& to)
{
    std::visit([&](auto* field) { *field = *std::get<decltype(field)>(from.field); }, to.field);
}

// One mistyped value must not stop the program at every start: it gives way
// to its default, and the user is told once which value was refused and what
// is used in its place.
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

modRegistry::RegistryWrite settingWrite(const Setting& setting)
{
    const RegistryValue value = std::visit(
        [](auto* field) {
            using Value = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_same_v<Value, std::int16_t>)
                return RegistryValue(static_cast<std::int32_t>(*field));
            else if constexpr (std::is_same_v<Value, double>)
                // Every digit the number needs, not the 15 a number shows:
                // a fee at the currency's limit shown with 15 digits lies
                // beyond it, and the reader would refuse it.
                return RegistryValue(RegionalSettings::current().formatExact(*field));
            else
                return RegistryValue(*field);
        },
        setting.field);
    return {setting.keyPath, setting.valueName, value, TextValue};
}

} // namespace vd::settings_table
