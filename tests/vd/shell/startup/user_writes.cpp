#include "tests/vd/shell/startup/user_writes.h"

#include "tests/support/builders/builders.h"
#include "vd/market_data/CompanyInfoRecord.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The portfolios' set committed: its marker renamed into place.
const QString kPortfolioSetCommit = QStringLiteral("rename Portfolio Data/ASX/Portfolio.commit");

} // namespace

QDate lastWeekday()
{
    QDate day = QDate::currentDate().addDays(-1);
    while (day.dayOfWeek() > Qt::Friday)
        day = day.addDays(-1);
    return day;
}

std::vector<UserWrite> userWrites()
{
    const QString pickedDay = QStringLiteral("date picker\t\t") + lastWeekday().toString(Qt::ISODate);
    return {
        {.caller = QStringLiteral("vd/security_info_forms/CD_frmStockInfoWizard.cpp"),
         .action = QStringLiteral("the information wizard's Finish"),
         .file = kInfoFile,
         .open = {QStringLiteral("txtWebLookup=ZQA"), QStringLiteral("lblQuickAccess"),
                  QStringLiteral("lstMenu=View/Edit Information")},
         .write = {QStringLiteral("lblFinish")},
         // Closed without saving, when it is still open.
         .close = {QStringLiteral("?lblExit")},
         .commit = QStringLiteral("rename Info/ASX/_ZQA.vdi")},
        // The bar of the last weekday, typed for ZQA, a symbol held.
        {.caller = QStringLiteral("vd/market_data_upkeep/CD_frmIntelligentManualDataEntry.cpp"),
         .action = QStringLiteral("manual data entry's Add"),
         .file = kPriceFile,
         .open = {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Intelligent Manual Data Entry"),
                  QStringLiteral("lblDate"), QStringLiteral("txtHigh=3"), QStringLiteral("txtLow=1"),
                  QStringLiteral("txtOpen=2"), QStringLiteral("txtClose=2"), QStringLiteral("txtVolume=100")},
         .write = {QStringLiteral("lblAddData")},
         // Closed with the symbol still to be updated.
         .close = {QStringLiteral("?lblOK")},
         .answers = {pickedDay, QStringLiteral("message box\tExit Confirmation\t6")},
         .commit = QStringLiteral("rename Price Data/ASX/_ZQA.vdd")},
        // Opened from the information manager, which is closed after it.
        {.caller = QStringLiteral("vd/market_data_upkeep/CD_frmSplitAdjustment.cpp"),
         .action = QStringLiteral("split adjustment's OK"),
         .file = kPriceFile,
         .open = {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Information Manager"),
                  QStringLiteral("lstSymbols=ZQA"), QStringLiteral("lblSplitAdjustment"),
                  QStringLiteral("txtRatioLeft=1"), QStringLiteral("txtRatioRight=2")},
         .write = {QStringLiteral("lblOK")},
         .close = {QStringLiteral("?lblCancel"), QStringLiteral("?lblOK")},
         .commit = QStringLiteral("rename Price Data/ASX/_ZQA.vdd")},
        // ZQA renamed ZQB, whose information is replaced when the user agrees.
        {.caller = QStringLiteral("vd/market_data_upkeep/symbol_rename.cpp"),
         .action = QStringLiteral("Rename Company's OK"),
         .file = kRenamedInfoFile,
         .open = {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Information Manager"),
                  QStringLiteral("lstSymbols=ZQA"), QStringLiteral("lblRenameCompany"),
                  QStringLiteral("txtNewSymbol=ZQB")},
         .write = {QStringLiteral("lblOK")},
         .close = {QStringLiteral("?lblExit"), QStringLiteral("?lblOK")},
         .answers = {QStringLiteral("message box\tConfirm Rename\t6"),
                     QStringLiteral("message box\tConfirm Rename\t6")},
         .commit = kPortfolioSetCommit},
        // The options saved with the quote page chosen: the rest of the
        // options are stored and the dialog closes, so the second attempt
        // opens it again.
        {.caller = QStringLiteral("vd/shell/OPTIONS_frmOptions.cpp"),
         .action = QStringLiteral("the options' save"),
         .file = kWebContentChoices,
         .write = {QStringLiteral("lblOptions"), QStringLiteral("lblSave")},
         .again = {QStringLiteral("lblOptions"), QStringLiteral("lblSave")},
         .commit = QStringLiteral("rename Web Content/ASX/Settings.vdn")},
        // A filter set named in the designer, which stays open after a
        // save that failed; closed by applying the filter.
        {.caller = QStringLiteral("vd/market_watch/filter_sets.cpp"),
         .action = QStringLiteral("a filter set's save"),
         .file = kFilterSetFile,
         .open = {QStringLiteral("lblFilter")},
         .write = {QStringLiteral("lblSave")},
         .close = {QStringLiteral("?lblApply")},
         .answers = {kNamed, kNamed},
         .view = kMarketView,
         .commit = QStringLiteral("rename Filter Sets/ASX/FilterSets.vdf")},
        // A symbol added to a saved watch list in its editor, opened from
        // the manager: a list with symbols in it, which a full disk refuses
        // as well. The editor stays open after a save that failed, the
        // symbol still listed; closed without saving, then the manager.
        {.caller = QStringLiteral("vd/market_watch/modMarketWatch.cpp"),
         .action = QStringLiteral("a watch list's save"),
         .file = kWatchList,
         .open = {QStringLiteral("lblList"), QStringLiteral("lstMenu=Manage Watch Lists"),
                  QStringLiteral("lstSavedLists=Kept"), QStringLiteral("lblEditList"), QStringLiteral("txtSymbol=ZQA"),
                  QStringLiteral("lblAdd")},
         .write = {QStringLiteral("lblOK")},
         .close = {QStringLiteral("?lblExit"), QStringLiteral("?lblOK")},
         .view = kMarketView,
         .commit = QStringLiteral("rename Watch Lists/ASX/Kept.vdl")},
        // A purchase of ZQA with a stop loss and a target price: one action
        // with its alerts, so nothing is recorded and the dialog stays open
        // for the second attempt, its OK pressed again.
        {.caller = QStringLiteral("vd/portfolio_dialogs/PORTFOLIO_frmBuy.cpp"),
         .action = QStringLiteral("a buy's alerts"),
         .file = kInfoFile,
         .write = kBuy,
         .close = {QStringLiteral("?lblExit")},
         .answers = {pickedDay},
         .view = kPortfolioView,
         .commit = kPortfolioSetCommit},
        // An instalment paid on ZQD, an instalment warrant held, and taken
        // off its exercise price: one action, so nothing is recorded and the
        // dialog stays open for the second attempt, its OK pressed again.
        {.caller = QStringLiteral("vd/portfolio_dialogs/PORTFOLIO_frmInstalment.cpp"),
         .action = QStringLiteral("an instalment's price"),
         .file = kInstalmentInfoFile,
         .write = kPayInstalment,
         .close = {QStringLiteral("?lblExit")},
         .answers = {pickedDay, QStringLiteral("message box\tUpdate Stockinfo File\t6"),
                     QStringLiteral("message box\tUpdate Stockinfo File\t6")},
         .view = kPortfolioView,
         .commit = kPortfolioSetCommit},
        // The outstanding balance of ZQC, an endowment warrant held: stored
        // first, so nothing is recorded and the dialog stays open.
        {.caller = QStringLiteral("vd/portfolio_dialogs/PORTFOLIO_frmUpdateBalance.cpp"),
         .action = QStringLiteral("Update Balance"),
         .file = kBalanceInfoFile,
         .open = {QStringLiteral("lstPV=ZQC"), QStringLiteral("picOBalance"), QStringLiteral("txtNewBalance=1.5"),
                  QStringLiteral("lblDate")},
         .write = {QStringLiteral("lblOK")},
         .close = {QStringLiteral("?lblExit")},
         .answers = {pickedDay},
         .view = kPortfolioView,
         .commit = kPortfolioSetCommit},
        // Saved with everything else as a portfolio is deleted (and at the
        // exit, and before a restore).
        {.caller = QStringLiteral("vd/ui_common/modListView.cpp"),
         .action = QStringLiteral("the grid columns' save"),
         .file = kColumnsFile,
         .open = {QStringLiteral("lblPortfolioList"), QStringLiteral("lstMenu=Manage Portfolios")},
         .write = {QStringLiteral("lstPortfolios=Second"), QStringLiteral("lblDelete")},
         .close = {QStringLiteral("?lblOK")},
         .answers = {QStringLiteral("message box\tDelete Confirmation\t6"),
                     QStringLiteral("message box\tDelete Confirmation\t6")},
         .again = {QStringLiteral("?lstPortfolios=Third"), QStringLiteral("?lblDelete")},
         .changes = {QStringLiteral("Data/Portfolio Data/"), QStringLiteral("Data/Settings/list_1.vd_"),
                     QStringLiteral("Data/Settings/list_2.vd_")},
         .view = kPortfolioView,
         // The deletion's own save; the save of all data follows it.
         .commit = kPortfolioSetCommit},
        // The portfolio performance report, made again for the second
        // attempt; it leaves the program in the web view.
        {.caller = QStringLiteral("vd/reports/shared_report.cpp"),
         .action = QStringLiteral("a report's page"),
         .file = kReportPage,
         .write = {QStringLiteral("lblReports"), QStringLiteral("lstMenu=Portfolio Performance")},
         .answers = {kReportOptions, kReportOptions},
         .again = {QStringLiteral("lblReports"), QStringLiteral("lstMenu=Portfolio Performance")},
         .view = kDesktopView,
         .commit = QStringLiteral("rename HTML/Report.html")},
        // The chart of ZQA saved as a chart set, twice under one name (the
        // first was not stored).
        {.caller = QStringLiteral("vd/charting_window/chart_sets.cpp"),
         .action = QStringLiteral("a chart set's save"),
         .file = QStringLiteral("Data/Chart Sets/ASX/Mine.vdc"),
         .open = {QStringLiteral("txtWebLookup=ZQA"), QStringLiteral("lblQuickAccess"),
                  QStringLiteral("lstMenu=View Price Chart"), QStringLiteral("?picView[2]")},
         .write = {QStringLiteral("lblViewManager"), QStringLiteral("lstMenu=Save Current Setup")},
         .answers = {QStringLiteral("message box\tAction Confirmation\t6"),
                     QStringLiteral("message box\tAction Confirmation\t6"), kNamed, kNamed},
         .again = {QStringLiteral("lblViewManager"), QStringLiteral("lstMenu=Save Current Setup")},
         .atFolder = true,
         .commit = QStringLiteral("rename Chart Sets/ASX/Mine.vdc")},
        // A portfolio deleted, its three files replaced together: the way
        // is planted at their folder, which the box names (the start opens
        // them to be written, so they stay writable). Its own start: a
        // refused portfolio folder would stop the buy, the instalment and
        // the columns' rows before their own writes. The manager stays
        // open with the portfolio still listed.
        {.caller = QStringLiteral("vd/portfolio/modPortfolioIO.cpp"),
         .action = QStringLiteral("the portfolios' save"),
         .file = QStringLiteral("Data/Portfolio Data/ASX"),
         .open = {QStringLiteral("lblPortfolioList"), QStringLiteral("lstMenu=Manage Portfolios")},
         .write = {QStringLiteral("lstPortfolios=Kept"), QStringLiteral("lblDelete")},
         .close = {QStringLiteral("?lblOK")},
         .answers = {QStringLiteral("message box\tDelete Confirmation\t6"),
                     QStringLiteral("message box\tDelete Confirmation\t6")},
         .again = {QStringLiteral("?lstPortfolios=Kept"), QStringLiteral("?lblDelete")},
         .changes = {QStringLiteral("Data/Settings/list_")},
         .view = kPortfolioView,
         .start = 1},
        {.caller = QStringLiteral("vd/html_views/modDesktop.cpp"),
         .action = QStringLiteral("the desktop page"),
         .background = QStringLiteral("the program brings the desktop page up to date by itself: told once a run; "
                                      "in a change of market and the options' save once in each (the action "
                                      "reads table drives those)")},
        {.caller = QStringLiteral("vd/html_views/web_content.cpp"),
         .action = QStringLiteral("the web content choices"),
         .background = QStringLiteral("opened to be read at the start and at a change of market")},
        {.caller = QStringLiteral("vd/core/modTimer.cpp"),
         .action = QStringLiteral("the schedule's record"),
         .background = QStringLiteral("the timer records the scheduled work it ran; the start makes a missing "
                                      "schedule empty")},
        {.caller = QStringLiteral("vd/core/modMain_folders.cpp"),
         .action = QStringLiteral("the market list"),
         .background = QStringLiteral("opened at the start, made empty when missing")},
        {.caller = QStringLiteral("vd/market_data/modSectors.cpp"),
         .action = QStringLiteral("the sector list"),
         .background = QStringLiteral("opened to be read at the start and at a change of market")},
    };
}

