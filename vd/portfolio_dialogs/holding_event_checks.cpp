/*
 * Checks the entries for events on an existing holding and builds the records that describe them.
 * Each check opens a message list under its own tag, starts from a record filled by `eventRecord`,
 * and copies a typed value in only once it has passed. A failed entry adds a message and leaves
 * its field at the default, and the remaining entries are still checked, so one pass reports them
 * all in the order tested. A record is therefore complete only when the message list is empty.
 */
#include "vd/portfolio_dialogs/holding_event_checks.h"

#include "vd/portfolio_dialogs/transaction_fields.h"

namespace vd {

namespace fields = transaction_fields;

namespace {

// Fills what the events have in common. Nothing is validated here, so the symbol and notes go in
// as given.
TransactionRecord eventRecord(const EventInput& input, std::int16_t type)
{
    TransactionRecord record;
    record.Type = type;
    record.PortfolioNumber = input.portfolio;
    record.Notes.assign(input.notes);
    record.Symbol.assign(input.symbol);
    return record;
}

// A date that was picked and does not lie after today.
void checkPastDate(const EventInput& input, OleDate today, TransactionRecord& record, fields::CheckList& checks)
{
    // Today itself passes. The presence test must come first, since an empty optional may not be
    // dereferenced.
    if (input.date && *input.date <= today)
        record.Date = *input.date;
    else
        checks.fail("Invalid date.");
}

// Unlike `checkPastDate`, this sets no upper bound, so a future date is accepted.
void checkPickedDate(const EventInput& input, TransactionRecord& record, fields::CheckList& checks)
{
    if (input.date)
        record.Date = *input.date;
    else
        checks.fail("Invalid date.");
}

} // namespace

const char* instalmentTag(bool contribution)
{
    return contribution ? "[CONTRIBUTION ERROR]" : "[INSTALMENT ERROR]";
}

CheckedTransaction checkCashDividend(const EventInput& input, OleDate today, const QString& amount,
                                     const QString& frankingPercent)
{
    fields::CheckList checks("[CASH DIVIDEND ERROR]");
    TransactionRecord record = eventRecord(input, TransactionType::CashDividend);
    checkPastDate(input, today, record, checks);
    const auto cash = fields::amount(amount);
    // A cash amount of 0 is refused, unlike the franking percent below.
    if (cash && *cash > 0)
        record.Price = *cash;
    else
        checks.fail("Invalid amount of cash.");
    // An unfranked dividend (0) must be recordable.
    const auto franking = fields::singlePrecision(frankingPercent);
    if (franking && *franking >= 0)
        record.FrankingPercent = *franking;
    else
        checks.fail("Invalid franking percent.");
    return {checks.messages(), record};
}

CheckedTransaction checkReinvestDividend(const EventInput& input, OleDate today, const QString& price,
                                         const QString& quantity)
{
    fields::CheckList checks("[REINVEST DIVIDEND ERROR]");
    TransactionRecord record = eventRecord(input, TransactionType::DividendReinvestment);
    // Price is tested before the date, which puts its message first in the list.
    const auto unitPrice = fields::amount(price);
    if (unitPrice && *unitPrice > 0)
        record.Price = *unitPrice;
    else
        checks.fail("Invalid price.");
    checkPastDate(input, today, record, checks);
    const auto units = fields::quantity(quantity);
    if (units && *units > 0)
        record.Quantity = *units;
    else
        checks.fail("Invalid quantity.");
    return {checks.messages(), record};
}

CheckedTransaction checkAddIssue(const EventInput& input, bool symbolKnown, const QString& certificateNumber,
                                 const QString& quantity, std::int32_t unitsHeld)
{
    fields::CheckList checks("[ADD EQUITY/DERIVATIVE ERROR]");
    TransactionRecord record = eventRecord(input, TransactionType::EquityOrDerivativeAdded);
    // `eventRecord` has already copied the typed symbol. Blanking it here keeps an unknown symbol
    // out of the record, and it is assigned again only when known.
    record.Symbol = FixedText<15>{};
    record.CertificateNumber.assign(certificateNumber);
    if (symbolKnown)
        record.Symbol.assign(input.symbol);
    else
        checks.fail("Invalid symbol - please ensure you have information relating to this stock.");
    checkPickedDate(input, record, checks);
    // Units added to nothing would leave the engine's average price dividing by zero.
    const auto units = fields::quantity(quantity);
    // A quantity of 0 passes with 100 units held and fails with none held; a positive quantity
    // passes either way.
    if (units && (*units > 0 || (*units == 0 && unitsHeld > 0)))
        record.Quantity = *units;
    else
        checks.fail("Invalid quantity.");
    return {checks.messages(), record};
}

CheckedTransaction checkInstalment(const EventInput& input, bool contribution, std::int32_t unitsHeld,
                                   float outstanding, const QString& amount)
{
    fields::CheckList checks(instalmentTag(contribution));
    TransactionRecord record =
        eventRecord(input, contribution ? TransactionType::Contribution : TransactionType::Instalment);
    // The quantity is the whole holding rather than a typed figure, since the amount entered is
    // per unit.
    record.Quantity = unitsHeld;
    checkPickedDate(input, record, checks);
    const auto value = fields::amount(amount);
    // The branches exclude one another, so an amount earns at most one message. It is narrowed to
    // float before being compared because `outstanding` is a float: a typed 0.1 as a double is
    // slightly below 0.1f and would pass as a part payment, whereas narrowed it equals the balance
    // and is sent to the final payment instead.
    if (!value || *value <= 0 || !fields::singlePrecision(amount)) {
        checks.fail(contribution ? "Invalid contribution value." : "Invalid instalment value.");
    } else if (static_cast<float>(*value) == outstanding) {
        checks.fail(contribution
                        ? "Please select 'Contribution: Final' from the contribute menu to finalise payment."
                        : "Please select 'Instalment: Final' from the instalment menu to finalise payment.");
    } else if (static_cast<float>(*value) > outstanding) {
        checks.fail(contribution ? "Contribution cannot be greater than the balance outstanding."
                                 : "Instalment cannot be greater than the current exercise price.");
    } else {
        // Reached only by an amount above 0 and below the balance; the record keeps the double,
        // not the narrowed value.
        record.Price = *value;
    }
    return {checks.messages(), record};
}

// Builds two records from one entry: the payment, at the full exercise price, and the buy that
// turns the holding into its underlying. The buy's price also carries what the derivative cost:
// with ratio 1, exercise price 2.5 and average price 3 it is 5.5 a unit.
CheckedFinalPayment checkFinalPayment(const EventInput& input, bool contribution, const HoldingEntry& holding,
                                      const CompanyInfoRecord& info)
{
    fields::CheckList checks(instalmentTag(contribution));
    CheckedFinalPayment checked;
    checked.payment =
        eventRecord(input, contribution ? TransactionType::FinalContribution : TransactionType::FinalInstalment);
    checked.payment.Price = info.ExercisePrice;
    checked.buy.Symbol.assign(info.Underlying.trimmed());
    checked.buy.PortfolioNumber = input.portfolio;
    checked.buy.Notes.assign(input.notes);
    checked.buy.Type = TransactionType::Buy;
    // Both quantities come from the holding, so the payment and the buy cover the same number of
    // units.
    checked.payment.Quantity = holding.Quantity;
    checked.buy.Quantity = holding.Quantity;
    // The product of the two 4-byte floats, then the average price added.
    checked.buy.Price = double(info.ConversionRatio * info.ExercisePrice) + holding.AveragePrice;
    // One picked date goes on both records, so they cannot be dated apart.
    if (input.date) {
        checked.payment.Date = *input.date;
        checked.buy.Date = *input.date;
    } else {
        checks.fail("Invalid date.");
    }
    // Without an underlying the buy would be filed under a blank symbol.
    if (!fields::isUsableSymbol(info.Underlying.trimmed()))
        checks.fail("Invalid underlying instrument - please ensure you have information relating to this stock.");
    // Taken after the last check, so that the underlying's message is included.
    checked.messages = checks.messages();
    return checked;
}

CheckedTransaction checkBalanceUpdate(const EventInput& input, const QString& newBalance)
{
    fields::CheckList checks("[UPDATE BALANCE ERROR]");
    TransactionRecord record = eventRecord(input, TransactionType::OutstandingBalanceUpdate);
    checkPickedDate(input, record, checks);
    const auto balance = fields::amount(newBalance);
    // A balance of 0 is refused. The text must also pass as single precision, as in
    // `checkInstalment`, where the balance outstanding is a float.
    if (balance && *balance > 0 && fields::singlePrecision(newBalance))
        record.Price = *balance;
    else
        checks.fail("Invalid outstanding balance.");
    return {checks.messages(), record};
}

} // namespace vd
