// Build-time tool: the data of the demo installation that scripts/run shows a
// newcomer. Everything is invented: a dozen symbols of fictional companies
// with two years of weekday prices, their information records, a portfolio
// "My Demo Portfolio" built through real transactions (buys, a sale, a
// dividend), one watch list and one chart set.
//
// The prices up to the last week are imported into the price files by the
// program's own data processor, so every holding has prices at the first
// start; the last week's daily import files wait in the market's incoming
// folder, so the desktop offers an import.
//
// Each company's sector and sub-sector are looked up by name in the sector
// list of the installation the demo is laid over, so its information record
// holds the numbers that list gives them.
//
//   vd_make_demo <demo data folder> <installation folder> [<last day, yyyy-mm-dd>]
#include "vd/charting/ChartSetRecord.h"
#include "vd/charting/chart_item_text.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/core/modMain.h"
#include "vd/core/name_tags.h"
#include "vd/core/ole_date.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/data_processor_engine.h"
#include "vd/market_data/modSectors.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio/portfolio_records.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

struct DemoCompany {
    const char* symbol;
    const char* name;
    // The company's sector and one of its sub-sectors, by their names in the
    // installed sector list.
    const char* sector;
    const char* subSector;
    double startPrice; // dollars
};

// Plainly invented symbols, names and prices.
constexpr std::array<DemoCompany, 12> kCompanies = {{
    {"ZQA", "Zephyr Quarry Associates", "Materials", "Construction Materials", 4.20},
    {"ZQB", "Bramblewood Timber Holdings", "Materials", "Paper & Forest Products", 1.85},
    {"ZQC", "Cobalt Lantern Energy", "Energy", "Oil, Gas & Consumable Fuels", 12.40},
    {"ZQD", "Dappled Finch Airlines", "Industrials", "Transportation", 3.10},
    {"ZQE", "Emberly Hollow Foods", "Consumer Staples", "Food, Beverage & Tobacco", 7.65},
    {"ZQF", "Fernvale Mutual Bank", "Financials", "Banks", 22.30},
    {"ZQG", "Glimmerstone Software", "Information Technology", "Software & Services", 0.92},
    {"ZQH", "Hollowmere Health Group", "Health Care", "Health Care Equipment & Services", 15.75},
    {"ZQJ", "Juniper Kite Telecom", "Communication Services", "Telecommunication Services", 5.05},
    {"ZQK", "Kestrel Brook Water", "Utilities", "Water Utilities", 9.80},
    {"ZQL", "Lanternfish Property Trust", "Real Estate", "Equity Real Estate Investment Trusts", 2.45},
    {"ZQM", "Moonwick Retail", "Consumer Discretionary", "Consumer Discretionary Distribution & Retail", 6.60},
}};

// A sector and one of its sub-sectors as numbers into the sector list.
struct SectorNumbers {
    std::int16_t sector = 0;
    std::int16_t subSector = 0;
};

// The numbers of a company's sector and sub-sector in the loaded sector
// list; nothing when the list lacks either name.
std::optional<SectorNumbers> sectorNumbersOf(const DemoCompany& company)
{
    const vd::SectorListType& sectors = vd::SectorList();
    for (qsizetype s = 1; s < sectors.size(); ++s) {
        if (sectors[s].Name.trimmed() != QLatin1String(company.sector))
            continue;
        const QStringList& subSectors = sectors[s].SubSectors;
        for (qsizetype t = 1; t < subSectors.size(); ++t) {
            if (subSectors[t].trimmed() == QLatin1String(company.subSector))
                return SectorNumbers{static_cast<std::int16_t>(s), static_cast<std::int16_t>(t)};
        }
    }
    std::fprintf(stderr, "vd_make_demo: the installed sector list has no sector \"%s\" with the sub-sector \"%s\"\n",
                 company.sector, company.subSector);
    return std::nullopt;
}

// A small deterministic generator, so every build makes the same data.
class DemoRandom {
public:
    explicit DemoRandom(std::uint32_t seed) : m_state(seed) {}
    double next() // in [0, 1)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24);
    }

private:
    std::uint32_t m_state;
};

struct Bar {
    double open, high, low, close;
    std::int32_t volume;
};

QList<QDate> weekdays(const QDate& last)
{
    QList<QDate> days;
    for (QDate day = last.addYears(-2); day <= last; day = day.addDays(1)) {
        if (day.dayOfWeek() <= 5)
            days << day;
    }
    return days;
}

