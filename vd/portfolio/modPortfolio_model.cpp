// Loading and saving the portfolio model.
#include "vd/portfolio/modPortfolio.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/unusable_place.h"
#include "vd/market_data/market_data_context.h"
#include "vd/portfolio/count_text.h"
#include "vd/portfolio/holdings_by_symbol.h"
#include "vd/portfolio/modPortfolioIO.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/portfolio/portfolio_context.h"

#include <QDir>

#include <optional>
#include <unordered_map>

namespace vd::modPortfolio {

namespace {

constexpr char kModule[] = "modPortfolio";

PortfolioEntry portfolioFromRecord(const PortfolioRecord& r)
{
    PortfolioEntry p;
    p.Number = r.Number;
    p.Name = r.Name;
    p.InceptionDate = r.InceptionDate;
    p.InitialCash = r.InitialCash;
    p.CashBalance = r.CashBalance;
    p.Notes = r.Notes;
    return p;
}

PortfolioRecord recordFromPortfolio(const PortfolioEntry& p, std::int16_t number)
{
    PortfolioRecord r;
    r.Number = number;
    r.Name = p.Name;
    r.InceptionDate = p.InceptionDate;
    r.InitialCash = p.InitialCash;
    r.CashBalance = p.CashBalance;
    r.Notes = p.Notes;
    return r;
}

HoldingEntry holdingFromRecord(const HoldingRecord& r)
{
    HoldingEntry h;
    h.PortfolioNumber = r.PortfolioNumber;
    h.Symbol = r.Symbol;
    h.PrimaryType = r.PrimaryType;
    h.SecondaryType = r.SecondaryType;
    h.AveragePrice = r.AveragePrice;
    h.Quantity = r.Quantity;
    return h;
}

HoldingRecord recordFromHolding(const HoldingEntry& h, std::int16_t portfolioNumber)
{
    HoldingRecord r;
    r.PortfolioNumber = portfolioNumber;
    r.Symbol = h.Symbol;
    r.PrimaryType = h.PrimaryType;
    r.SecondaryType = h.SecondaryType;
    r.AveragePrice = h.AveragePrice;
    r.Quantity = h.Quantity;
    return r;
}

// The portfolios by Number, each number with its first portfolio (from 1),
// and each portfolio's holdings by symbol once they are all in place:
// filing a file's holdings and transactions looks each one up in one step.
class ModelIndex {
public:
    explicit ModelIndex(const PortfolioListType& list) : m_list(list), m_holdings(list.size())
    {
        for (std::size_t a = 1; a < list.size(); ++a)
            m_numbers.try_emplace(list[a].Number, a);
    }
    // The first portfolio whose Number is `number`; 0 when none.
    std::size_t portfolioNumbered(std::int16_t number) const
    {
        const auto found = m_numbers.find(number);
        return found == m_numbers.end() ? 0 : found->second;
    }
    // The first holding of portfolio `a` whose trimmed symbol is `symbol`;
    // 0 when none. Its holdings are indexed at the first look-up.
    std::int32_t holdingOf(std::size_t a, const QString& symbol)
    {
        if (!m_holdings[a])
            m_holdings[a].emplace(m_list[a]);
        return m_holdings[a]->first(symbol);
    }

private:
    const PortfolioListType& m_list;
    std::unordered_map<std::int16_t, std::size_t> m_numbers;
    std::vector<std::optional<HoldingsBySymbol>> m_holdings;
};

// Where a transaction record belongs: its portfolio and holding (0 for
// the cash list); portfolio 0 when it is dropped.
struct Place {
    std::size_t portfolio = 0;
    std::size_t holding = 0;
};

Place placeOf(ModelIndex& index, const TransactionRecord& t)
{
    const std::size_t a = index.portfolioNumbered(t.PortfolioNumber);
    if (a == 0 || TransactionType::isCash(t.Type))
        return {a, 0};
    const std::int32_t k = index.holdingOf(a, t.Symbol.trimmed());
    return {k == 0 ? 0 : a, static_cast<std::size_t>(k)};
}

std::vector<TransactionRecord>& listAt(PortfolioListType& list, const Place& place)
{
    PortfolioEntry& portfolio = list[place.portfolio];
    return place.holding == 0 ? portfolio.CashTransactions : portfolio.Holdings[place.holding].Transactions;
}

// Files every transaction record in file order. Each list is sized first,
// so that the records are copied once. Returns how many were dropped.
std::size_t fileTransactions(PortfolioListType& list, ModelIndex& index, std::vector<TransactionRecord>& records)
{
    std::vector<Place> places(records.size());
    std::vector<std::vector<std::size_t>> counts(list.size()); // [portfolio][holding], holding 0 the cash list
    for (std::size_t a = 1; a < list.size(); ++a)
        counts[a].assign(list[a].Holdings.size(), 1);
    std::size_t dropped = 0;
    for (std::size_t t = 1; t < records.size(); ++t) {
        places[t] = placeOf(index, records[t]);
        if (places[t].portfolio != 0)
            ++counts[places[t].portfolio][places[t].holding];
        else
            ++dropped;
    }
    for (std::size_t a = 1; a < list.size(); ++a)
        for (std::size_t k = 0; k < counts[a].size(); ++k)
            listAt(list, Place{a, k}).reserve(counts[a][k]);
    for (std::size_t t = 1; t < records.size(); ++t)
        if (places[t].portfolio != 0)
            listAt(list, places[t]).push_back(std::move(records[t]));
    return dropped;
}

// Builds the model from the staging lists and empties them; returns the
// records that did not fit.
damaged_set::Dropped buildModel(PortfolioContext& context)
{
    damaged_set::Dropped dropped;
    PortfolioListType list(1);
    list.reserve(context.PortfolioFileList.size());
    for (std::size_t a = 1; a < context.PortfolioFileList.size(); ++a)
        list.push_back(portfolioFromRecord(context.PortfolioFileList[a]));
    ModelIndex index(list);
    for (std::size_t h = 1; h < context.HoldingFileList.size(); ++h) {
        const HoldingRecord& record = context.HoldingFileList[h];
        if (const std::size_t a = index.portfolioNumbered(record.PortfolioNumber); a != 0)
            list[a].Holdings.push_back(holdingFromRecord(record));
        else
            ++dropped.holdings;
    }
    dropped.transactions = fileTransactions(list, index, context.TransactionFileList);
    context.PortfolioList = std::move(list);
    context.PortfolioFileList.assign(1, PortfolioRecord{});
    context.HoldingFileList.assign(1, HoldingRecord{});
    context.TransactionFileList.assign(1, TransactionRecord{});
    return dropped;
}

// Before anything can be written over a damaged set, keeps it as it was
// found and tells the user once what was set aside. A set that cannot be
// kept is not shown and not written over in this run: the place error says
// so.
void keepDamagedSet(PortfolioContext& context, const damaged_set::Findings& findings)
{
    const QString folder = core().PortfolioPath;
    QString suffix;
    if (!damaged_set::keepCopy(folder, modPortfolioIO::portfolioFileSet().names(), currentDateTime(), suffix)) {
        const int error = errno;
        context.PortfolioList.assign(1, PortfolioEntry{});
        context.CurrentPortfolio = 0;
        context.UnopenedFile = folder;
        context.UnopenedError = error;
        failWritingIn(folder, error,
                      QStringLiteral("The damaged portfolio files could not be kept aside: the portfolios of this "
                                     "market are not shown and their files are not written in this run."));
    }
    marketData().showMessage(damaged_set::message(folder, suffix, findings), QStringLiteral("Portfolio files damaged"));
}

// What of a portfolio lies past the 16-bit numbers of its views: its
// holdings, a holding's transactions, its cash transactions; one line each.
QStringList pastTheLimits(const PortfolioEntry& portfolio)
{
    QStringList past;
    const QString name = portfolio.Name.trimmed();
    if (const auto held = static_cast<qint64>(portfolio.Holdings.size()) - 1; held > kMostHoldings)
        past << QStringLiteral("\"%1\": %2 holdings").arg(name, count_text::thousands(held));
    for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k)
        if (const auto filed = static_cast<qint64>(portfolio.Holdings[k].Transactions.size()) - 1;
            filed > kMostTransactions)
            past << QStringLiteral("\"%1\", %2: %3 transactions")
                        .arg(name, portfolio.Holdings[k].Symbol.trimmed(), count_text::thousands(filed));
    if (const auto filed = static_cast<qint64>(portfolio.CashTransactions.size()) - 1; filed > kMostTransactions)
        past << QStringLiteral("\"%1\", cash: %2 transactions").arg(name, count_text::thousands(filed));
    return past;
}

// Portfolios read with more than their views number keep all of it, but
// the views reach only the first kMostHoldings holdings and kMostTransactions
// transactions of each list: the user is told once, and no transaction adds
// past them (refusalOf).
void reportPortfoliosPastTheLimits(const PortfolioListType& list)
{
    static_assert(kMostHoldings == kMostTransactions, "the message names one limit for both");
    QStringList past;
    for (std::size_t a = 1; a < list.size(); ++a)
        past << pastTheLimits(list[a]);
    if (past.isEmpty())
        return;
    const QString folder = QDir::toNativeSeparators(core().PortfolioPath);
    marketData().showMessage(
        QStringLiteral("A portfolio holds at most %1 holdings, current and prior together, and a holding or a "
                       "portfolio's cash at most %1 transactions; in the portfolio files in %2 these hold more:\n"
                       "%3\n\nAll of it is kept, but the pie chart and the transaction details reach only the first "
                       "%1, and nothing can be added past them until some are removed.")
            .arg(count_text::thousands(kMostHoldings), folder, past.join(QLatin1Char('\n'))),
        QStringLiteral("Too Many Holdings"));
}

// A file of the set could not be opened: the set is left unread, as it is,
// and the user is told that this run neither shows nor saves it.
void leaveUnread(PortfolioContext& context)
{
    context.PortfolioList.assign(1, PortfolioEntry{});
    context.CurrentPortfolio = 0;
    context.PortfolioFileList.assign(1, PortfolioRecord{});
    context.HoldingFileList.assign(1, HoldingRecord{});
    context.TransactionFileList.assign(1, TransactionRecord{});
    context.ReadFindings.clear();
    damaged_file::reportUnopened(context.UnopenedFile, context.UnopenedError,
                                 QStringLiteral("The portfolios of this market are not shown and their files are "
                                                "not written in this run: changes made to portfolios now are not "
                                                "kept."));
}

// Why a save while the market's portfolios are left unread writes nothing:
// the file the load could not open, or the folder whose damaged files could
// not be kept aside.
UnusablePlace leftUnreadPlace(const PortfolioContext& context)
{
    const QString notDone = QStringLiteral("It is left as it is; the portfolios were not saved.");
    return context.UnopenedFile == core().PortfolioPath
               ? unwritableFolderPlace(context.UnopenedFile, context.UnopenedError, notDone)
               : unwritablePlace(context.UnopenedFile, context.UnopenedError, notDone);
}

void fillStagingLists(PortfolioContext& context)
{
    const PortfolioListType& list = context.PortfolioList;
    context.PortfolioFileList.assign(1, PortfolioRecord{});
    context.HoldingFileList.assign(1, HoldingRecord{});
    context.TransactionFileList.assign(1, TransactionRecord{});
    for (std::size_t a = 1; a < list.size(); ++a) {
        const auto number = static_cast<std::int16_t>(a);
        const PortfolioEntry& portfolio = list[a];
        context.PortfolioFileList.push_back(recordFromPortfolio(portfolio, number));
        for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k)
            context.HoldingFileList.push_back(recordFromHolding(portfolio.Holdings[k], number));
        auto appendTransactions = [&context, number](const std::vector<TransactionRecord>& transactions) {
            for (std::size_t j = 1; j < transactions.size(); ++j) {
                context.TransactionFileList.push_back(transactions[j]);
                context.TransactionFileList.back().PortfolioNumber = number;
            }
        };
        for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k)
            appendTransactions(portfolio.Holdings[k].Transactions);
        appendTransactions(portfolio.CashTransactions);
    }
}

} // namespace

