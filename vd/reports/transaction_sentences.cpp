/*
 * Turns one transaction into an English sentence by table lookup. describeTransaction finds the
 * first row of sentenceTable that rowTells accepts, takes that row's pieces for the requested
 * style and joins what pieceText makes of each. The wording is stored separately for each style
 * because the styles differ in details such as the number of decimals, a closing "each" or a
 * capital letter, so a change of wording may have to be made in three places.
 */
#include "vd/reports/transaction_sentences.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/record_codec.h"
#include "vd/reports/report_text.h"

#include <array>
#include <vector>

namespace vd::reports {

namespace {

// A piece of a sentence: a fixed text, or one of the transaction's values.
enum class Value { None, Quantity, Price3, Amount2, Other };

// A piece is either a value or a text: text is set only when value is None. The helpers below keep
// to this, and pieceText relies on it. The pointer is not owned and refers to string literals,
// which live as long as the program.
struct Piece {
    Value value = Value::None;
    const char16_t* text = nullptr;
};
using Pieces = std::vector<Piece>;

Piece q() { return {Value::Quantity, nullptr}; }
Piece p3() { return {Value::Price3, nullptr}; }
Piece a2() { return {Value::Amount2, nullptr}; }
Piece other() { return {Value::Other, nullptr}; }
Piece t(const char16_t* text) { return {Value::None, text}; }

// Which transactions a row of the table tells.
enum class Exercise { Any, Set, NotSet };

// Several types can share one row when their wording is the same. The style's numeric value is the
// index into byStyle, so the order of the three lists must follow the order of the SentenceStyle
// enumerators.
struct SentenceRow {
    std::vector<int> types;
    Exercise exercise;
    // The pieces by symbol, by date and by type.
    std::array<Pieces, 3> byStyle;
};

// One style's pieces, in order.
Pieces says(Pieces pieces) { return pieces; }

const std::vector<SentenceRow>& sentenceTable()
{
    // Types 1 and 2 have two rows each, split by the exercise flag; every other listed type has a
    // single row with Any. So at most one row fits a transaction, and the order of the rows does
    // not affect the result. A new row must keep this up, or the earlier one wins. Type 11 has no
    // row.
    static const std::vector<SentenceRow> table = {
        {{1}, Exercise::NotSet,
         {says({q(), t(u" units bought at "), p3(), t(u" each.")}), says({q(), t(u" units bought at "), p3(), t(u" each.")}),
          says({q(), t(u" units bought at "), p3(), t(u" each.")})}},
        {{1}, Exercise::Set,
         {says({q(), t(u" units called at "), p3(), t(u" each.")}), says({q(), t(u" units called at "), p3(), t(u" each.")}),
          says({q(), t(u" units called at "), p3(), t(u" each.")})}},
        {{2}, Exercise::NotSet,
         {says({q(), t(u" units sold at "), p3(), t(u" each.")}), says({q(), t(u" units sold at "), p3(), t(u" each.")}),
          says({q(), t(u" units sold at "), p3(), t(u".")})}},
        {{2}, Exercise::Set,
         {says({q(), t(u" units put at "), p3(), t(u" each.")}), says({q(), t(u" units put at "), p3(), t(u" each.")}),
          says({q(), t(u" units put at "), p3(), t(u".")})}},
        {{3}, Exercise::Any,
         {says({a2(), t(u" added to portfolio.")}), says({a2(), t(u" added to portfolio.")}),
          says({a2(), t(u" added to portfolio.")})}},
        {{4}, Exercise::Any,
         {says({a2(), t(u" removed from portfolio.")}), says({a2(), t(u" removed from portfolio.")}),
          says({a2(), t(u" removed from portfolio.")})}},
        {{5}, Exercise::Any,
         {says({p3(), t(u" received from "), other(), t(u".")}), says({a2(), t(u" received from "), other(), t(u".")}),
          says({a2(), t(u" received from "), other(), t(u".")})}},
        {{6}, Exercise::Any,
         {says({p3(), t(u" sent to "), other(), t(u".")}), says({a2(), t(u" sent to "), other(), t(u".")}),
          says({a2(), t(u" sent to "), other(), t(u".")})}},
        {{7}, Exercise::Any,
         {says({p3(), t(u" cash dividend added.")}), says({p3(), t(u" cash dividend added.")}),
          says({a2(), t(u" cash dividend added.")})}},
        // Two blanks before the price.
        {{8}, Exercise::Any,
         {says({q(), t(u" shares reinvested at  "), p3(), t(u" each.")}),
          says({q(), t(u" shares reinvested at  "), p3(), t(u" each.")}),
          says({q(), t(u" shares reinvested at  "), p3(), t(u" each.")})}},
        {{9}, Exercise::Any,
         {says({q(), t(u" units exercised at "), p3(), t(u" each.")}), says({q(), t(u" units exercised at "), p3(), t(u".")}),
          says({q(), t(u" units exercised at  "), p3(), t(u" each.")})}},
        {{10}, Exercise::Any,
         {says({q(), t(u" units added.")}), says({q(), t(u" units added.")}), says({q(), t(u" units added.")})}},
        {{12, 14}, Exercise::Any,
         {says({p3(), t(u" paid on "), q(), t(u" units.")}), says({p3(), t(u" paid on "), q(), t(u" units.")}),
          says({p3(), t(u" paid on "), q(), t(u" units.")})}},
        {{13, 15}, Exercise::Any,
         {says({t(u"Outstanding balance of "), p3(), t(u" paid on "), q(), t(u" units.")}),
          says({t(u"Outstanding balance of "), p3(), t(u" paid on "), q(), t(u" units.")}),
          says({t(u"Outstanding Balance of "), p3(), t(u" paid on "), q(), t(u" units.")})}},
        // No closing full stop.
        {{16}, Exercise::Any,
         {says({t(u"Outstanding balance updated to "), p3()}), says({t(u"Outstanding balance updated to "), p3()}),
          says({t(u"Outstanding Balance updated to "), p3()})}},
    };
    return table;
}

// Type and exercise flag must both fit. A transaction of type 2 with FromExercise set fails the
// "sold" row, which wants NotSet, and is accepted by the "put" row after it.
bool rowTells(const SentenceRow& row, const TransactionFacts& facts)
{
    bool typeMatches = false;
    for (const int type : row.types)
        typeMatches = typeMatches || type == facts.Type;
    if (!typeMatches)
        return false;
    switch (row.exercise) {
    case Exercise::Set:
        return facts.FromExercise;
    case Exercise::NotSet:
        return !facts.FromExercise;
    case Exercise::Any:
        break;
    }
    return true;
}

// Fixed texts go into the sentence unescaped, so a new one that needs a character special to HTML
// must hold it as an entity.
QString pieceText(const Piece& piece, const TransactionFacts& facts)
{
    switch (piece.value) {
    case Value::None:
        return QString::fromUtf16(piece.text);
    case Value::Quantity:
        // Written without the digit grouping of the user's regional format.
        return QString::number(facts.Quantity);
    case Value::Price3:
        return UTIL_modString::RETURN_3Decimal(facts.Price).Text;
    case Value::Amount2:
        // There is no separate amount: both this and Price3 read facts.Price and differ only in
        // the number of decimals.
        return UTIL_modString::RETURN_2Decimal(facts.Price).Text;
    case Value::Other:
        // The one piece that is free text from the user's data, so the one that is escaped; it is
        // trimmed first because the sentence continues right after it.
        return pageText(trimmedField(facts.OtherPortfolio));
    }
    // Reached only for a value outside the enumerators, since every case above returns.
    return {};
}

} // namespace

// For type 1 with FromExercise set and a quantity of 100, the second row fits and the result is
// "100 units called at ", the price with three decimals and " each.".
std::optional<QString> describeTransaction(SentenceStyle style, const TransactionFacts& facts)
{
    for (const SentenceRow& row : sentenceTable()) {
        if (!rowTells(row, facts))
            continue;
        QString sentence;
        for (const Piece& piece : row.byStyle[static_cast<int>(style)])
            sentence += pieceText(piece, facts);
        return sentence;
    }
    // No row fits, as for type 11. An empty optional lets the caller tell this apart from a
    // sentence.
    return std::nullopt;
}

} // namespace vd::reports
