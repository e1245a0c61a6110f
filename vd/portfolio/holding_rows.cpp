/*
 * Builds the cells of one holdings row in two independent halves: holdingCells covers price,
 * composition and return, and informationCells covers alerts, the day's prices and the information
 * record. Both append cells through small helpers that turn a column key into its number, so each
 * cell carries its own column. Several values that are missing or belong to another primary type,
 * such as a zero date, produce no cell at all instead of an empty one.
 */
#include "vd/portfolio/holding_rows.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/regional_settings.h"
#include "vd/portfolio/holdings_columns.h"
#include "vd/security_info/modStockInfoWizard.h"

namespace vd::holding_rows {

namespace {

using holdings_columns::columnNumber;
using UTIL_modString::RETURN_3Decimal;
using UTIL_modString::RETURN_4Decimal;
using UTIL_modString::RETURN_Percent;

QString plain(float value) { return RegionalSettings::current().formatGeneral(value, 7); }
// Has its own name because a double passed to plain would be ambiguous between the float and
// integer overloads and would not compile.
QString plainDouble(double value) { return RegionalSettings::current().formatGeneral(value); }
QString plain(std::int32_t value) { return QString::number(value); }
QString dateText(OleDate date) { return RegionalSettings::current().shortDate(dateFromOle(date)); }

// The key must match an entry of kKeys letter for letter: columnNumber gives 0, which is no
// column, for one it does not find.
Cell text(std::string_view key, const QString& value) { return Cell{columnNumber(key), value}; }
Cell coloured(std::string_view key, const FormattedValue& value)
{
    return Cell{columnNumber(key), value.Text, -1, value.Colour};
}

int changeIcon(float change)
{
    if (change > 0)
        return kIconRise;
    return change == 0 ? kIconUnchanged : kIconFall;
}

void addShareColumns(std::vector<Cell>& cells, const CompanyInfoRecord& info, float lastClose)
{
    cells.push_back(text("Earnings Per Share", plain(info.EPS)));
    cells.push_back(text("EPS Growth Rate", plain(info.EPSGrowthRate)));
    cells.push_back(text("Debt to Equity", plain(info.DebtToEquity)));
    cells.push_back(text("Shares on Issue", plainDouble(info.SharesOnIssue)));
    if (info.DividendDate != 0)
        cells.push_back(text("Dividend Date", dateText(info.DividendDate)));
    if (info.ExDividendDate != 0)
        cells.push_back(text("Ex Div Date", dateText(info.ExDividendDate)));
    cells.push_back(text("Dividend per Share", plain(info.DividendPerShare)));
    cells.push_back(text("Dividend Yield", plain(info.DividendYield)));
    cells.push_back(text("Franking Percent", plain(info.FrankedPercent)));
    cells.push_back(text("NTA per Share", plain(info.NTAPerShare)));
    // Zero earnings would divide by zero, so the cell shows 0 instead. A last close of 12 with an
    // EPS of 0.5 gives 24.
    cells.push_back(text("PE", info.EPS == 0 ? QStringLiteral("0") : plain(lastClose / info.EPS)));
}

void addDerivativeColumns(std::vector<Cell>& cells, const CompanyInfoRecord& info)
{
    // The tests overlap on purpose, since types 1, 2 and 3 share some columns: type 2 passes each
    // test except the first. Any other type adds nothing, so the caller need not check.
    const int primary = info.PrimaryType;
    if (primary == 1)
        cells.push_back(text("Contract Size", plainDouble(info.ContractSize)));
    if (primary == 2) {
        cells.push_back(text("Cap Level", plainDouble(info.CapLevel)));
        cells.push_back(text("Barrier Level", plainDouble(info.BarrierLevel)));
    }
    if (primary == 1 || primary == 2) {
        // The value -1 selects the first wording here and for the exercise style; any other value,
        // 0 included, gives the second.
        cells.push_back(text("Call / Put", info.DerivativeType == -1 ? QStringLiteral("Put") : QStringLiteral("Call")));
        cells.push_back(text("European / American",
                             info.ExerciseStyle == -1 ? QStringLiteral("European") : QStringLiteral("American")));
        cells.push_back(text("Index Multiplier", plainDouble(info.IndexMultiplier)));
    }
    if (primary == 2 || primary == 3)
        cells.push_back(text("Conversion Ratio", plain(info.ConversionRatio) + QStringLiteral(":1")));
    if (primary >= 1 && primary <= 3) {
        cells.push_back(text("Excercise Price", plain(info.ExercisePrice)));
        if (info.ExpiryDate != 0)
            cells.push_back(text("Expiry Date", dateText(info.ExpiryDate)));
        cells.push_back(text("Underlying Instrument", info.Underlying.trimmed()));
    }
}

void addSectorColumns(std::vector<Cell>& cells, const CompanyInfoRecord& info, const SectorListType& sectors)
{
    if (info.Sector <= 0 || info.Sector >= sectors.size())
        return; // none, or a number from a sector list that no longer has it
    const SectorListEntry& sector = sectors[info.Sector];
    cells.push_back(text("Sector", trimBlanks(sector.Name)));
    // A sub-sector that is out of range leaves out only its own cell; the sector cell above stays.
    if (info.SubSector >= 0 && info.SubSector < sector.SubSectors.size())
        cells.push_back(text("Sub Sector", trimBlanks(sector.SubSectors[info.SubSector])));
}

} // namespace

double compositionRatio(double value, double total)
{
    if (total == 0)
        return 0;
    const RegionalSettings& regional = RegionalSettings::current();
    // Rounds by writing the ratio as text and reading it back, so 2500 of 30000 becomes 0.0833.
    // Writing and reading must use the same settings, or the decimal sign might not be understood.
    return regional.parseNumber(regional.formatFixed(value / total, 4, false), nullptr);
}

std::vector<Cell> holdingCells(const HoldingEntry& holding, double total, bool priceFileExists)
{
    const QString symbol = holding.Symbol.trimmed();
    std::vector<Cell> cells;
    cells.push_back(Cell{columnNumber("Symbol"), symbol, priceFileExists ? changeIcon(holding.Change) : kIconUnchanged,
                         -1, true});
    cells.push_back(text("Quantity", plain(holding.Quantity)));
    cells.push_back(Cell{columnNumber("Last Update"),
                         priceFileExists ? QVariant(dateFromOle(holding.PriceDate)) : QVariant(QStringLiteral("Error"))});
    cells.push_back(text("Current", RETURN_3Decimal(holding.Close).Text));
    cells.push_back(text("Avg Purchase", RETURN_3Decimal(holding.AveragePrice).Text));
    cells.push_back(coloured("Change", RETURN_3Decimal(holding.Change)));
    // Without a price file the ratios are not worked out; zeros fill the three columns, so both
    // paths return the same nine. The price, average and change cells above still show what the
    // holding stores.
    if (!priceFileExists) {
        for (std::string_view key : {"Composition(%)", "Return(%)", "Return"})
            cells.push_back(text(key, QStringLiteral("0")));
        return cells;
    }
    // Held as a double so that the product with the quantity and the return are worked in double
    // precision.
    const double close = holding.Close;
    const double ratio = compositionRatio(close * holding.Quantity, total);
    // Without an average price both returns are 0, which also avoids dividing by zero. Bought at
    // 10 and closing at 12, the return is 2 and the ratio 0.2, whatever the quantity.
    const bool hasCost = holding.AveragePrice != 0;
    // Return is per unit, not times the quantity.
    const double unitReturn = hasCost ? close - holding.AveragePrice : 0;
    const double returnRatio = hasCost ? close / holding.AveragePrice - 1 : 0;
    cells.push_back(text("Composition(%)", RETURN_Percent(ratio).Text));
    cells.push_back(coloured("Return(%)", RETURN_Percent(returnRatio)));
    cells.push_back(coloured("Return", RETURN_3Decimal(unitReturn)));
    return cells;
}

InformationCells informationCells(const HoldingEntry& holding, const CompanyInfoRecord& info,
                                  const SectorListType& sectors, float lastClose)
{
    InformationCells result;
    std::vector<Cell>& cells = result.cells;
    result.alertsActive = info.AlertActive == -1;
    // Active alerts take precedence over merely defined ones, so HasAlerts matters only when
    // AlertActive is not -1.
    const int alertsIcon = result.alertsActive ? kIconAlertsActive
                                               : (info.HasAlerts == -1 ? kIconAlertsDefined : kIconNothing);
    cells.push_back(Cell{columnNumber("Alerts"), QVariant(), alertsIcon});
    cells.push_back(Cell{columnNumber("Notes"), QVariant(), info.Note.isUnassigned() ? kIconNothing : kIconNote});

    cells.push_back(text("High", plain(holding.High)));
    cells.push_back(text("Low", plain(holding.Low)));
    cells.push_back(text("Open", plain(holding.Open)));
    // An open of 0 would make the division meaningless, so the cell is left out. An open of 10 and
    // a close of 10.5 give 0.05.
    if (holding.Open > 0) {
        // The day's change as a percentage: close over open, less one.
        const float ratio = holding.Close / holding.Open;
        cells.push_back(coloured("Change(%)", RETURN_Percent(static_cast<double>(ratio) - 1)));
    }
    cells.push_back(text("Volume", plain(holding.Volume)));
    cells.push_back(text("Name", info.Name.trimmed()));
    // The secondary type comes before the primary one; each is trimmed first so that a single
    // blank parts them.
    cells.push_back(text("Type", trimBlanks(modStockInfoWizard::RETURN_SecondaryType(info.PrimaryType, info.SecondaryType))
                                     + QLatin1Char(' ')
                                     + trimBlanks(modStockInfoWizard::RETURN_PrimaryType(info.PrimaryType))));
    addSectorColumns(cells, info, sectors);
    cells.push_back(text("Market Call", QString::number(info.MarketCall)));
    // The share columns need this check because addShareColumns tests no type itself, unlike
    // addDerivativeColumns.
    if (info.PrimaryType == 0)
        addShareColumns(cells, info, lastClose);
    addDerivativeColumns(cells, info);
    return result;
}

} // namespace vd::holding_rows
