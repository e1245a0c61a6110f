// The user's own data files as the program reads them at start-up or on
// opening, after a disk fault may have cut or scrambled them: the three
// portfolio files, a watch list, the schedule, the column tables, a
// favourites heading and a report template.
#include "tests/fuzz/exercise_user_files.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch_market.h"

#include "vd/core/core_context.h"
#include "vd/core/modTimer.h"
#include "vd/html_views/favourite_entry.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/modPortfolioIO.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/reports/report_template.h"
#include "vd/ui_common/modListView.h"

#include <QFile>

namespace vd_fuzz {

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The three files read and built into the portfolio list, and every
// portfolio valued; reading never writes over any of them.
void exercisePortfolioFiles(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    vd::portfolios().reset();
    const auto parts = splitInput(input, 3);
    using namespace vd::modPortfolioIO;
    const QString paths[] = {portfolioFilePath(), holdingFilePath(), transactionFilePath()};
    for (int i = 0; i < 3; ++i)
        writeInput(paths[i], parts[static_cast<std::size_t>(i)]);
    refusedOrRead([] {
        vd::modPortfolio::Startup_Portfolios();
        const auto count = static_cast<std::int32_t>(vd::portfolios().PortfolioList.size()) - 1;
        for (std::int32_t position = 1; position <= count; ++position)
            vd::modPortfolio::Determine_CurrentValue(position);
    });
    for (int i = 0; i < 3; ++i)
        VD_FUZZ_CHECK(contentsOf(paths[i]) == parts[static_cast<std::size_t>(i)].toByteArray());
}

// A watch list opened, and its records written back as they read.
void exerciseWatchList(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    vd::marketWatch().reset();
    writeInput(vd::core().WatchListPath + QStringLiteral("Damaged.vdl"), input);
    refusedOrRead([] {
        QString name = QStringLiteral("Damaged");
        vd::modMarketWatch::WATCHLIST_LOAD(name);
    });
    const auto records = vd::modMarketWatch::decodeWatchList(input.toByteArray());
    VD_FUZZ_CHECK(vd::modMarketWatch::decodeWatchList(vd::modMarketWatch::encodeWatchList(records)) == records);
}

void exerciseScheduleFile(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    vd::schedule() = {};
    writeInput(vd::core().SchedulePath, input);
    refusedOrRead([] { vd::modTimer::Load_Schedule(); });
}

// The three column files as start-up reads them.
void exerciseColumnTables(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    vd::modListView::columnTables().reset();
    const auto parts = splitInput(input, 3);
    for (int table = 0; table < 3; ++table)
        writeInput(vd::modListView::columnFilePath(table), parts[static_cast<std::size_t>(table)]);
    refusedOrRead([] { vd::modListView::LISTVIEW_Startup(); });
}

void exerciseFavourites(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    const QString path = vd::core().UrlPath + QStringLiteral("Quick Links.vdu");
    writeInput(path, input);
    const auto entries = vd::html_views::readFavouriteFile(path);
    VD_FUZZ_CHECK(entries.has_value());
    VD_FUZZ_CHECK(entries->size() == input.size() / vd::html_views::kFavouriteRecordLength);
}

// A report template joined item by item and cut at its split marker.
void exerciseReportTemplate(QByteArrayView input, const QString&)
{
    const QString joined = vd::reports::joinTemplateItems(QString::fromUtf8(input));
    if (const auto parts = vd::reports::splitTemplate(joined))
        VD_FUZZ_CHECK(parts->Header.size() + parts->Footer.size() + vd::reports::kSplitMarker.size() <= joined.size());
}

} // namespace vd_fuzz
