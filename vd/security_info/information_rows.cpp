/*
 * Turns a symbol's stored information record into the flat list of styled rows that a grid draws.
 * symbolInformationRows reads the record and looks for the symbol's file; without one it returns
 * the hint rows, otherwise it hands the record, a last-close lookup and the sector list to
 * informationRows. That function passes one RowWriter to the write helpers, so the order of their
 * calls is the order on screen. A numeric or date field that holds zero counts as not entered and
 * gets no row.
 */
#include "vd/security_info/information_rows.h"

#include "vd/core/core_context.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/security_info/modStockInfoWizard.h"

#include <QFileInfo>

#include <charconv>
#include <system_error>

namespace vd::info_rows {

namespace {

// The shortest text that reads back as the stored value, in the user's
// number format without grouping: a single-precision field shows as the
// float it is (12.3, not 12.3000001907349).
template <typename Number>
QString plainDecimal(Number value)
{
    // Fixed notation writes out every leading or trailing zero, so the room is sized for a double:
    // the largest has 309 digits before the point, and the smallest needs over 320 places after
    // it.
    char buffer[400];
    // The digits are the shortest for the type of Number, so a caller must pass a float field as
    // it is; widening it to double first would bring back the extra digits.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return QString::number(static_cast<double>(value));
    // std::to_chars writes no terminating null, so the length has to come from the end pointer. It
    // also ignores the locale and writes a point, which the next step swaps for the user's decimal
    // sign.
    QString text = QString::fromLatin1(buffer, end - buffer);
    text.replace(u'.', RegionalSettings::current().decimalPoint());
    return text;
}

QString shortDate(OleDate date)
{
    return RegionalSettings::current().shortDate(dateFromOle(date));
}

QString number(double value, int decimals)
{
    return RegionalSettings::current().formatFixed(value, decimals, true);
}

// Takes a fraction, not a percentage: callers divide fields stored in percent by 100 first, so a
// stored 4.5 arrives here as 0.045.
QString percentText(double fraction)
{
    return UTIL_modString::RETURN_Percent(fraction).Text;
}

QString currencyText(double value)
{
    return UTIL_modString::RETURN_3Decimal(value).Text.trimmed();
}

// Collects rows in the order they are written and gives the list away once at the end.
class RowWriter {
public:
    void row(InfoRowStyle style, const QString& text) { m_rows.push_back({style, text}); }
    // Keeps a label directly followed by its value; readers of the flat list have only this order
    // to tell which value belongs to which label.
    void pair(const QString& label, const QString& value)
    {
        row(InfoRowStyle::Label, label);
        row(InfoRowStyle::Value, value);
    }
    // Moves the list out instead of copying it, so this must be the last call on a writer.
    InformationRows take() { return std::move(m_rows); }

private:
    InformationRows m_rows;
};

// Zero means that no sector was chosen. The sub-sector is an index into the list of its own
// sector, so it is shown only once the sector itself has proved valid.
void writeSector(RowWriter& rows, const CompanyInfoRecord& record, const SectorListType& sectors)
{
    if (record.Sector == 0)
        return;
    // A number outside the list (a record of another market's list) shows nothing.
    if (record.Sector < 0 || record.Sector >= sectors.size())
        return;
    const SectorListEntry& sector = sectors[record.Sector];
    rows.pair(QStringLiteral("Sector:"), sector.Name.trimmed());
    // Checked against this sector's own list, since lists can differ in length. With 4 entries, 1
    // to 3 can be shown; 0 and 4 are passed over.
    if (record.SubSector > 0 && record.SubSector < sector.SubSectors.size()) {
        const QString subSector = sector.SubSectors[record.SubSector].trimmed();
        if (!subSector.isEmpty())
            rows.pair(QStringLiteral("Sub Sector:"), subSector);
    }
}

// Writes the rows for shares other than contribution shares. The tests are for non-zero, not for
// positive, so negative earnings are shown too and lead to a negative P/E ratio.
void writeShareFundamentals(RowWriter& rows, const CompanyInfoRecord& record, const LastClose& lastClose)
{
    if (record.EPS != 0)
        rows.pair(QStringLiteral("EPS:"), plainDecimal(record.EPS) + QLatin1Char('c'));
    // The growth rate is stored in percent (12 for 12 %).
    if (record.EPSGrowthRate != 0)
        rows.pair(QStringLiteral("EPS Growth Rate:"), percentText(double(record.EPSGrowthRate) / 100.0));
    // The test keeps zero earnings out of the division in priceEarningsRatio, and it also spares
    // the price lookup when no ratio will be shown.
    if (record.EPS != 0) {
        // Calling an empty std::function throws, so a caller that passes none gets a close of 0
        // and a ratio of 0.
        const double close = lastClose ? lastClose(record.Symbol.trimmed()) : 0.0;
        rows.pair(QStringLiteral("P/E Ratio:"), number(priceEarningsRatio(close, record.EPS), 3));
    }
    if (record.DebtToEquity != 0)
        rows.pair(QStringLiteral("Debt to Equity:"), plainDecimal(record.DebtToEquity) + QLatin1Char('%'));
    if (record.SharesOnIssue != 0)
        rows.pair(QStringLiteral("Shares on Issue:"), number(record.SharesOnIssue, 0).trimmed());
    if (record.DividendDate != 0)
        rows.pair(QStringLiteral("Dividend Date:"), shortDate(record.DividendDate));
    if (record.ExDividendDate != 0)
        rows.pair(QStringLiteral("Ex Dividend Date:"), shortDate(record.ExDividendDate));
    if (record.DividendPerShare != 0)
        rows.pair(QStringLiteral("Dividend per Share:"), plainDecimal(record.DividendPerShare) + QLatin1Char('c'));
    if (record.DividendYield != 0)
        rows.pair(QStringLiteral("Dividend Yield:"), percentText(double(record.DividendYield) / 100.0) + QLatin1Char('%'));
    // A fraction: 1 is fully franked.
    if (record.FrankedPercent != 0)
        rows.pair(QStringLiteral("Franking Percent:"), percentText(record.FrankedPercent) + QLatin1Char('%'));
    if (record.NTAPerShare != 0)
        rows.pair(QStringLiteral("NTA per Share:"), plainDecimal(record.NTAPerShare));
}

// A contribution share: the exercise price field holds the amount still to
// pay per share, the expiry date field the date of the final payment.
void writeContributionTerms(RowWriter& rows, const CompanyInfoRecord& record)
{
    if (record.ExercisePrice != 0)
        rows.pair(QStringLiteral("Outstanding Balance:"), currencyText(record.ExercisePrice));
    if (record.ExpiryDate != 0)
        rows.pair(QStringLiteral("Date of final payment:"), shortDate(record.ExpiryDate));
}

// Writes the terms of options, warrants and rights. Some rows belong to one or two of these kinds,
// while the exercise price and the expiry date serve all three.
void writeDerivativeTerms(RowWriter& rows, const CompanyInfoRecord& record)
{
    const std::int16_t primary = record.PrimaryType;
    const bool optionOrWarrant = primary == kPrimaryOption || primary == kPrimaryWarrant;
    if (primary == kPrimaryOption && record.ContractSize != 0)
        rows.pair(QStringLiteral("Contract Size:"), plainDecimal(record.ContractSize));
    if (primary == kPrimaryWarrant && record.CapLevel != 0)
        rows.pair(QStringLiteral("Cap Level:"), currencyText(record.CapLevel));
    if (primary == kPrimaryWarrant && record.BarrierLevel != 0)
        rows.pair(QStringLiteral("Barrier Level:"), currencyText(record.BarrierLevel));
    if (optionOrWarrant) {
        // Only -1 selects Put here, and European in the next row. Any other value, 0 included,
        // reads as Call or American, so both rows appear for every option and warrant.
        rows.pair(QStringLiteral("Call / Put:"), record.DerivativeType == -1 ? QStringLiteral("Put") : QStringLiteral("Call"));
        rows.pair(QStringLiteral("European / American:"),
                  record.ExerciseStyle == -1 ? QStringLiteral("European") : QStringLiteral("American"));
        if (record.IndexMultiplier != 0)
            rows.pair(QStringLiteral("Index Multiplier:"), currencyText(record.IndexMultiplier));
    }
    // The stored number is the left side of the ratio: 4 is shown as "4:1".
    if ((primary == kPrimaryWarrant || primary == kPrimaryRight) && record.ConversionRatio != 0)
        rows.pair(QStringLiteral("Conversion Ratio:"), plainDecimal(record.ConversionRatio) + QStringLiteral(":1"));
    // The secondary code has a meaning only together with the primary one, so both are tested: an
    // index warrant also has secondary code 1, yet its exercise price is shown as currency.
    if (record.ExercisePrice != 0) {
        // An index option's exercise field holds its level in index points.
        if (primary == kPrimaryOption && record.SecondaryType == kOptionIndex)
            rows.pair(QStringLiteral("Purchase Level:"), number(record.ExercisePrice, 2));
        else
            rows.pair(QStringLiteral("Exercise Price:"), currencyText(record.ExercisePrice));
    }
    if (record.ExpiryDate != 0)
        rows.pair(QStringLiteral("Expiry Date:"), shortDate(record.ExpiryDate));
}

// Indices, managed funds and unset types (-1) are not derivatives, so informationRows gives them
// only the general rows.
bool isDerivative(std::int16_t primary)
{
    return primary == kPrimaryOption || primary == kPrimaryWarrant || primary == kPrimaryRight;
}

// Symbols are plain names: one holding a wildcard or a folder separator
// names no information file (and must not match another symbol's file).
bool informationFileExists(const QString& symbol)
{
    if (symbol.isEmpty() || symbol.contains(u'*') || symbol.contains(u'?') || symbol.contains(u'/'))
        return false;
    // InfoPath is joined without a separator and so has to end in one. Symbol ABC gives the file
    // name "_ABC.vdi".
    const QFileInfo file(core().InfoPath + QLatin1Char('_') + symbol + QStringLiteral(".vdi"));
    return file.isFile() && !file.isHidden();
}

} // namespace

// Cents become dollars before the division: a close of 5.00 with earnings of 25 cents gives 5.00 /
// 0.25 = 20. The caller must rule out zero earnings.
double priceEarningsRatio(double lastClose, double epsCents)
{
    return lastClose / (epsCents / 100.0);
}

// Writes the general rows first, then at most one of three blocks chosen by type: share
// fundamentals, contribution terms or derivative terms.
InformationRows informationRows(const CompanyInfoRecord& record, const LastClose& lastClose,
                                const SectorListType& sectors)
{
    RowWriter rows;
    const std::int16_t primary = record.PrimaryType;
    const std::int16_t secondary = record.SecondaryType;
    // Secondary code 2 means a contribution only for a share; for a warrant the same number is an
    // instalment.
    const bool contributionShare = primary == kPrimaryShare && secondary == kShareContribution;

    rows.row(InfoRowStyle::Title, QStringLiteral("Information (") + record.Symbol.trimmed() + QLatin1Char(')'));
    rows.row(InfoRowStyle::Blank, QString());
    if (const QString name = record.Name.trimmed(); !name.isEmpty())
        rows.pair(QStringLiteral("Name:"), name);
    // The secondary name comes first, so codes 0 and 0 read "Ordinary Share".
    rows.pair(QStringLiteral("Type:"), modStockInfoWizard::RETURN_SecondaryType(primary, secondary).trimmed() +
                                           QLatin1Char(' ') + modStockInfoWizard::RETURN_PrimaryType(primary).trimmed());
    writeSector(rows, record, sectors);
    if ((isDerivative(primary) || contributionShare) && !record.Underlying.trimmed().isEmpty())
        rows.pair(QStringLiteral("Underlying Instrument:"), record.Underlying.trimmed());
    if (record.MarketCall != 0)
        rows.pair(QStringLiteral("Market Call:"), QString::number(record.MarketCall));
    // Contribution shares are kept out here because they get their own block, which reads the
    // exercise price and expiry fields under other labels.
    if (primary == kPrimaryShare && !contributionShare)
        writeShareFundamentals(rows, record, lastClose);
    if (contributionShare)
        writeContributionTerms(rows, record);
    if (isDerivative(primary))
        writeDerivativeTerms(rows, record);
    return rows.take();
}

// Returns hint styles only, with no title or label and value pairs, so a reader of the list must
// go by each row's style and not by its position.
InformationRows noInformationRows(const QString& symbol)
{
    return {
        {InfoRowStyle::HintHeading, QStringLiteral("No Information Available")},
        {InfoRowStyle::HintText, QStringLiteral("Please use the")},
        {InfoRowStyle::HintName, QStringLiteral("'Stock Information Wizard'")},
        {InfoRowStyle::HintText, QStringLiteral("to add data for ") + symbol.trimmed()},
    };
}

InformationRows symbolInformationRows(const QString& symbol)
{
    const QString trimmed = symbol.trimmed();
    const CompanyInfoRecord record = modStockData::READ_Info(trimmed);
    if (!informationFileExists(trimmed))
        return noInformationRows(symbol);
    // The lookup is passed as a function so that the price file is read only if a P/E ratio is
    // needed. It receives the symbol stored in the record, not the one asked for.
    return informationRows(
        record, [](const QString& stored) { return modStockData::READ_LastRecord(stored).Close; }, SectorList());
}

} // namespace vd::info_rows