std::vector<Bar> pricesOf(const DemoCompany& company, int count, std::uint32_t seed)
{
    DemoRandom random(seed);
    std::vector<Bar> bars;
    double close = company.startPrice;
    const double drift = (random.next() - 0.4) * 0.0012;
    for (int i = 0; i < count; ++i) {
        const double open = close;
        close = std::max(0.05, open * (1.0 + drift + (random.next() - 0.5) * 0.04));
        const double high = std::max(open, close) * (1.0 + random.next() * 0.01);
        const double low = std::min(open, close) * (1.0 - random.next() * 0.01);
        bars.push_back({open, high, low, close, static_cast<std::int32_t>(20000 + random.next() * 400000)});
    }
    return bars;
}

QString cents(double dollars) { return QString::number(std::llround(dollars * 100)); }

bool writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    return vd::rewriteFileAtomically(path, contents);
}

// Weekdays whose import files still wait in the incoming folder.
constexpr int kWaitingDays = 5;

// One import file a weekday from `first` to `end` (exclusive):
// "symbol,yyyymmdd,open,high,low,close,volume" in cents.
bool writeImportFiles(const QList<QDate>& days, const std::map<QString, std::vector<Bar>>& prices, int first,
                      int end)
{
    for (int i = first; i < end; ++i) {
        QByteArray text;
        for (const auto& [symbol, bars] : prices) {
            const Bar& bar = bars[static_cast<std::size_t>(i)];
            text += QStringLiteral("%1,%2,%3,%4,%5,%6,%7\r\n")
                        .arg(symbol, days[i].toString(QStringLiteral("yyyyMMdd")), cents(bar.open), cents(bar.high),
                             cents(bar.low), cents(bar.close))
                        .arg(bar.volume)
                        .toLatin1();
        }
        if (!writeFile(vd::core().IncomingPath + days[i].toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"),
                       text))
            return false;
    }
    return true;
}

// Imports every waiting file into the price files, as the data processor
// window does, and removes the imported files: a fresh installation has no
// history of imports. Any line for the exception list is a failure.
bool importIncomingFiles()
{
    bool clean = true;
    vd::DataProcessorHooks hooks;
    hooks.exception = [&clean](const QString& message) {
        std::fprintf(stderr, "vd_make_demo: %s\n", qPrintable(message));
        clean = false;
    };
    vd::DataProcessorEngine engine(std::move(hooks));
    engine.openIncoming();
    engine.processFiles(vd::ImportRunOptions{});
    return clean && QDir(vd::core().IncomingPath + QStringLiteral("Processed")).removeRecursively();
}

// Written while the sector list of the installation the demo is laid over
// is loaded.
bool writeInformation()
{
    for (const DemoCompany& company : kCompanies) {
        const std::optional<SectorNumbers> numbers = sectorNumbersOf(company);
        if (!numbers)
            return false;
        vd::CompanyInfoRecord info;
        info.Symbol.assign(QString::fromLatin1(company.symbol));
        info.Name.assign(QString::fromLatin1(company.name));
        info.Sector = numbers->sector;
        info.SubSector = numbers->subSector;
        const QString path = vd::core().InfoPath + QStringLiteral("_") + QString::fromLatin1(company.symbol)
                           + QStringLiteral(".vdi");
        if (!writeFile(path, vd::encodeCompanyInfoRecord(info)))
            return false;
    }
    return true;
}

vd::TransactionRecord trade(std::int16_t type, const char* symbol, std::int32_t quantity, double price,
                            const QDate& date)
{
    vd::TransactionRecord t;
    t.PortfolioNumber = 1;
    t.Type = type;
    t.Symbol.assign(QString::fromLatin1(symbol));
    t.Quantity = quantity;
    t.Price = std::round(price * 100) / 100;
    t.Brokerage = type == vd::TransactionType::CashDividend ? 0 : 19.95;
    t.Date = vd::toOleDate(date);
    return t;
}