void Startup_Portfolios()
{
    guarded(kModule, "Startup_Portfolios", [] {
        PortfolioContext& context = portfolios();
        modPortfolioIO::settleInterruptedSave();
        context.ReadFindings.clear();
        context.UnopenedFile.clear();
        modPortfolioIO::READ_dataPortfolio();
        modPortfolioIO::READ_dataEntry();
        modPortfolioIO::READ_dataTransaction();
        if (!context.UnopenedFile.isEmpty()) {
            leaveUnread(context);
            return;
        }
        damaged_set::Findings findings{context.ReadFindings, buildModel(context)};
        context.ReadFindings.clear();
        if (findings.any())
            keepDamagedSet(context, findings);
        reportPortfoliosPastTheLimits(context.PortfolioList);
    });
}

void Update_Array()
{
    guarded(kModule, "Update_Array", [] { buildModel(portfolios()); });
}

void PORTFOLIO_Save()
{
    guarded(kModule, "PORTFOLIO_Save", [] {
        PortfolioContext& context = portfolios();
        // Files the last load could not open are left as they stand: a
        // save would replace the user's link, or fail on a folder. The
        // user is told that nothing was saved.
        if (portfoliosLeftUnread())
            throw leftUnreadPlace(context);
        // Without portfolios the market keeps no portfolio files.
        const bool keepNone = context.PortfolioList.size() <= 1;
        if (!keepNone)
            fillStagingLists(context);
        const auto emptyStagingLists = [&context] {
            context.PortfolioFileList.assign(1, PortfolioRecord{});
            context.HoldingFileList.assign(1, HoldingRecord{});
            context.TransactionFileList.assign(1, TransactionRecord{});
        };
        // Files the next start would set aside are not written; the user has
        // been told, and the files on disk stay as they were.
        if (!keepNone
            && !modPortfolioIO::fitsItsReaders(qint64(context.PortfolioFileList.size()) - 1,
                                               qint64(context.HoldingFileList.size()) - 1,
                                               qint64(context.TransactionFileList.size()) - 1)) {
            emptyStagingLists();
            return;
        }
        // A set committed but not wholly moved into place is saved: the next
        // load finishes the moves.
        const bool saved = modPortfolioIO::WRITE_fileSet(keepNone) != FileSet::Outcome::NotReplaced;
        const int error = errno;
        emptyStagingLists();
        if (!saved)
            failWritingIn(core().PortfolioPath, error, QStringLiteral("The portfolios were not saved."));
        portfoliosStoredForAction();
    });
}

