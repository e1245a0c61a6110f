/*
 * Turns the entries for exercising a derivative into two records, the exercise itself and the
 * trade in the underlying that follows from it, along with the messages for whatever failed. The
 * kind tests at the top choose among three paths used throughout: cash settlement, whole option
 * contracts, and conversion by ratio. `check` drives the rest: it tests the terms first, lets
 * `DetermineQuantity` round the quantity, works out cost and charges from that rounded figure, and
 * has `ModifyTransactionDetails` set the prices. Failures are collected rather than ending the
 * run, so both records come back even when messages exist.
 */
#include "vd/portfolio_dialogs/exercise_rules.h"

#include "vd/core/UTIL_modString.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vd::exercise {

namespace fields = transaction_fields;

namespace {

bool isOptionOrWarrant(const CompanyInfoRecord& info)
{
    return info.PrimaryType == kOption || info.PrimaryType == kWarrant;
}

// A right converts by ratio whatever its secondary kind, while a warrant does so only when it is
// not on an index.
bool convertsByRatio(const CompanyInfoRecord& info)
{
    return (info.PrimaryType == kWarrant && info.SecondaryType != kIndex) || info.PrimaryType == kRight;
}

std::int32_t wholeUnits(double value)
{
    // The clamp has to come before the cast, because converting a double outside the 32-bit range
    // to an integer is undefined.
    const double whole = std::nearbyint(value); // halves to even
    return static_cast<std::int32_t>(
        std::clamp(whole, double(std::numeric_limits<std::int32_t>::min()), double(std::numeric_limits<std::int32_t>::max())));
}

} // namespace

bool isCashSettled(const CompanyInfoRecord& info)
{
    return info.SecondaryType == kIndex && isOptionOrWarrant(info);
}

bool isPut(const CompanyInfoRecord& info)
{
    // Any nonzero value counts as a put, not just `kPut`.
    return info.DerivativeType != 0;
}

bool hasCompleteTerms(const CompanyInfoRecord& info)
{
    if (!isOptionOrWarrant(info) && info.PrimaryType != kRight)
        return false;
    // Cash settlement uses neither contract size, ratio nor underlying symbol, so it must return
    // before those are tested.
    if (isCashSettled(info))
        return true;
    if (info.PrimaryType == kOption && !(info.ContractSize > 0))
        return false;
    // Written as a negated `> 0` so that a NaN ratio is refused too. `DetermineQuantity` divides
    // by this value.
    if (convertsByRatio(info) && !(info.ConversionRatio > 0))
        return false;
    return fields::isUsableSymbol(info.Underlying.trimmed());
}

bool DetermineQuantity(const CompanyInfoRecord& info, std::int32_t unitsHeld, TransactionRecord& exercise,
                       TransactionRecord& result)
{
    // A reference into the exercise record: the typed quantity is replaced by the rounded one,
    // which the callers read afterwards. Cash-settled kinds take neither branch and keep the typed
    // quantity.
    std::int32_t& q = exercise.Quantity;
    if (info.PrimaryType == kOption && info.SecondaryType != kIndex) {
        // With a contract size of 1000, a typed 2500 becomes 2 contracts, so 2000 units on both
        // records.
        q = wholeUnits(std::trunc(q / info.ContractSize) * info.ContractSize);
        result.Quantity = q;
    } else if (convertsByRatio(info)) {
        // With a ratio of 4, a typed 10 gives 2 underlying units, and the exercise quantity drops
        // to the 8 that they use up.
        result.Quantity = wholeUnits(std::trunc(q / double(info.ConversionRatio)));
        q = wholeUnits(double(info.ConversionRatio) * result.Quantity);
    }
    return unitsHeld >= q;
}

void ModifyTransactionDetails(const CompanyInfoRecord& info, double averagePrice, double indexLevel,
                              TransactionRecord& exercise, TransactionRecord& result)
{
    const double exercisePrice = info.ExercisePrice;
    if (isCashSettled(info)) {
        // A put at 5000 with the index at 4900 is worth 100 points; a multiplier of 10 makes the
        // price 1000.
        const double points = isPut(info) ? exercisePrice - indexLevel : indexLevel - exercisePrice;
        exercise.Price = points * info.IndexMultiplier;
    } else if (info.PrimaryType == kOption) {
        exercise.Price = exercisePrice;
        result.Price = exercisePrice + averagePrice;
    } else if (convertsByRatio(info)) {
        exercise.Price = exercisePrice;
        // The ratio turns a price per derivative into one per underlying unit. At exercise price
        // 2, average price 0.5 and ratio 4 the unit price is 10, so 2 units come to 20, the same
        // as 8 derivatives at 2.5.
        result.Price = (exercisePrice + averagePrice) * double(info.ConversionRatio);
    }
}

