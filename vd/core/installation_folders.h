// Every folder below the installation folder, named once, relative to it and
// without a trailing "/". The program's paths, the folders it makes at
// start-up, those whose files it replaces whole and the updater's work
// folders are all made from these names.
#pragma once

#include <QString>

#include <array>

namespace vd::folders {

inline constexpr char kModules[] = "Modules";
inline constexpr char kData[] = "Data";
inline constexpr char kMarkets[] = "Data/Markets";
inline constexpr char kSettings[] = "Data/Settings";
inline constexpr char kUrl[] = "Data/URL";
inline constexpr char kBackup[] = "Data/Backup";
inline constexpr char kBackupStaging[] = "Data/Backup/Temp";
inline constexpr char kRestoreStaging[] = "Data/Backup/Temp/Restore";
inline constexpr char kUpdate[] = "Data/Update";
inline constexpr char kUpdateWork[] = "Data/Update/Temp";
inline constexpr char kUpdateUndo[] = "Data/Update/Undo";

inline constexpr char kHelp[] = "Data/Help";
inline constexpr char kHelpErrors[] = "Data/Help/Error";
inline constexpr char kHelpErrorImages[] = "Data/Help/Error/_Images";
inline constexpr char kHelpKnowledgeBase[] = "Data/Help/Knowledge Base";
inline constexpr char kHelpMain[] = "Data/Help/Main";
inline constexpr char kHelpModules[] = "Data/Help/Modules";
inline constexpr char kHelpQuickReference[] = "Data/Help/Quick Reference";
inline constexpr char kHelpTutorials[] = "Data/Help/Tutorials";
inline constexpr char kTips[] = "Data/Help/TOTD";
inline constexpr char kExcludedTips[] = "Data/Help/TOTD/Excluded";

inline constexpr char kHtml[] = "Data/HTML";
inline constexpr char kDesktopImages[] = "Data/HTML/IMAGES_Desktop";
inline constexpr char kReportImages[] = "Data/HTML/IMAGES_Report";
inline constexpr char kDesktopTemplates[] = "Data/HTML/TEMPLATE_Desktop";
inline constexpr char kReportTemplates[] = "Data/HTML/TEMPLATE_Report";

// The folders that hold one folder per market, named by its code.
inline constexpr char kSectors[] = "Data/Sectors";
inline constexpr char kIncoming[] = "Data/Incoming";
inline constexpr char kPriceData[] = "Data/Price Data";
inline constexpr char kPortfolioData[] = "Data/Portfolio Data";
inline constexpr char kInfo[] = "Data/Info";
inline constexpr char kWebContent[] = "Data/Web Content";
inline constexpr char kChartSets[] = "Data/Chart Sets";
inline constexpr char kFilterSets[] = "Data/Filter Sets";
inline constexpr char kWatchLists[] = "Data/Watch Lists";
// Below a market's incoming folder.
inline constexpr char kProcessed[] = "Processed";
inline constexpr char kExcluded[] = "Excluded";

// The fixed folders the start makes when missing, parents before children.
inline constexpr std::array kMadeAtStart = {
    kModules, kData, kChartSets, kFilterSets, kHelp, kHelpErrors, kHelpErrorImages, kHelpKnowledgeBase, kHelpMain,
    kHelpModules, kHelpQuickReference, kTips, kExcludedTips, kHelpTutorials, kHtml, kDesktopImages, kReportImages,
    kDesktopTemplates, kReportTemplates, kIncoming, kPortfolioData, kPriceData, kSettings, kUrl, kWatchLists,
    kWebContent, kInfo, kUpdate, kUpdateWork, kBackup, kBackupStaging, kSectors,
};
// The fixed folders that the work using them makes: the market list's, the
// restore's staging and the launcher's record of what a patch replaced.
inline constexpr std::array kMadeByTheirWork = {kMarkets, kRestoreStaging, kUpdateUndo};

// The folders that every market has: the market's folder in each folder
// that holds one per market, and the two below its incoming folder.
struct MarketFolder {
    const char* perMarket;
    const char* below;
};
inline constexpr std::array<MarketFolder, 11> kMarketFolders = {{
    {kSectors, nullptr}, {kIncoming, nullptr}, {kIncoming, kProcessed}, {kIncoming, kExcluded},
    {kPriceData, nullptr}, {kPortfolioData, nullptr}, {kInfo, nullptr}, {kWebContent, nullptr},
    {kChartSets, nullptr}, {kFilterSets, nullptr}, {kWatchLists, nullptr},
}};

// `folder` below `installation`, ending in "/".
QString pathBelow(const QString& installation, const char* folder);
// `folder` below the installation folder, ending in "/".
QString pathOf(const char* folder);
// The market `code`'s folder in `perMarketFolder` (then `below` it, when
// given), below the installation folder, ending in "/".
QString marketPathOf(const char* perMarketFolder, const QString& code, const char* below = nullptr);
// The last level of `folder`, for opening it below its parent's handle.
QString lastLevel(const char* folder);

} // namespace vd::folders
