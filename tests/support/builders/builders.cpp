/*
 * Builds portfolio, holding, transaction, company and price records for tests and writes them to
 * disk in the program's record format. The small builders fill in only the fields they are given
 * and leave the others as the record type sets them. The two file writers encode whole lists in
 * memory through the record codec, create the folder, and then write each file in one go.
 */
#include "tests/support/builders/builders.h"

#include "vd/core/record_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace builders {

// The cash balance starts equal to the initial cash; transactions added later do not change it
// here.
vd::PortfolioEntry portfolio(const QString& name, double cash, QDate inception)
{
    vd::PortfolioEntry p;
    p.Name.assign(name);
    p.InceptionDate = vd::toOleDate(inception);
    p.InitialCash = vd::currencyFromDouble(cash);
    p.CashBalance = p.InitialCash;
    return p;
}

vd::TransactionRecord transaction(std::int16_t portfolio, std::int16_t type, const QString& symbol,
                                  std::int32_t quantity, double price, QDate date)
{
    vd::TransactionRecord t;
    t.PortfolioNumber = portfolio;
    t.Type = type;
    t.Symbol.assign(symbol);
    t.Quantity = quantity;
    t.Price = price;
    t.Date = vd::toOleDate(date);
    return t;
}

// The amount travels in Price; Symbol and Quantity keep their defaults.
vd::TransactionRecord cashTransaction(std::int16_t portfolio, std::int16_t type, double amount, QDate date)
{
    vd::TransactionRecord t;
    t.PortfolioNumber = portfolio;
    t.Type = type;
    t.Price = amount;
    t.Date = vd::toOleDate(date);
    return t;
}

vd::HoldingEntry holding(const QString& symbol, std::int32_t quantity, double averagePrice)
{
    vd::HoldingEntry h;
    h.Symbol.assign(symbol);
    h.Quantity = quantity;
    h.AveragePrice = averagePrice;
    return h;
}

// Appends after what is already there. Symbols are numbered from zero on each call, padded to five
// digits (k = 7 gives H00007), so a second call on the same portfolio repeats them.
void addHoldings(vd::PortfolioEntry& portfolio, std::int16_t number, int count)
{
    portfolio.Holdings.reserve(portfolio.Holdings.size() + std::size_t(count));
    for (int k = 0; k < count; ++k) {
        portfolio.Holdings.push_back(holding(QStringLiteral("H%1").arg(k, 5, 10, QLatin1Char('0')), 100, 1.0));
        portfolio.Holdings.back().PortfolioNumber = number;
    }
}

namespace {

// Replaces an existing file. Throws when the file cannot be opened or takes fewer bytes than
// given, so a test stops here instead of reading a partial file.
void writeWhole(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

// Portfolios are numbered by their place in the list, from 1, and that number goes into every
// holding and transaction written, whatever number they carried before.
void writePortfolioFiles(const QString& folder, const std::vector<vd::PortfolioEntry>& portfolios)
{
    QDir().mkpath(folder);
    QByteArray records;
    QByteArray holdings;
    QByteArray transactions;
    for (std::size_t a = 0; a < portfolios.size(); ++a) {
        const vd::PortfolioEntry& portfolio = portfolios[a];
        const auto number = static_cast<std::int16_t>(a + 1);
        vd::PortfolioRecord record;
        record.Number = number;
        record.Name = portfolio.Name;
        record.InceptionDate = portfolio.InceptionDate;
        record.InitialCash = portfolio.InitialCash;
        record.CashBalance = portfolio.CashBalance;
        records += vd::encodePortfolioRecord(record);
        // Element 0 of Holdings, like element 0 of Transactions below, is not written: a list of
        // three holdings yields two records.
        for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k) {
            const vd::HoldingEntry& h = portfolio.Holdings[k];
            holdings += vd::encodeHoldingRecord({number, h.Symbol, h.PrimaryType, h.SecondaryType, h.AveragePrice,
                                                 h.Quantity});
            for (std::size_t t = 1; t < h.Transactions.size(); ++t) {
                // Changed on a copy, so the caller's transaction keeps its own portfolio number.
                vd::TransactionRecord filed = h.Transactions[t];
                filed.PortfolioNumber = number;
                transactions += vd::encodeTransactionRecord(filed);
            }
        }
    }
    writeWhole(folder + "/Portfolio.vdp", records);
    writeWhole(folder + "/Portfolio.vde", holdings);
    writeWhole(folder + "/Portfolio.vdt", transactions);
}

vd::CompanyInfoRecord info(const QString& symbol, std::int16_t primary, std::int16_t secondary)
{
    vd::CompanyInfoRecord r;
    r.Symbol.assign(symbol);
    r.Name.assign(QString());
    r.PrimaryType = primary;
    r.SecondaryType = secondary;
    return r;
}

vd::PriceRecord priceBar(const QString& symbol, QDate date, float close, float open, float change,
                         std::int32_t volume)
{
    vd::PriceRecord r;
    r.Symbol.assign(symbol);
    r.Date = vd::toOleDate(date);
    r.Close = close;
    r.Open = open;
    r.High = std::max(close, open);
    // An open of 0 would otherwise become the low: close 12 and open 0 give high 12 and low 12,
    // while close 12 and open 10 give low 10.
    r.Low = open > 0 ? std::min(close, open) : close;
    r.Change = change;
    r.Volume = volume;
    return r;
}

void writePriceFile(const QString& path, const std::vector<vd::PriceRecord>& records)
{
    // Sized in advance because each record is encoded in place: record k starts at k times the
    // record length, with no header before the first. An empty list gives an empty file.
    QByteArray bytes(qsizetype(records.size()) * vd::kPriceRecordLength, '\0');
    for (std::size_t k = 0; k < records.size(); ++k)
        vd::encodePriceRecord(records[k], bytes.data() + qsizetype(k) * vd::kPriceRecordLength);
    // The folder must exist before the file is opened, as QFile does not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeWhole(path, bytes);
}

} // namespace builders