namespace {

// The index level of a settlement in cash: a number above 0 on the right
// side of the exercise level (equal passes).
std::optional<double> indexLevel(const CompanyInfoRecord& info, const QString& text)
{
    const auto level = fields::amount(text);
    if (!level || *level <= 0)
        return std::nullopt;
    const double exerciseLevel = info.ExercisePrice;
    // Keeps the points in `ModifyTransactionDetails` from going negative for an accepted level.
    if (isPut(info) ? *level > exerciseLevel : *level < exerciseLevel)
        return std::nullopt;
    return level;
}

} // namespace

Checked check(const CompanyInfoRecord& info, const Input& input, const Holdings& holdings)
{
    fields::CheckList checks("[EXERCISE ERROR]");
    Checked checked;
    TransactionRecord& exercise = checked.exercise;
    TransactionRecord& result = checked.result;
    const bool cashSettled = isCashSettled(info);
    const bool put = isPut(info);
    const bool complete = hasCompleteTerms(info);

    exercise.PortfolioNumber = input.portfolio;
    exercise.Symbol.assign(input.symbol);
    exercise.Type = TransactionType::DerivativeExercised;
    // Cash settlement has no trade in the underlying, so the result record gets no symbol, type or
    // portfolio here.
    if (cashSettled) {
        exercise.Notes.assign(trimBlanks(input.notes));
    } else {
        result.FromExercise = -1;
        result.CertificateNumber.assign(input.certificateNumber);
        result.PortfolioNumber = input.portfolio;
        result.Notes.assign(input.notes);
        result.Symbol.assign(info.Underlying.trimmed());
        result.Type = put ? TransactionType::Sell : TransactionType::Buy;
    }
    if (!complete)
        checks.fail("Incomplete exercise terms - please complete the information for this derivative.");
    const bool deliveredPut = put && !cashSettled;
    if (deliveredPut && !holdings.underlying)
        checks.fail("Underlying Instrument could not be found in this portfolio.");
    if (input.date) {
        exercise.Date = *input.date;
        result.Date = *input.date;
    } else {
        checks.fail("Invalid date.");
    }

    // Stays 0 when the quantity or the terms fail, so the fee, duty and funds checks below can
    // still run and add their messages.
    double cost = 0;
    const auto quantity = fields::quantity(input.quantity);
    if (!quantity || *quantity <= 0) {
        // The branch order matters: past the next test a delivered put is known to have an
        // underlying holding, which the code below dereferences.
        checks.fail("Invalid quantity.");
    } else if (deliveredPut && !holdings.underlying) {
        checks.fail("Underlying Asset could not be found.");
    } else if (complete) {
        exercise.Quantity = *quantity;
        const std::int32_t held = holdings.derivative ? holdings.derivative->Quantity : 0;
        bool enough = DetermineQuantity(info, held, exercise, result);
        // A delivered put sells units of the underlying: they must be there too.
        if (deliveredPut && holdings.underlying->Quantity < result.Quantity)
            enough = false;
        if (!enough)
            checks.fail("Invalid quantity - portfolio does not contain enough units.");
        // Rounding can leave nothing: 500 typed against a contract size of 1000 gives 0, which any
        // holding of 0 or more covers, so it needs its own refusal.
        if (exercise.Quantity == 0)
            checks.fail("Invalid quantity.");
        else
            cost = double(info.ExercisePrice) * exercise.Quantity;
    }

    double level = 0;
    if (cashSettled) {
        if (const auto typed = indexLevel(info, input.price))
            level = *typed;
        else
            checks.fail("Invalid current index level.");
    }

    double total = cost;
    if (const auto fee = fields::brokerage(input.fees, cost)) {
        total += *fee;
        result.Brokerage = *fee;
        if (cashSettled) {
            // The settlement carries the amount in the dollar box, in either mode.
            const auto dollar = fields::brokerage({input.fees.dollar, input.fees.percent, true}, cost);
            // Needs a message only in percent mode; in dollar mode this call repeats the arguments
            // of the one above, which has already succeeded.
            if (dollar)
                exercise.Brokerage = *dollar;
            else if (!input.fees.feeIsDollar)
                checks.fail("Invalid brokers fee.");
        }
    } else {
        checks.fail("Invalid brokers fee.");
    }
    if (!cashSettled) {
        const auto duty = fields::amount(input.stampDuty);
        if (duty && *duty >= 0) {
            result.StampDuty = *duty;
            total += *duty;
        } else {
            checks.fail("Invalid stamp duty.");
        }
    }
    if (complete) {
        const double average = holdings.derivative ? holdings.derivative->AveragePrice : 0;
        ModifyTransactionDetails(info, average, level, exercise, result);
    }
    // Only a delivered exercise that buys the underlying needs cash: 2000 units at 10 with a fee
    // of 30 and no duty need 20030, and a balance of exactly that passes.
    if (!cashSettled && !put && holdings.cash < total)
        checks.fail("Not enough funds for transaction to proceed.");
    checked.messages = checks.messages();
    return checked;
}

} // namespace vd::exercise