// "My Demo Portfolio": opening cash, four buys, a sale and a cash dividend.
bool writePortfolio(const QList<QDate>& days, const std::map<QString, std::vector<Bar>>& prices)
{
    using namespace vd::TransactionType;
    vd::PortfolioEntry portfolio;
    portfolio.Number = 1;
    portfolio.Name.assign(u"My Demo Portfolio");
    portfolio.InceptionDate = vd::toOleDate(days.first());
    portfolio.InitialCash = vd::currencyFromDouble(50000);
    portfolio.CashBalance = portfolio.InitialCash;
    vd::modPortfolio::ClearPortfolioList();
    vd::modPortfolio::PORTFOLIO_Add(portfolio);
    auto closeOn = [&](const char* symbol, int day) { return prices.at(QString::fromLatin1(symbol))[day].close; };
    const int n = static_cast<int>(days.size());
    std::vector<vd::TransactionRecord> trades = {
        trade(Buy, "ZQA", 2000, closeOn("ZQA", 10), days[10]),
        trade(Buy, "ZQC", 500, closeOn("ZQC", 40), days[40]),
        trade(Buy, "ZQF", 300, closeOn("ZQF", 90), days[90]),
        trade(Buy, "ZQJ", 1500, closeOn("ZQJ", 200), days[200]),
        trade(Sell, "ZQA", 800, closeOn("ZQA", n - 120), days[n - 120]),
        trade(CashDividend, "ZQF", 300, 0.62, days[n - 60]),
    };
    trades.back().FrankingPercent = 100;
    for (vd::TransactionRecord& t : trades)
        vd::modPortfolio::PORTFOLIO_Transaction_Add(t);
    vd::modPortfolio::PORTFOLIO_Save();
    return QFile::exists(vd::core().PortfolioPath + QStringLiteral("Portfolio.vdp"));
}

bool writeWatchList()
{
    std::vector<vd::WatchListRecord> records(4);
    const char* symbols[] = {"ZQB", "ZQE", "ZQG", "ZQK"};
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].assign(QString::fromLatin1(symbols[i]));
    return writeFile(vd::core().WatchListPath + vd::modMain::tagName(QStringLiteral("Demo Watch List"))
                         + QStringLiteral(".vdl"),
                     vd::modMarketWatch::encodeWatchList(records));
}

// The single-chart layout with the price chart of ZQA in its pane, and the
// four oscillator slots empty, as the chart window saves such a design.
bool writeChartSet()
{
    std::vector<vd::ChartSetRecord> records(5);
    records[0].ColourIndex = 2;
    records[0].ItemText.assign(vd::makeChartItemText(QStringLiteral("ZQA"), QStringLiteral("Price"), QString()));
    for (std::size_t slot = 1; slot < records.size(); ++slot) {
        records[slot].Pane = vd::kChartSetSlotPane;
        records[slot].ItemText.assign(vd::kEmptySlotText);
    }
    return writeFile(vd::core().ChartSetPath + vd::modMain::tagName(QStringLiteral("Demo Chart Set"))
                         + QStringLiteral(".vdc"),
                     vd::encodeChartSet(records));
}

// The market whose folders the demo fills.
const QString kMarket = QStringLiteral("ASX");

// Loads the market's sector list of the installation the demo is laid over,
// as a start of the program loads it; false when that list is missing.
bool loadInstalledSectors(const QString& installation)
{
    vd::setInstallationFolder(installation);
    vd::modMain::setMarketPaths(kMarket);
    if (!QFileInfo(vd::core().SectorsFile).isFile()) {
        std::fprintf(stderr, "vd_make_demo: no sector list at %s\n", qPrintable(vd::core().SectorsFile));
        return false;
    }
    vd::modSectors::STARTUP_Sectors();
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: vd_make_demo <demo data folder> <installation folder> [<last day yyyy-mm-dd>]\n");
        return 2;
    }
    const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QDate last = argc > 3 ? QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate) : QDate::currentDate();
    if (!last.isValid() || !loadInstalledSectors(QDir(QString::fromLocal8Bit(argv[2])).absolutePath()))
        return 2;
    vd::setInstallationFolder(root);
    vd::modMain::setMarketPaths(kMarket);
    for (const QString& folder : {vd::core().PortfolioPath, vd::core().PriceDataPath,
                                  vd::core().IncomingPath + QStringLiteral("Processed")})
        QDir().mkpath(folder);
    const QList<QDate> days = weekdays(last);
    std::map<QString, std::vector<Bar>> prices;
    std::uint32_t seed = 7;
    for (const DemoCompany& company : kCompanies)
        prices[QString::fromLatin1(company.symbol)] = pricesOf(company, static_cast<int>(days.size()), seed += 101);
    const int stored = static_cast<int>(days.size()) - kWaitingDays;
    const bool ok = writeImportFiles(days, prices, 0, stored) && importIncomingFiles()
                 && writeImportFiles(days, prices, stored, static_cast<int>(days.size())) && writeInformation()
                 && writePortfolio(days, prices)
                 && writeWatchList() && writeChartSet();
    if (!ok)
        std::fprintf(stderr, "vd_make_demo: could not write the demo data below %s\n", argv[1]);
    return ok ? 0 : 1;
}
