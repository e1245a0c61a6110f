#include "vd/shell/startup.h"

#include "platform/registry/registry.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/main_window.h"
#include "platform/ui/nested_loops.h"
#include "platform/ui/platform_message_box.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting/charting_context.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/file_replacement_batch.h"
#include "vd/core/installation_folders.h"
#include "vd/core/installation_marker.h"
#include "vd/core/modMain.h"
#include "vd/core/modSettings.h"
#include "vd/core/modTimer.h"
#include "vd/core/unsaved_settings.h"
#include "vd/core/unusable_place.h"
#include "vd/core/window_hooks.h"
#include "vd/core_modules/modModules.h"
#include "vd/html_views/VIEW_frmDesktop.h"
#include "vd/html_views/clsNotifications.h"
#include "vd/html_views/modBrowser.h"
#include "vd/indicators/indicator_classes.h"
#include "vd/market_data/import_journal.h"
#include "vd/market_data/market_data_context.h"
#include "vd/market_data/modSectors.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/oscillators/oscillator_classes.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/reports/modReports.h"
#include "vd/shell/CD_frmSystray.h"
#include "vd/shell/TOOLBAR_frmBottom.h"
#include "vd/shell/backup_leftovers.h"
#include "vd/shell/interface_forms.h"
#include "vd/shell/modKeyboard.h"
#include "vd/shell/modMain_interface.h"
#include "vd/shell/modMenu.h"
#include "vd/shell/program_hooks.h"
#include "vd/shell/restore_staging.h"
#include "vd/shell/shell_context.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmSplash.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/VDBAS_CommonDialog.h"
#include "vd/ui_common/fatal_report.h"
#include "vd/ui_common/modFonts.h"
#include "vd/ui_common/modListView.h"
#include "vd/ui_common/modScreenRes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include <memory>
#include <optional>

