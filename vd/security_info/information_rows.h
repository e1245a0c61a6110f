// The information rows of a symbol, as a plain list: a title row, then a
// bold label row and a right-aligned value row for each piece of stored
// information that the security's type shows and that holds a value; or
// four hint rows when the symbol has no information file. The grids that
// show them (modListView::LISTVIEW_PopulateWithInfo, with the stock
// information forms) only draw these rows.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/modSectors.h"

#include <QString>

#include <functional>
#include <vector>

namespace vd {

enum class InfoRowStyle {
    Title,       // bold 9-point on the heading colour
    Blank,       // an empty row under the title
    Label,       // bold 8-point
    Value,       // right-aligned
    HintHeading, // "No Information Available", as the title
    HintText,    // plain 10-point
    HintName,    // "'Stock Information Wizard'", bold 9-point
};

struct InformationRow {
    InfoRowStyle Style = InfoRowStyle::Blank;
    QString Text;

    bool operator==(const InformationRow&) const = default;
};

using InformationRows = std::vector<InformationRow>;

namespace info_rows {

// The P/E ratio: the last close (dollars) divided by the earnings per share,
// which are stored in cents.
double priceEarningsRatio(double lastClose, double epsCents);

// The close of the symbol's last stored price (0 when it has none); asked
// only for a share whose P/E ratio is shown.
using LastClose = std::function<float(const QString& symbol)>;

// The rows of a stored record. Sector and sub-sector names come from
// `sectors` (element 0 empty, as SectorList); numbers outside it show nothing.
InformationRows informationRows(const CompanyInfoRecord& record, const LastClose& lastClose,
                                const SectorListType& sectors);

// The hint rows for a symbol without information.
InformationRows noInformationRows(const QString& symbol);

// The rows of `symbol` (blanks around it ignored) in the current market:
// its information record, the close of its last price and the market's
// sector list, or the hint rows when it has no information file.
InformationRows symbolInformationRows(const QString& symbol);

} // namespace info_rows
} // namespace vd
