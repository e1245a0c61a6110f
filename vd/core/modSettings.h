// The user's settings: one record in memory for the whole run, which every
// subsystem reads and writes directly, filled from the registry at start-up,
// written back when the program saves, and given its defaults on the first
// start. Every setting is a REG_SZ text below the key
// SOFTWARE\Pemrick\Vendrel\Settings of HKEY_LOCAL_MACHINE, one sub-key per
// section: 16-bit values as decimal text, Booleans as "True" or "False",
// floating-point values in the user's regional number format, texts unchanged.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace vd::modSettings {

// The settings, grouped by their registry section in the order of the
// sections; each field is stored under the value name of its own name.
struct SettingsRecord {
    struct GeneralSection { // General
        QString BackUpDate; // last general backup, a short date text; empty when none
        std::int16_t DefaultStartupView = 0; // the MainView the program opens with
        std::array<bool, 6> QuickRefDisplayed{}; // per MainView: quick-reference pane shown ("QuickRefDisplayed 3")
        bool KEYBOARD_QuickAccessDefault = false; // Enter in the symbol box: quick-access menu (True) or web lookup
        bool operator==(const GeneralSection&) const = default;
    };
    struct ChartingSection { // Charting
        std::int16_t DefaultLayout = 0; // charting view layout style 0 to 4
        bool operator==(const ChartingSection&) const = default;
    };
    struct PortfolioSection { // Portfolio
        double DefaultBkrFeeDollar = 0; // default brokerage, an amount of money
        double DefaultBkrFeePercent = 0; // default brokerage, percent of the trade's value
        bool DefaultFeeIsDollar = false; // brokerage entered as an amount (True) or a percentage
        std::int16_t DefaultLayout = 0; // portfolio view layout style 0 to 8
        QString DefaultPortfolio; // portfolio displayed at start (stored padded to 30, read trimmed)
        std::int16_t DefaultTransactionView = 0; // list index of cmbTransView
        std::int16_t DefaultTransactionMode = 0; // list index of cmbTransHistoryMode
        std::int16_t DefaultPortfolioChartView = 0; // list index of cmbPortfolioChartView
        std::int16_t DefaultPortfolioChartMode = 0; // list index of cmbPortfolioChartMode
        std::int16_t DefaultPieChartView = 0; // list index of cmbPieChartView
        std::int16_t DefaultShowCashTransactions = 0; // chkShowCashTransactions: 0 clear, 1 ticked
        bool operator==(const PortfolioSection&) const = default;
    };
    struct BrowserSection { // Browser
        std::int16_t BrowserURLsOut = 0; // web view layout: 1 favourites beside the browser
        bool operator==(const BrowserSection&) const = default;
    };
    struct UserGeneralSection { // UserSettings\General
        bool ShowTOTD = false; // tip of the day when the interface comes up
        QString DesktopTemplate; // name of the desktop page template
        QString Market; // code of the market made current at start
        bool operator==(const UserGeneralSection&) const = default;
    };
    struct UserSymbolPrioritySection { // UserSettings\SymbolPriority
        bool IncludeCurrentHoldings = false;
        bool IncludePriorHoldings = false;
        // Up to ten watch-list names of the current market's priority list,
        // under UserSettings\SymbolPriority\<market code> as "WatchLists0" to "WatchLists9".
        std::array<QString, 10> SymbolPriority;
        bool operator==(const UserSymbolPrioritySection&) const = default;
    };
    struct UserChartingSection { // UserSettings\Charting
        std::int16_t ZOOM_ViewExpand = 0; // points a widening range button moves
        std::int16_t ZOOM_ViewContract = 0; // points a narrowing range button moves
        std::int16_t ZOOM_ViewScroll = 0; // points a scrolling range button moves
        std::int16_t DefaultChartingPeriod = 0; // weekday points of every chart
        std::int16_t ColourScheme = 0; // 0 blue and grey, 1 white
        bool operator==(const UserChartingSection&) const = default;
    };
    struct UserDataProcessorSection { // UserSettings\DataProcessor
        bool UsePSymbols = false; // process the priority symbols
        bool PriceInCents = false; // import prices are in cents
        bool operator==(const UserDataProcessorSection&) const = default;
    };
    struct UserSettingsSections {
        UserGeneralSection General;
        UserSymbolPrioritySection SymbolPriority;
        UserChartingSection Charting;
        UserDataProcessorSection DataProcessor;
        bool operator==(const UserSettingsSections&) const = default;
    };

    GeneralSection General;
    ChartingSection Charting;
    PortfolioSection Portfolio;
    BrowserSection Browser;
    UserSettingsSections UserSettings;
    bool operator==(const SettingsRecord&) const = default;
};

// The one record of the run, held by the core's context. It starts zeroed;
// resetRecord() zeroes it again.
SettingsRecord& record();
void resetRecord();

// The key of the settings below HKEY_LOCAL_MACHINE.
QString settingsKeyPath();
// The key of a market's priority watch lists, and the value name of list `index` (0 to 9).
QString symbolPriorityKeyPath(const QString& marketCode);
QString symbolPriorityValueName(int index);

// The settings as the registry holds them now, each read and checked as at
// start (a refused value gives its default), without making a market current.
// Dialogs that show or compare a stored value take it from here.
SettingsRecord storedSettings();
// Reads the ten priority watch-list names of the record's market into the
// record, each checked as every other setting is; writes them under the key
// of the market `marketCode`, a failed save told as Save_Settings tells it.
void readSymbolPriority();
void writeSymbolPriority(const QString& marketCode);

// Fills the record from the registry, creating the defaults first when the
// Settings key is missing, and makes the saved market current. A missing
// value reads as 0, False or "". A stored text that does not convert to its
// field's type, or that fails the check the setting's dialog applies (its
// range, list position, fee limit, text length, a listed market), gives the
// setting's default, and the user is told once.
void Setup_Settings();
// Takes the current state of the views into the record and writes every
// field, all in one save; a field that holds what the reader would refuse
// is given, and stored as, its default. A save that fails is never silent
// (see unsaved_settings.h).
void Save_Settings();
// Sets the defaults, writes every field but BackUpDate in one save (a first
// start killed meanwhile leaves no Settings key or a whole one), then runs
// Setup_Settings.
void Generate_DefaultSettings();


} // namespace vd::modSettings
