// The user's own data files as the program reads them at start-up or on
// opening, after a disk fault may have cut or scrambled them: the three
// portfolio files, a watch list, the schedule, the column tables, a
// favourites heading, and the desktop and report templates.
#include "tests/fuzz/exercise_user_files.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch_market.h"
#include "tests/vd/html_views/fake_desktop_sources.h"

#include "vd/core/core_context.h"
#include "vd/core/modTimer.h"
#include "vd/html_views/favourite_entry.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/modDesktop.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/modPortfolioIO.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/reports/report_template.h"
#include "vd/ui_common/modListView.h"


namespace vd_fuzz {

namespace {

class QuietProgress : public vd::modMarketWatch::ListBuildProgress {
public:
    void show() override {}
    void step(std::int16_t, std::int16_t) override {}
    void passMessageLoop() override {}
    void unload() override {}
};

// Lists for every marker of the desktop page, their names holding the
// characters a page must escape.
std::unique_ptr<FakeDesktopSources> desktopSources()
{
    using namespace vd::html_views;
    auto sources = std::make_unique<FakeDesktopSources>();
    DesktopPortfolio portfolio{stored(QStringLiteral("Mine & <Yours>"), 30), 1250.5, 9870.25, {}};
    portfolio.Holdings = {{QStringLiteral("ZZZ"), 100}, {QStringLiteral("ABC"), 0}};
    sources->portfolioList = {portfolio, DesktopPortfolio{stored(QStringLiteral("Quiet"), 30), 0, 0, {}}};
    sources->flags[QStringLiteral("ZZZ")] = AlertFlags{-1, -1};
    sources->links = QList<FavouriteEntry>{{stored(QStringLiteral("Say \"hi\""), 50), stored(QStringLiteral("http://a/?b=1&c='2'"), 300)}};
    sources->modules = {QStringLiteral("Sharecast ")};
    sources->priority = {QStringLiteral("ZZZ"), QStringLiteral("ABC")};
    sources->notifications = QStringLiteral("<tr><td>Two alerts</td></tr>");
    return sources;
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
    readWithoutEnding([] {
        vd::modPortfolio::Startup_Portfolios();
        const auto count = static_cast<std::int32_t>(vd::portfolios().PortfolioList.size()) - 1;
        for (std::int32_t position = 1; position <= count; ++position)
            vd::modPortfolio::Determine_CurrentValue(position);
    });
    for (int i = 0; i < 3; ++i)
        VD_FUZZ_CHECK(contentsOf(paths[i]) == parts[static_cast<std::size_t>(i)].toByteArray());
}

// A watch list (the input grown to any number of entries) opened, built
// into the market list and its records written back as they read. A file of
// more entries than the market list can count is set aside unread.
void exerciseWatchList(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    vd::marketWatch().reset();
    const QByteArray file = grownInput(input);
    const QString path = vd::core().WatchListPath + QStringLiteral("Damaged.vdl");
    writeInput(path, file);
    const bool refused = vd::modMarketWatch::watchListEntryCount(file) > vd::kMostReadWatchListEntries;
    readWithoutEnding([] {
        QString name = QStringLiteral("Damaged");
        vd::modMarketWatch::WATCHLIST_LOAD(name);
        QuietProgress progress;
        vd::modMarketWatch::READ_WatchList(name, progress);
    });
    const std::size_t entries = refused ? 0 : vd::modMarketWatch::decodeWatchList(file).size();
    VD_FUZZ_CHECK(vd::marketWatch().workingWatchList.size() == entries);
    VD_FUZZ_CHECK(vd::marketWatch().marketList.size() == entries);
    const auto records = vd::modMarketWatch::decodeWatchList(file);
    VD_FUZZ_CHECK(vd::modMarketWatch::decodeWatchList(vd::modMarketWatch::encodeWatchList(records)) == records);
}

// The schedule (the input grown to any number of entries) loaded and run as
// the minute check does; a file past the 16-bit entry count is set aside.
void exerciseScheduleFile(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    vd::schedule() = {};
    writeInput(vd::core().SchedulePath, grownInput(input));
    refusedOrRead([] {
        if (vd::modTimer::Load_Schedule())
            vd::modTimer::Run_Schedule();
    });
    VD_FUZZ_CHECK(vd::schedule().ScheduleTable.size() <= 32'767);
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

// A desktop template made into the page as the desktop view refreshes it.
// Only the page is written; a template without a page marker is copied as
// it is, and the lists never grow the page beyond a small multiple of it.
void exerciseDesktopTemplate(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    vd::htmlViews().DesktopSources = desktopSources();
    const QString templatePath = vd::core().HtmlPath + QStringLiteral("Fuzzed.html");
    const QString pagePath = vd::core().HtmlPath + QStringLiteral("Desktop.html");
    writeInput(templatePath, input);
    refusedOrRead([&] { vd::modDesktop::PARSE_Html(templatePath, pagePath); });
    vd::htmlViews().DesktopSources = nullptr;
    VD_FUZZ_CHECK(contentsOf(templatePath) == input.toByteArray());
    const QByteArray page = contentsOf(pagePath);
    VD_FUZZ_CHECK(page.endsWith("\r\n"));
    VD_FUZZ_CHECK(page.size() <= 64 * input.size() + 2);
    const bool marked = input.toByteArray().contains("<!--VD DESKTOP-->") || input.toByteArray().contains("<!--VD REPORT-->");
    if (!marked)
        VD_FUZZ_CHECK(page == input.toByteArray() + "\r\n");
}

// A report template joined item by item and cut at its split marker.
void exerciseReportTemplate(QByteArrayView input, const QString&)
{
    const QString joined = vd::reports::joinTemplateItems(QString::fromUtf8(input));
    if (const auto parts = vd::reports::splitTemplate(joined))
        VD_FUZZ_CHECK(parts->Header.size() + parts->Footer.size() + vd::reports::kSplitMarker.size() <= joined.size());
}

} // namespace vd_fuzz
