#include "vd/core/modSettings.h"

#include "vd/core/fatal_error.h"
#include "vd/core/core_context.h"
#include "vd/core/setting_checks.h"
#include "vd/core/settings_table.h"
#include "vd/core/unsaved_settings.h"
#include "vd/core/modMain.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/modRegistry.h"
#include "vd/core/window_hooks.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace vd::modSettings {

using platform::registry::HKEY_LOCAL_MACHINE;

namespace {

const QString ProductKeyPath = QStringLiteral("SOFTWARE\\Pemrick\\Vendrel\\");

using settings_table::Setting;

// Reads the settings of `r` that `wanted` picks, each checked by its rule;
// a refused value gives way to its default: the same setting of a record
// that holds the defaults, in the same place of its list.
void readSettings(SettingsRecord& r, const std::function<bool(const Setting&)>& wanted)
{
    SettingsRecord defaults;
    settings_table::setDefaults(defaults);
    const std::vector<Setting> settings = settings_table::settingsOf(r);
    const std::vector<Setting> byDefault = settings_table::settingsOf(defaults);
    for (std::size_t i = 0; i < settings.size(); ++i)
        if (wanted(settings[i]))
            settings_table::readSetting(settings[i], byDefault[i]);
}

// Writes the settings of the record that `wanted` picks, all in one save of
// the registry: a process killed meanwhile leaves all of them or none. A
// value its own reader would refuse (a missing value read as 0, a choice
// the program could not make) is not stored: the setting gets its default,
// in the record too, and that is stored. False when they could not be
// stored.
bool writeSettingsWhere(const std::function<bool(const Setting&)>& wanted)
{
    SettingsRecord defaults;
    settings_table::setDefaults(defaults);
    const std::vector<Setting> settings = settings_table::settingsOf(record());
    const std::vector<Setting> byDefault = settings_table::settingsOf(defaults);
    std::vector<modRegistry::RegistryWrite> writes;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const Setting& setting = settings[i];
        if (!wanted(setting))
            continue;
        if (!settings_table::fieldAllowed(setting))
            settings_table::copyField(byDefault[i], setting);
        writes.push_back(settings_table::settingWrite(setting));
    }
    return modRegistry::RegistrySetKeyValues(HKEY_LOCAL_MACHINE, writes);
}

bool writeSettings(bool withBackUpDate)
{
    return writeSettingsWhere([withBackUpDate](const Setting& setting) {
        return withBackUpDate || setting.valueName != QStringLiteral("BackUpDate");
    });
}

bool isPriorityName(const Setting& setting) { return !setting.readAtStart; }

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
        readSettings(r, [](const Setting& setting) { return !isPriorityName(setting); });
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

SettingsRecord storedSettings()
{
    SettingsRecord stored = record();
    readSettings(stored, [](const Setting&) { return true; });
    stored.Portfolio.DefaultPortfolio = trimBlanks(stored.Portfolio.DefaultPortfolio);
    return stored;
}

void readSymbolPriority()
{
    readSettings(record(), isPriorityName);
}

void writeSymbolPriority(const QString& marketCode)
{
    // The names are kept under the key of the record's market.
    QString& market = record().UserSettings.General.Market;
    const QString current = market;
    market = marketCode;
    const bool stored = writeSettingsWhere(isPriorityName);
    market = current;
    unsaved_settings::noteSaveOutcome(stored);
}

void Setup_Settings()
{
    vd::guarded("modSettings", "Setup_Settings", [] { setup(true); });
}

void Save_Settings()
{
    vd::guarded("modSettings", "Save_Settings", [] {
        takeProgramState(record());
        unsaved_settings::noteSaveOutcome(writeSettings(true));
    });
}

void Generate_DefaultSettings()
{
    vd::guarded("modSettings", "Generate_DefaultSettings", [] {
        settings_table::setDefaults(record());
        writeSettings(false);
    });
    vd::guarded("modSettings", "Setup_Settings", [] { setup(false); });
}


} // namespace vd::modSettings
