/*
 * Turns a symbol's price bar, information record and the sector list into the texts, icons and
 * colours of one grid row, and decides separately which market-list entries a full fill shows.
 * marketRow leans on the small helpers before it for the icons and the change fraction. Results
 * come back by value and no state is kept here, so a row can be computed again at will.
 */
#include "vd/market_watch/market_rows.h"

#include "vd/core/ole_date.h"
#include "vd/security_info/modStockInfoWizard.h"

namespace vd::market_rows {

namespace {

int symbolIcon(float change)
{
    if (change < 0)
        return kFallenIcon;
    return change == 0 ? kUnchangedIcon : kRisenIcon;
}

double changeFraction(const PriceRecord& price, Precision precision)
{
    if (price.Close == 0)
        return 0; // a zero close never divides
    // The quotient is rounded to float before it is widened: a change of 1 on a close of 3 gives
    // about 0.33333334 here, against 0.33333333 from the double division below.
    if (precision == Precision::Single)
        return static_cast<double>(price.Change / price.Close);
    return static_cast<double>(price.Change) / static_cast<double>(price.Close);
}

int alertsIcon(const CompanyInfoRecord& info)
{
    // The active flag is tested first, so a record with both flags at -1 shows the held icon. Just
    // -1 counts as set.
    if (info.AlertActive == -1)
        return kAlertHeldIcon;
    return info.HasAlerts == -1 ? kAlertsDefinedIcon : kEmptyMarkerIcon;
}

} // namespace

int sortKind(int column)
{
    switch (column) {
    case kSymbol:
    case kName:
    case kType:
    case kSector:
    case kSubSector:
        return 103;
    case kLastUpdate:
        return 200;
    case kAlerts:
    case kNotes:
        return 300;
    // Takes the price, change and volume columns, and also an index outside the enumeration.
    default:
        return 100;
    }
}

MarketRow marketRow(const PriceRecord& price, const CompanyInfoRecord& info, const SectorListType& sectors,
                    Precision precision)
{
    MarketRow row;
    row.SymbolIcon = symbolIcon(price.Change);
    row.LastUpdate = dateFromOle(price.Date);
    row.High = UTIL_modString::RETURN_3Decimal(price.High).Text;
    row.Low = UTIL_modString::RETURN_3Decimal(price.Low).Text;
    row.Open = UTIL_modString::RETURN_3Decimal(price.Open).Text;
    row.Price = UTIL_modString::RETURN_3Decimal(price.Close).Text;
    row.Change = UTIL_modString::RETURN_3Decimal(price.Change);
    row.ChangePercent = UTIL_modString::RETURN_Percent(changeFraction(price, precision));
    row.Volume = price.Volume;
    row.AlertsIcon = alertsIcon(info);
    row.NotesIcon = info.Note.isUnassigned() ? kEmptyMarkerIcon : kNoteIcon;
    row.Name = trimBlanks(info.Name.text());
    row.Type = modStockInfoWizard::RETURN_SecondaryType(info.PrimaryType, info.SecondaryType) + QLatin1Char(' ')
             + modStockInfoWizard::RETURN_PrimaryType(info.PrimaryType);
    // Numbers count from 1 (0 is none); one outside the current market's
    // lists, such as the sub-sector 0 of a sector chosen alone, shows nothing.
    if (info.Sector >= 1 && info.Sector < sectors.size()) {
        // Element 0 is the unused slot, so the number indexes directly: a list of size 4 accepts
        // sectors 1 to 3.
        const SectorListEntry& sector = sectors[info.Sector];
        row.Sector = trimBlanks(sector.Name);
        // Looked up inside a valid sector only, so a sub-sector never shows without its sector.
        if (info.SubSector >= 1 && info.SubSector < sector.SubSectors.size())
            row.SubSector = trimBlanks(sector.SubSectors[info.SubSector]);
    }
    return row;
}

FillDecision fillDecision(const MarketListEntry& entry)
{
    // Tested before the price, so an excluded entry without data is left out silently.
    if (entry.Excluded != 0)
        return {};
    // Both values must be zero: a close of 0 with a change of -2 is still shown, its percentage
    // computed from 0.
    if (entry.Price.Close == 0 && entry.Price.Change == 0) {
        FillDecision decision;
        if (!entry.Price.Symbol.isUnassigned())
            decision.Message = QStringLiteral("[DATA ERROR - EXCLUDED] No data for ") + entry.Price.Symbol.trimmed()
                             + QStringLiteral(" found or data is corrupt.");
        return decision;
    }
    return {true, std::nullopt};
}

QString filterResultCaption(int rowsShown, int entries)
{
    // With 3 rows of 10 entries the excluded count is 7, whatever the reason each was left out.
    return QStringLiteral("Filter Result : %1 of %2 stocks displayed (%3 excluded) ")
        .arg(rowsShown)
        .arg(entries)
        .arg(entries - rowsShown);
}

} // namespace vd::market_rows