namespace vd::modMain {

namespace {
void passMessageLoop() { platform::ui::passEventsDuringWork(); }

// Stage 9: the schedule remembers the minute and makes that minute's check
// at once, so that a schedule file it cannot use is told with the start's
// other places; the bottom toolbar's clock, which starts when the toolbar
// loads, ticks it from then on.
void startSchedule()
{
    modTimer::SCHEDULE_Init();
    modTimer::SCHEDULE_Tick();
    TOOLBAR_frmBottom::instance();
}

// Stage 8: the classes of the chart items register how they are made, then
// the registry makes one object of each.
void startIndicators()
{
    indicator_classes::registerIndicatorClasses(chartItems().Factories);
    oscillator_classes::registerOscillatorClasses(chartItems().Factories);
    modIndicators::INDICATORS_Startup();
}

// A settings file found damaged was set aside and the settings started from
// their defaults: the user is told, with the name of the copy kept.
void showSettingsDamage()
{
    for (const QString& report : platform::registry::takeDamageReports())
        CD_frmMsgbox::VD_Msgbox(report, CD_frmMsgbox::OkOnly, QStringLiteral("Damaged Settings"));
}

// What writes cut short by a kill or a power cut left, dealt with once the
// markets are known and before anything reads their data: the price files
// an interrupted import had begun to add to are put back, and the
// temporary files of every writer's replacements are removed, the
// registry's among them.
void recoverInterruptedWrites()
{
    if (const std::optional<QString> problem = ImportJournal::undoInterrupted())
        CD_frmMsgbox::VD_Msgbox(*problem, CD_frmMsgbox::OkOnly, QStringLiteral("Interrupted Import"));
    for (const QString& folder : ReplacedFileFolders())
        FileReplacementBatch::removeLeftovers(folder);
    platform::registry::removeInterruptedSave();
}

// Stage 4: the market list, one pass, then the settings, which make the
// saved market current.
void startMarketsAndSettings()
{
    Startup_Markets();
    recoverInterruptedWrites();
    passMessageLoop();
    unsaved_settings::reportLastSessionUnsaved();
    modSettings::Setup_Settings();
    showSettingsDamage();
}

void setPathGlobals()
{
    auto& c = core();
    c.ModulesPath = folders::pathOf(folders::kModules);
    c.SettingsPath = folders::pathOf(folders::kSettings);
    c.SchedulePath = c.SettingsPath + QStringLiteral("Schedule.vd_");
    c.UrlPath = folders::pathOf(folders::kUrl);
    c.HelpPath = folders::pathOf(folders::kHelp);
    c.HtmlPath = folders::pathOf(folders::kHtml);
    c.BackupPath = folders::pathOf(folders::kBackup);
}

// Stage 13: the views whose subsystems are built register their forms, then
// every view is loaded.
void loadMainViews()
{
    shell::registerInterfaceForms();
    UTIL_modForm::FORMS_Startup();
}

// Stage 15: the hidden tray form, unless an earlier use loaded it.
void loadTrayPresence() { CD_frmSystray::instance(); }
} // namespace

std::vector<StartupStage> startupStages()
{
    return {
        {QStringLiteral("Checking Folder Structure..."), CHECK_FolderStructure, 0},
        {QStringLiteral("Initialising Column Views..."), modListView::LISTVIEW_Startup, 1},
        {QStringLiteral("Initialising Fonts..."), modFonts::Startup_fonts, 1},
        {QStringLiteral("Initialising Market Lists..."), startMarketsAndSettings, 1},
        {QStringLiteral("Initialising Industry Sectors..."), modSectors::STARTUP_Sectors, 1},
        {QStringLiteral("Registering External Modules..."), modModules::MODULES_Register, 1},
        {QStringLiteral("Recieving Notifications from Modules..."), html_views::CreateDesktopNotifications, 0},
        {QStringLiteral("Initialising Indicators and Oscillators..."), startIndicators, 1},
        {QStringLiteral("Initialising Schedule System..."), startSchedule, 1},
        {QStringLiteral("Initialising Watch Lists..."), modMarketWatch::SETUP_WatchLists, 1},
        {QStringLiteral("Initialising Portfolio Management System..."), modPortfolio::Startup_Portfolios, 1},
        {QStringLiteral("Initialising Charting Management System..."), modIndicators::INDICATOR_Setup, 1},
        {QStringLiteral("Fast-Loading Main Views..."), loadMainViews, 1},
        {QStringLiteral("Initialising External Web Content"), modBrowser::Startup_WebContent, 1},
        {QStringLiteral("Loading System Tray Presence..."), loadTrayPresence, 1},
        {QStringLiteral("Initialising Keyboard Handler..."), modKeyboard::STARTUP_Keyboard, 1},
        {QStringLiteral("Initialising Reports Handler..."), modReports::STARTUP_Reports, 1},
    };
}

void settleInterruptedWork()
{
    shell::settleInterruptedRestore(shell::restoreStagingFolder());
    shell::removeBackupLeftoversAtStart(folders::pathOf(folders::kBackupStaging));
}

void Startup()
{
    guarded("modMain", "Startup", [] {
        // The windows loaded below reach each other through the hooks.
        shell::installProgramHooks();
        settleInterruptedWork();
        auto& splash = shellContext().Splash;
        splash = std::make_unique<CD_frmSplash>();
        splash->centreOnScreen();
        splash->Show();
        for (const StartupStage& stage : startupStages()) {
            splash->lblInfo->setText(stage.text);
            // A file or folder a stage cannot use is told, and the start
            // goes on with the next stage.
            runTellingPlaces(stage.run);
            for (int pass = 0; pass < stage.messageLoopPasses; ++pass)
                passMessageLoop();
        }
        splash->lblInfo->setText(QStringLiteral("Load complete..."));
        splash->tmrSplash->start();
    });
}

void resetSubsystemState(const platform::ui::Form* running)
{
    platform::ui::destroyFormInstancesExcept(running);
    // The hooks the destroyed windows installed; the new ones install theirs as they load.
    windowHooks() = WindowHooks{};
    core().reset(); // the settings record and the schedule with it
    marketData().reset();
    marketWatch().reset();
    portfolios().reset();
    modListView::columnTables().reset();
    charting().reset();
    chartItems().reset();
    VDBAS_CommonDialog::settings().reset();
    modModules::ModuleTable().clear();
    modMain::resetInterfaceState();
}

void Main()
{
    guarded("modMain", "Main", [] {
        const platform::shell::MarkerState marker = installation_marker::acquire(kRunningMarker);
        if (marker.kind == platform::shell::MarkerState::HeldByAnother)
            return; // another instance runs
        if (marker.kind == platform::shell::MarkerState::Unusable) {
            platform::ui::platformMessageBox(installation_marker::unusableMessage(marker), QStringLiteral("Vendrel"));
            return;
        }
        // Tested once this program holds its own marker, which the launcher
        // tests after it took its own: the two never both go on. While the
        // launcher applies patches the installation is half old, half new.
        const platform::shell::MarkerState launcher = installation_marker::test(installation_marker::kLauncherMarker);
        if (launcher.kind != platform::shell::MarkerState::Free) {
            platform::shell::InstanceMarker::release(kRunningMarker);
            platform::ui::platformMessageBox(
                launcher.kind == platform::shell::MarkerState::HeldByAnother
                    ? QStringLiteral("Vendrel is being updated and cannot start until the update is finished. Please "
                                     "start it again once the update window has closed.")
                    : installation_marker::unusableMessage(launcher),
                QStringLiteral("Vendrel"));
            return;
        }
        installFatalReporter();
        marketData().messageBox = [](const QString& text, const QString& title) {
            CD_frmMsgbox::VD_Msgbox(text, CD_frmMsgbox::OkOnly, title);
        };
        setPathGlobals();
        shell::registerInterfaceForms();
        core().RememberedScreenHeight = modScreenRes::ScreenRes().Height;
        core().RememberedScreenWidth = modScreenRes::ScreenRes().Width;
        UTIL_modForm::setExitSteps({{}, modModules::MODULES_UnRegister, modIndicators::INDICATORS_Unload});
        Startup();
        core().CurrentView = modSettings::record().General.DefaultStartupView;
        ShowMainInterface();
    });
}

void Save_Data()
{
    guarded("modMain", "Save_Data", [] {
        // Each saved on its own: a file or folder that refuses one is told,
        // and the others are still saved.
        for (void (*save)() : {modSettings::Save_Settings, modPortfolio::PORTFOLIO_Save, modBrowser::URL_Save,
                               modListView::LISTVIEW_Save})
            runTellingPlaces(save);
    });
}

namespace {
// Saves the portfolios of the market left; a save refused says, when the
// market was to change, that it was not.
void savePortfoliosLeaving(bool change)
{
    try {
        modPortfolio::PORTFOLIO_Save();
    } catch (const UnusablePlace& place) {
        if (!change)
            throw;
        throw place.saying(place.notDone() + QStringLiteral(" The market was not changed."));
    }
}
} // namespace

void SaveMarket(const QString& oldCode, bool change, const QString& newCode)
{
    guarded("modMain", "SaveMarket", [&] {
        // The files of the market the user chose are read again here: what
        // cannot be read is told at each change, not once a run as at the
        // start.
        const ToldAtAction toldAtChange;
        // The market left is saved before anything of the new one is read:
        // a save its files refuse stops the change with the market as it
        // was. Portfolios their load left unread were told of then: leaving
        // the market has nothing of them to save.
        if (!modPortfolio::portfoliosLeftUnread())
            savePortfoliosLeaving(change);
        modSettings::writeSymbolPriority(oldCode);
        if (!change)
            return;
        core().SectorsFile = modMain::sectorsFileOf(newCode);
        modSectors::STARTUP_Sectors();
        QString code = newCode;
        LoadMarket(code);
        modPortfolio::ClearPortfolioList();
        modPortfolio::Startup_Portfolios();
        if (const QStringList names = modPortfolio::portfolioNames(); !names.isEmpty())
            modPortfolio::PORTFOLIO_Display(names.first().trimmed());
        if (core().CurrentView == 1)
            modMain::Switch_View(1);
        modBrowser::ReadWebContent();
        html_views::refreshDesktop();
        modMenu::MENU_Dispatch(QStringLiteral("picButtonOne"), QStringLiteral("Clear: All"));
    });
}

} // namespace vd::modMain
