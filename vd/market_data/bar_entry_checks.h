// The checks of a bar typed by hand (one trading day: date, volume, low,
// high, open and close), without widgets: the dialog reads its boxes into a
// TypedBar and shows the messages of the fields that failed.
//
// The fields are checked in the order date, volume, low, high, open, close.
// Each field that passes is set in the bar at once and later fields are
// compared with it; a field that fails leaves 0 there. So a failed low
// leaves only "above 0" for the high, and a failed high makes every positive
// open and close fail as well.
//
// Numbers are read in the user's formats (RegionalSettings::numericValue).
// A price is compared with the prices already set as decimal numbers, each
// float at its seven significant digits, so a high typed as the low's own
// text is never "less" than the stored low.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/market_data/PriceRecord.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vd {

// The message of a date that is not set, or that no weekday slot of the
// symbol's price file can hold.
inline const QString kInvalidEntryDate = QStringLiteral("[DATA ENTRY ERROR] Invalid date.");

struct TypedBar {
    // Unset until the user has picked a date.
    std::optional<OleDate> date;
    QString high;
    QString low;
    QString open;
    QString close;
    QString volume;
};

struct BarEntryCheck {
    // Date, Volume, Low, High, Open and Close of the fields that passed;
    // everything else zero.
    PriceRecord bar;
    // One "[DATA ENTRY ERROR] Invalid <field>." per failed field, in field order.
    QStringList messages;

    bool passed() const { return messages.isEmpty(); }
};

// A volume passes when it is numeric and, rounded to a whole number (halves
// to even), lies from 0 to the largest 32-bit integer; a price when it is
// numeric, above 0, within its bounds and a 4-byte float can hold it (above
// 0 and finite once stored).
BarEntryCheck checkTypedBar(const TypedBar& typed);

} // namespace vd
