// The text forms of the report pages: amounts, percentages and plain numbers
// in the user's regional format written from exact decimal values (a minus
// sign for negatives, never parentheses), read back exactly, the red font,
// and user data made safe to place in a page.
#pragma once

#include "vd/core/decimal.h"

#include <QString>

namespace vd::reports {

// The amount in the user's currency format with `decimals` decimals: halves
// away from zero, a leading zero, digit grouping, "-" before a negative.
QString currencyText(const Decimal& value, int decimals);
// The fraction times 100 in the same style, followed by "%".
QString percentText(const Decimal& fraction, int decimals);
// The same style without currency symbol or percent sign.
QString numberText(const Decimal& value, int decimals);

// A shown text read back as an exact number (currency symbol, grouping and
// percent sign accepted); 0 for a text that holds no number.
Decimal readBack(const QString& shown);

// "<font color='#FF0000'>" + text + "</font>".
QString redText(const QString& text);

// Text from the user's data (portfolio, company, sector names, symbols) for
// a page: "&", "<", ">" and the double quote as entities, so that no name
// breaks the page or brings markup or script into it.
QString pageText(const QString& userText);

} // namespace vd::reports
