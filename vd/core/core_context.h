// The program-wide state of the application core: the path globals, the
// market list and the current market's folders, the view on display, the
// remembered screen size, the settings record, the minute schedule and the
// registry faults already shown. One object, reached through vd::core(),
// reset as a whole by tests. What is installed from outside (hooks, pins, the
// fatal reporter) lives in vd::seams() instead, so resetting the core's data
// leaves it in place.
#pragma once

#include "vd/core/modSettings.h"
#include "vd/core/modTimer.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <set>
#include <tuple>

namespace vd {

// The characters of a market code in the market list.
inline constexpr int kMarketCodeWidth = 30;

// One entry of the market list Data/Markets/Markets.vdm (182 bytes).
struct MarketRecord {
    QString Code;          // 30 characters, used trimmed as folder and registry name
    QString Name;          // 150 characters, shown trimmed
    std::int16_t Icon = 0; // index in the shared image list
};

struct CoreContext {
    // Folders below the installation folder, each ending in "/", and the schedule file.
    QString ModulesPath, SchedulePath, SettingsPath, UrlPath, HelpPath, HtmlPath, BackupPath;

    // The market list: element 0 is empty, elements 1 to n are the file's records.
    QString MarketsFile;
    QList<MarketRecord> MarketList{MarketRecord{}};
    // The current market's display name (trimmed).
    QString MarketName;

    // The current market's folders, each ending in "/", and its sector file.
    QString WebContentPath, SectorsFile, WatchListPath, PriceDataPath, IncomingPath, ProcessedPath, ExcludedPath,
        InfoPath, PortfolioPath, FilterSetPath, ChartSetPath;

    // The main view on display (0 Desktop ... 5 Help Desk).
    std::int16_t CurrentView = 0;
    // The layout style each main view applies (portfolio 1, charting 2, web 4
    // and help desk 5 store theirs; desktop and market have one layout).
    std::array<std::int16_t, 6> ViewLayoutStyle{};
    // The screen size in twips when the interface was last brought up or hidden.
    std::int32_t RememberedScreenWidth = 0;
    std::int32_t RememberedScreenHeight = 0;

    // True while the splash window or the about box is loaded.
    bool SplashDisplayed = false;

    // The one settings record of the run; zeroed until the settings are read.
    modSettings::SettingsRecord Settings;
    // The minute schedule's table and the minute of its next check.
    ScheduleState Schedule;
    // The registry faults the fault box has shown (routine, number,
    // description): each is shown once, so a fault that recurs at every call
    // does not bury the user in boxes.
    std::set<std::tuple<QString, int, QString>> ShownRegistryFaults;
    // The user has been told that the settings could not be saved, and no
    // save has succeeded since: a save that fails again (the exit saves
    // after the options did) is not told twice.
    bool SettingsSaveFailureTold = false;
    // The refused stored values already reported (file and value name), each
    // reported once a run.
    std::set<QString> ShownRefusedValues;

    void reset() { *this = CoreContext{}; }
};

CoreContext& core();

} // namespace vd
