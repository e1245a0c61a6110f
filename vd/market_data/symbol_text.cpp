/*
 * Checks a symbol's length first and then each of its characters; an empty symbol passes when
 * minLength is 0.
 */
#include "vd/market_data/symbol_text.h"

namespace vd::symbol_text {

bool isValidSymbol(const QString& symbol, int minLength, int maxLength, bool underscoreAllowed)
{
    if (symbol.size() < minLength || symbol.size() > maxLength)
        return false;
    for (const QChar c : symbol) {
        const char16_t u = c.unicode();
        // The codes are compared directly because QChar::isLetter would also accept letters
        // outside ASCII.
        const bool letter = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        const bool digit = u >= u'0' && u <= u'9';
        const bool underscore = underscoreAllowed && u == u'_';
        if (!letter && !digit && !underscore)
            return false;
    }
    return true;
}

} // namespace vd::symbol_text