std::vector<UserWrite> moreUserActions()
{
    const QString renamed = QStringLiteral("input box\t\tRenamed");
    const QStringList removalAgreed = {QStringLiteral("message box\tRemove Confirmation\t6"),
                                       QStringLiteral("message box\tRemove Confirmation\t6")};
    const QStringList openWatchListManager = {QStringLiteral("lblList"), QStringLiteral("lstMenu=Manage Watch Lists"),
                                              QStringLiteral("lstSavedLists=Kept")};
    const QStringList openChartSetManager = {
        QStringLiteral("txtWebLookup=ZQA"),         QStringLiteral("lblQuickAccess"),
        QStringLiteral("lstMenu=View Price Chart"), QStringLiteral("?picView[2]"),
        QStringLiteral("lblViewManager"),           QStringLiteral("lstMenu=Manage Chart Sets"),
        QStringLiteral("lstSavedCharts=Other")};
    const QStringList openInformationManager = {QStringLiteral("lblModules"),
                                                QStringLiteral("lstMenu=Information Manager")};
    const int webView = 4;
    return {
        {.caller = QStringLiteral("vd/html_views/favourites_store.cpp"),
         .action = QStringLiteral("the favourites' Add"),
         .open = {QStringLiteral("lblAdd"), QStringLiteral("cmbHeader=News"), QStringLiteral("txtName=One more"),
                  QStringLiteral("txtURL=http://127.0.0.1:9/more")},
         .write = {QStringLiteral("lblSave")},
         .close = {QStringLiteral("?lblCancel")},
         .view = webView,
         .commit = QStringLiteral("rename URL/Favourites.commit")},
        {.caller = QStringLiteral("vd/html_views/favourites_store.cpp"),
         .action = QStringLiteral("the favourites' Edit"),
         .open = {QStringLiteral("lstURLs=News"), QStringLiteral("lblEdit"), QStringLiteral("txtName=Newer")},
         .write = {QStringLiteral("lblSave")},
         .close = {QStringLiteral("?lblCancel")},
         .view = webView,
         .commit = QStringLiteral("rename URL/Favourites.commit")},
        // ZQC deleted from the holdings with its transactions.
        {.caller = QStringLiteral("vd/portfolio/modPortfolioIO.cpp"),
         .action = QStringLiteral("Modify Holdings' Delete"),
         .open = {QStringLiteral("picModifyHoldings"), QStringLiteral("lstCurrentEntries=ZQC")},
         .write = {QStringLiteral("lblDelete")},
         .close = {QStringLiteral("?lblOK")},
         .answers = {QStringLiteral("message box\tCaution\t6"), QStringLiteral("message box\tDelete Transactions?\t7"),
                     QStringLiteral("message box\tCaution\t6"), QStringLiteral("message box\tDelete Transactions?\t7")},
         .view = kPortfolioView,
         .commit = kPortfolioSetCommit},
        {.caller = QStringLiteral("vd/portfolio/modPortfolioIO.cpp"),
         .action = QStringLiteral("a portfolio's Rename"),
         .open = {QStringLiteral("lblPortfolioList"), QStringLiteral("lstMenu=Manage Portfolios"),
                  QStringLiteral("lstPortfolios=Second")},
         .write = {QStringLiteral("lblRename")},
         .close = {QStringLiteral("?lblOK")},
         .answers = {renamed, renamed},
         .view = kPortfolioView,
         .commit = kPortfolioSetCommit},
        {.caller = QStringLiteral("vd/market_watch/modMarketWatch.cpp"),
         .action = QStringLiteral("the watch-list manager's Rename"),
         .open = openWatchListManager,
         .write = {QStringLiteral("lblRename")},
         .close = {QStringLiteral("?lblOK")},
         .answers = {renamed, renamed},
         .view = kMarketView,
         .commit = QStringLiteral("remove Watch Lists/ASX/Kept.vdl")},
        {.caller = QStringLiteral("vd/market_watch/modMarketWatch.cpp"),
         .action = QStringLiteral("the watch-list manager's Remove"),
         .open = openWatchListManager,
         .write = {QStringLiteral("lblRemove")},
         .close = {QStringLiteral("?lblOK")},
         .answers = removalAgreed,
         .view = kMarketView,
         .commit = QStringLiteral("remove Watch Lists/ASX/Kept.vdl")},
        {.caller = QStringLiteral("vd/charting_window/chart_sets.cpp"),
         .action = QStringLiteral("the chart-set manager's Rename"),
         .open = openChartSetManager,
         .write = {QStringLiteral("lblRename")},
         .close = {QStringLiteral("?lblOK")},
         .answers = {renamed, renamed},
         .commit = QStringLiteral("remove Chart Sets/ASX/Other.vdc")},
        {.caller = QStringLiteral("vd/charting_window/chart_sets.cpp"),
         .action = QStringLiteral("the chart-set manager's Delete"),
         .open = openChartSetManager,
         .write = {QStringLiteral("lblDelete")},
         .close = {QStringLiteral("?lblOK")},
         .answers = {QStringLiteral("message box\tConfirmation\t6"), QStringLiteral("message box\tConfirmation\t6")},
         .commit = QStringLiteral("remove Chart Sets/ASX/Other.vdc")},
        {.caller = QStringLiteral("vd/core/modMain_files.cpp"),
         .action = QStringLiteral("the information manager's Remove Information"),
         .open = openInformationManager + QStringList{QStringLiteral("lstSymbols=ZQB")},
         .write = {QStringLiteral("lblRemoveInfo")},
         .close = {QStringLiteral("?lblOK")},
         .answers = {QStringLiteral("message box\tConfirm Information Removal\t6"),
                     QStringLiteral("message box\tConfirm Information Removal\t6")},
         .commit = QStringLiteral("remove Info/ASX/_ZQB.vdi")},
        {.caller = QStringLiteral("vd/core/modMain_files.cpp"),
         .action = QStringLiteral("the information manager's Remove Price Data"),
         .open = openInformationManager + QStringList{QStringLiteral("lstSymbols=ZQA")},
         .write = {QStringLiteral("lblRemoveData")},
         .close = {QStringLiteral("?lblOK")},
         .answers = {QStringLiteral("message box\tConfirm Price Data Removal\t6"),
                     QStringLiteral("message box\tConfirm Price Data Removal\t6")},
         .commit = QStringLiteral("remove Price Data/ASX/_ZQA.vdd")},
        // The bar of the last weekday for ZQA, waiting in the incoming folder.
        {.caller = QStringLiteral("vd/market_data/data_processor_engine.cpp"),
         .action = QStringLiteral("the data processor's Start"),
         .open = {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Data Processor")},
         .write = {QStringLiteral("lblStart")},
         .close = {QStringLiteral("?lblExit")},
         .answers = {QStringLiteral("message box\tConfirm exit\t6"), QStringLiteral("message box\tConfirm exit\t6")},
         .notDriven = QStringLiteral(
             "an import is one unit through its batch's journal, which the next start finishes or undoes, not "
             "through the user's action: a refused write leaves the journal at the exit, and a refused move of the "
             "imported file to Processed leaves its bars stored with the file still waiting in the incoming folder")},
    };
}

void SeededInstallation::seedForMoreActions()
{
    writeFile(QStringLiteral("Data/URL/News.vdu"), QByteArray("Old").leftJustified(50, ' ')
                                                       + QByteArray("http://127.0.0.1:9/old").leftJustified(300, ' '));
    writeFile(QStringLiteral("Data/Chart Sets/ASX/Other.vdc"),
              QByteArray(6, '\0') + QByteArray("ZQA - Price ()").leftJustified(150, ' '));
    writeFile(QStringLiteral("Data/Incoming/ASX/day.txt"),
              "ZQA," + lastWeekday().toString(QStringLiteral("yyyyMMdd")).toLatin1() + ",2,3,1,2.5,100\n");
}

void SeededInstallation::seed()
{
    QDir().mkpath(path(QStringLiteral("Data/Info/ASX")));
    writeFile(kInfoFile, vd::encodeCompanyInfoRecord(builders::info(QStringLiteral("ZQA"), 4, -1)));
    writeFile(kRenamedInfoFile, vd::encodeCompanyInfoRecord(builders::info(QStringLiteral("ZQB"), 4, -1)));
    // Warrants: an endowment one with a balance outstanding, an instalment one.
    writeFile(kBalanceInfoFile, vd::encodeCompanyInfoRecord(builders::info(QStringLiteral("ZQC"), 2, 3)));
    vd::CompanyInfoRecord instalmentWarrant = builders::info(QStringLiteral("ZQD"), 2, 2);
    instalmentWarrant.ExercisePrice = 2;
    writeFile(kInstalmentInfoFile, vd::encodeCompanyInfoRecord(instalmentWarrant));
    QDir().mkpath(path(QStringLiteral("Data/Price Data/ASX")));
    for (const char* symbol : {"ZQA", "ZQC", "ZQD"}) {
        std::vector<vd::PriceRecord> bars;
        for (QDate day = lastWeekday().addMonths(-1); day < lastWeekday(); day = day.addDays(1))
            if (day.dayOfWeek() <= Qt::Friday)
                bars.push_back(builders::priceBar(QString::fromLatin1(symbol), day, 2));
        builders::writePriceFile(path(QStringLiteral("Data/Price Data/ASX/_%1.vdd").arg(QLatin1String(symbol))),
                                 bars);
    }
    vd::PortfolioEntry kept = builders::portfolio(QStringLiteral("Kept"), 1000);
    for (const char* held : {"ZQA", "ZQC", "ZQD"}) {
        kept.Holdings.push_back(builders::holding(QString::fromLatin1(held), 100, 2));
        kept.Holdings.back().PortfolioNumber = 1;
    }
    builders::writePortfolioFiles(path(QStringLiteral("Data/Portfolio Data/ASX")),
                                  {kept, builders::portfolio(QStringLiteral("Second")),
                                   builders::portfolio(QStringLiteral("Third"))});
    // The columns of the three grids as a run before left them: each
    // shown, 80 pixels wide, in its own order.
    QByteArray columns;
    for (int column = 0; column < 64; ++column)
        columns += QByteArray::fromHex("5000000001000000");
    for (const char* table : {"0", "1", "2"})
        writeFile(QStringLiteral("Data/Settings/list_%1.vd_").arg(QLatin1String(table)), columns);
    // The desktop page the program brings up to date after a change,
    // and the report's, with the page a report made before.
    for (const QString& page : {QStringLiteral("Data/HTML/TEMPLATE_Desktop/Default.html"), kReportTemplate}) {
        QDir().mkpath(QFileInfo(path(page)).path());
        QFile::copy(stagedInstallation() + u'/' + page, path(page));
    }
    writeFile(kReportPage, "<html>an earlier report</html>");
    // The quote page the user has chosen, whose choice the options save;
    // no filter set saved yet; the folders of chart sets and watch lists.
    writeFile(QStringLiteral("Data/Web Content/ASX/Quotes.vdn"),
              QByteArray("Quote").leftJustified(50, ' ') + QByteArray("http://127.0.0.1:9/").leftJustified(300, ' '));
    writeFile(kWebContentChoices, QByteArray("Quotes").leftJustified(50, ' ') + QByteArray("Quote").leftJustified(50, ' '));
    writeFile(kFilterSetFile, QByteArray());
    for (const char* folder : {"Data/Chart Sets/ASX", "Data/Watch Lists/ASX"})
        QDir().mkpath(path(QString::fromLatin1(folder)));
    // A watch list of one symbol, to which the user adds another.
    writeFile(kWatchList, QByteArray("ZQC").leftJustified(15, ' '));
}
