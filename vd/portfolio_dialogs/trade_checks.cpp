/*
 * Turns the typed boxes of a buy or a sell into a transaction record and a list of messages, and
 * puts a buy's price alerts into an information record. checkBuy and checkSell start from the same
 * base record and carry on after a failure: a check either fills its field or adds a message, so
 * the messages follow the order of the calls. Price and quantity must come before brokerage,
 * because a percentage fee is worked out on their product. The record is complete only when the
 * message list is empty.
 */
#include "vd/portfolio_dialogs/trade_checks.h"

#include "vd/core/UTIL_modString.h"
#include "vd/market_watch/filter_list.h"
#include "vd/security_info/alert_slots.h"

namespace vd {

namespace fields = transaction_fields;

namespace {

// What every trade stores before its checks run.
TransactionRecord tradeRecord(const TradeInput& input, std::int16_t type)
{
    TransactionRecord record;
    record.Type = type;
    record.PortfolioNumber = input.portfolio;
    record.Notes.assign(input.notes);
    record.CertificateNumber.assign(input.certificateNumber);
    return record;
}

void checkDate(const TradeInput& input, TransactionRecord& record, fields::CheckList& checks)
{
    if (input.date)
        record.Date = *input.date;
    else
        checks.fail("Invalid date.");
}

void checkPrice(const TradeInput& input, TransactionRecord& record, fields::CheckList& checks)
{
    // Empty or non-numerical text gives no amount and fails here together with zero and negative
    // prices. After a failure record.Price keeps its starting value, which the callers still
    // multiply.
    const auto price = fields::amount(input.price);
    if (price && *price > 0)
        record.Price = *price;
    else
        checks.fail("Invalid price.");
}

// The brokerage on the trade value; true when it passed.
bool checkBrokerage(const TradeInput& input, double tradeValue, TransactionRecord& record,
                    fields::CheckList& checks)
{
    const auto fee = fields::brokerage(input.fees, tradeValue);
    if (!fee) {
        checks.fail("Invalid brokers fee.");
        return false;
    }
    record.Brokerage = *fee;
    return true;
}

void checkStampDuty(const TradeInput& input, TransactionRecord& record, fields::CheckList& checks)
{
    // Zero passes here, unlike in the price check, but an empty box does not: a trade without duty
    // needs a typed 0.
    const auto duty = fields::amount(input.stampDuty);
    if (duty && *duty >= 0)
        record.StampDuty = *duty;
    else
        checks.fail("Invalid stamp duty.");
}

// An alert box passes when it is empty or holds a number above 0.
void checkAlertBox(const QString& text, const char* notPositive, const char* notNumerical,
                   fields::CheckList& checks)
{
    if (const auto value = fields::amount(text)) {
        // A value beyond the currency range never gets this far; amount() gives nothing for it, so
        // it is told as not numerical.
        if (*value <= 0)
            checks.fail(notPositive);
    } else if (!text.isEmpty()) {
        checks.fail(notNumerical);
    }
}

} // namespace

CheckedTransaction checkBuy(const BuyInput& input)
{
    fields::CheckList checks("[BUY ERROR]");
    TransactionRecord record = tradeRecord(input, TransactionType::Buy);
    if (input.symbolKnown)
        record.Symbol.assign(input.symbol);
    else
        checks.fail("Invalid symbol - please ensure you have information relating to this stock.");
    checkDate(input, record, checks);
    checkPrice(input, record, checks);
    const auto quantity = fields::quantity(input.quantity);
    const bool quantityPassed = quantity && *quantity > 0;
    if (quantityPassed)
        record.Quantity = *quantity;
    else
        checks.fail("Invalid quantity.");
    // Worked out even when price or quantity failed, so that a bad fee box is still reported in
    // the same pass. With price 10, quantity 100 and a fee of 20 the buy needs 1020; cash of
    // exactly 1020 is enough.
    const double cost = record.Price * record.Quantity;
    const bool feePassed = checkBrokerage(input, cost, record, checks);
    checkStampDuty(input, record, checks);
    // Without a price, a quantity or a fee there is no total to compare; the
    // stamp duty is not part of it.
    if (record.Price > 0 && quantityPassed && feePassed && cost + record.Brokerage > input.cash)
        checks.fail("Not enough funds for transaction to proceed.");
    // The two alert boxes are only checked here. Their values do not enter the transaction record;
    // storePendingAlerts takes them as text.
    checkAlertBox(input.stopLoss, "Stop loss must be greater than zero.", "Stop loss must be numerical.", checks);
    checkAlertBox(input.targetPrice, "Target price must be greater than zero.", "Target price must be numerical.",
                  checks);
    return {checks.messages(), record};
}

CheckedTransaction checkSell(const TradeInput& input, std::int32_t unitsHeld)
{
    fields::CheckList checks("[SELL ERROR]");
    TransactionRecord record = tradeRecord(input, TransactionType::Sell);
    record.Symbol.assign(input.symbol);
    checkDate(input, record, checks);
    checkPrice(input, record, checks);
    const auto quantity = fields::quantity(input.quantity);
    // With 100 units held, 100 passes and 101 fails. With none held, any positive quantity gets
    // the second message.
    if (!quantity || *quantity <= 0)
        checks.fail("Invalid quantity.");
    else if (*quantity > unitsHeld)
        checks.fail("Invalid quantity - portfolio does not contain enough units.");
    else
        record.Quantity = *quantity;
    // The result is not needed, as no funds check follows in a sale; a bad fee has already added
    // its message.
    checkBrokerage(input, record.Price * record.Quantity, record, checks);
    checkStampDuty(input, record, checks);
    return {checks.messages(), record};
}

void storePendingAlerts(CompanyInfoRecord& record, const QString& stopLoss, const QString& targetPrice)
{
    const QString price = QStringLiteral("Price ()");
    QString pendingStop = trimBlanks(stopLoss);
    QString pendingTarget = trimBlanks(targetPrice);
    // Each pass fills at most one slot, and an emptied text marks its alert as written. If the
    // first slot is free, the second occupied and the third free, the stop loss goes into the
    // first and the target price into the third.
    for (AlertCondition& slot : record.Alerts) {
        if (pendingStop.isEmpty() && pendingTarget.isEmpty())
            return;
        if (!alert_slots::isFree(slot))
            continue;
        if (!pendingStop.isEmpty()) {
            alert_slots::fill(slot, price, modMarketWatch::ConvertOperatorToInteger(QStringLiteral("<=")),
                              pendingStop);
            pendingStop.clear();
        } else {
            alert_slots::fill(slot, price, modMarketWatch::ConvertOperatorToInteger(QStringLiteral(">=")),
                              pendingTarget);
            pendingTarget.clear();
        }
    }
}

} // namespace vd