bool portfoliosLeftUnread() { return !portfolios().UnopenedFile.isEmpty(); }

bool PORTFOLIO_Exists(const QString& name)
{
    return guarded(kModule, "PORTFOLIO_Exists", [&name] {
        const PortfolioListType& list = portfolios().PortfolioList;
        for (std::size_t a = 1; a < list.size(); ++a)
            if (list[a].Name.trimmed() == name)
                return true;
        return false;
    });
}

void ClearPortfolioList()
{
    portfolios().PortfolioList.assign(1, PortfolioEntry{});
    portfolios().CurrentPortfolio = 0;
}

QStringList portfolioNames()
{
    QStringList names;
    const PortfolioListType& list = portfolios().PortfolioList;
    for (std::size_t a = 1; a < list.size(); ++a)
        names.append(list[a].Name.text());
    return names;
}

namespace {

// The portfolio at the current position; none when the position names no
// portfolio of the list.
const PortfolioEntry* currentEntry()
{
    const PortfolioContext& context = portfolios();
    if (context.CurrentPortfolio < 1 || static_cast<std::size_t>(context.CurrentPortfolio) >= context.PortfolioList.size())
        return nullptr;
    return &context.PortfolioList[static_cast<std::size_t>(context.CurrentPortfolio)];
}

} // namespace

QString currentPortfolioName()
{
    const PortfolioEntry* entry = currentEntry();
    return entry ? entry->Name.trimmed() : QString();
}

std::optional<QString> portfolioOnDisplay()
{
    if (portfolios().CurrentPortfolio == 0)
        return std::nullopt;
    const PortfolioEntry* entry = currentEntry();
    return entry ? entry->Name.text() : QString();
}

} // namespace vd::modPortfolio
