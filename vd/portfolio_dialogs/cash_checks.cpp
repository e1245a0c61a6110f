/*
 * Turns the typed amount, the date and the balances of a cash dialog into records and the balances
 * that follow from them. Both functions work from their input alone and return the result by
 * value. The cash box stops at its first failure and leaves its record unfilled, while the
 * transfer runs its tests independently and fills whatever part passes. A caller must therefore
 * look at failure or passed() before using a record or a balance.
 */
#include "vd/portfolio_dialogs/cash_checks.h"

#include "vd/core/record_codec.h"
#include "vd/portfolio_dialogs/transaction_fields.h"

namespace vd {

namespace fields = transaction_fields;

CheckedCashBox checkCashBox(const CashBoxInput& input)
{
    const bool adding = input.kind == cash_box::kAdd;
    CheckedCashBox checked;
    const auto amount = fields::amount(input.amount);
    // Stays unset when the amount is not a positive number or when it or the sum leaves the
    // currency range. Removing 200 from 500 adds -200 and gives 300.
    std::optional<std::int64_t> balance;
    if (amount && *amount > 0)
        if (const auto raw = currencyIfInRange(*amount))
            balance = currencySum(input.cash, adding ? *raw : -*raw);
    // The order matters: *amount is read only once it is known to be set, and a removal above the
    // cash gets its own message before the range is considered.
    if (!amount)
        checked.failure = adding ? QStringLiteral("Amount must be numerical") : QStringLiteral("Input must be numerical");
    else if (*amount <= 0)
        checked.failure = adding ? QStringLiteral("Cash value must be positive.")
                                 : QStringLiteral("Cash value must be positive");
    else if (!adding && *amount > currencyToDouble(input.cash))
        checked.failure = QStringLiteral(
            "The requested value is greater than the current cash holdings of the current portfolio");
    else if (!balance)
        checked.failure = QString::fromLatin1(kBalanceBeyondRange);
    else if (!input.date)
        checked.failure = QStringLiteral("Please select a date for this transaction.");
    if (!checked.failure.isEmpty())
        return checked;
    // An empty failure means that amount, balance and date are all set, so they can be
    // dereferenced from here on.
    TransactionRecord& record = checked.record;
    record.PortfolioNumber = input.portfolio;
    record.Date = *input.date;
    record.Type = adding ? TransactionType::CashAdded : TransactionType::CashRemoved;
    record.Price = *amount;
    record.Quantity = 1;
    record.Notes.assign(input.notes);
    checked.balance = *balance;
    return checked;
}

CheckedTransfer checkTransfer(const TransferInput& input)
{
    fields::CheckList checks("[CASH TRANSFER ERROR]");
    CheckedTransfer checked;
    checked.out.Type = TransactionType::CashTransferredOut;
    checked.in.Type = TransactionType::CashTransferredIn;
    checked.out.Notes.assign(input.notes);
    checked.in.Notes.assign(input.notes);
    if (input.from.position != input.to.position) {
        checked.out.PortfolioNumber = input.from.position;
        checked.in.PortfolioNumber = input.to.position;
        checked.out.OtherPortfolio.assign(input.to.storedName);
        checked.in.OtherPortfolio.assign(input.from.storedName);
    } else {
        checks.fail("Cash must be transfered between portfolio, not within the same portfolio.");
    }
    const auto amount = fields::amount(input.amount);
    if (!amount) {
        checks.fail("The amount you wish to transfer must be a number.");
    } else if (*amount <= 0) {
        checks.fail("The amount you wish to transfer must be positive.");
    } else if (*amount > currencyToDouble(input.from.cash)) {
        checks.fail("The 'from' portfolio has insufficient funds to transfer this quantity of cash.");
    } else if (const auto received = currencySum(input.to.cash, currencyFromDouble(*amount)); !received) {
        checks.fail(kBalanceBeyondRange);
    } else {
        // Moving 300 from a portfolio with 1000 to one with 50 leaves 700 and 350.
        checked.out.Price = *amount;
        checked.in.Price = *amount;
        checked.fromBalance = input.from.cash - currencyFromDouble(*amount);
        checked.toBalance = *received;
    }
    // The unset date is tested first, so the comparisons never read an empty optional. A date
    // equal to an inception date passes.
    if (!input.date || *input.date < input.from.inception || *input.date < input.to.inception) {
        checks.fail("The transfer date must be after the inception date of both portfolios.");
    } else {
        checked.out.Date = *input.date;
        checked.in.Date = *input.date;
    }
    checked.messages = checks.messages();
    return checked;
}

} // namespace vd
