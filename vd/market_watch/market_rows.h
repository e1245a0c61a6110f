// The rows of the market grid as plain data: what each of the 15 cells of a
// symbol's row shows, computed from its latest price bar, its information
// record and the current market's sector list; which entries of the market
// list a full fill shows; and the status line it writes. The market view
// only draws what is computed here.
#pragma once

#include "vd/core/UTIL_modString.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/modSectors.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace vd::market_rows {

// The market grid's columns, by creation index.
enum Column : int {
    kSymbol = 1,
    kLastUpdate,
    kHigh,
    kLow,
    kOpen,
    kPrice,
    kChange,
    kChangePercent,
    kVolume,
    kAlerts,
    kNotes,
    kName,
    kType,
    kSector,
    kSubSector,
};
constexpr int kColumnCount = 15;

// How a header click sorts a column: 103 text, 200 date, 300 icon, 100 number.
int sortKind(int column);

// Icons of the shared image list that the rows show.
constexpr int kUnchangedIcon = 3;
constexpr int kRisenIcon = 4;
constexpr int kFallenIcon = 5;
constexpr int kAlertsDefinedIcon = 19;
constexpr int kAlertHeldIcon = 20;
constexpr int kNoteIcon = 21;
constexpr int kEmptyMarkerIcon = 23;

// The full fill divides the change by the close in single precision, the
// update of one row in double precision (a percentage at a rounding edge may
// differ by a hundredth between the two).
enum class Precision { Single, Double };

// Everything a row shows but its symbol text (which only the full fill writes).
struct MarketRow {
    int SymbolIcon = kUnchangedIcon; // by the sign of the change
    QDate LastUpdate;
    QString High, Low, Open, Price;  // three decimals in the currency format
    FormattedValue Change;           // text and colour (255 when negative)
    FormattedValue ChangePercent;    // change / close as a percentage, 0 for a close of 0
    std::int32_t Volume = 0;
    int AlertsIcon = kEmptyMarkerIcon;
    int NotesIcon = kEmptyMarkerIcon;
    QString Name;
    QString Type;      // secondary type, a blank, primary type
    QString Sector;    // empty without a sector, or one outside the sector list
    QString SubSector; // empty without a sub-sector, or one outside the sector's list
};

MarketRow marketRow(const PriceRecord& price, const CompanyInfoRecord& info, const SectorListType& sectors,
                    Precision precision);

// What the full fill does with an entry: show it, or leave it out; an entry
// left out for want of data adds its message (none for a blank symbol field).
struct FillDecision {
    bool Shown = false;
    std::optional<QString> Message;
};
FillDecision fillDecision(const MarketListEntry& entry);

// "Filter Result : <rows> of <entries> stocks displayed (<difference> excluded) ".
QString filterResultCaption(int rowsShown, int entries);

} // namespace vd::market_rows
