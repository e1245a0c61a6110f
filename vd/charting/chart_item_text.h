// ChartItemText, the identity of a chart item in a design list, an
// oscillator slot and a chart set: symbol + " - " + short name + " (" +
// options + ")", for example "ABC - Price ()" or "AB-C - Price ()". Short
// names contain neither "(" nor "-", which the read-back relies on.
#pragma once

#include <QString>

namespace vd {

struct ChartItemParts {
    QString symbol;    // trimmed
    QString shortName; // trimmed
    QString options;   // as stored
};

QString makeChartItemText(const QString& symbol, const QString& shortName, const QString& options);

// The text before the first "(" split at its last " - " (at its first "-"
// when it has no such separator): the piece before it trimmed is the
// symbol, the piece after it the short name; the text after the first "(" without
// its last character is the options text. Missing pieces read as empty.
ChartItemParts readChartItemText(const QString& text);

// The text shown in an oscillator slot that holds no item.
inline const QString kEmptySlotText = QStringLiteral("<Empty Slot>");

} // namespace vd
