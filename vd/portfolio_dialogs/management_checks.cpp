/*
 * Holds the decisions behind the management and correction dialogs as functions from typed text
 * and stored entries to rows, outcomes or checked values. Nothing here saves or changes a stored
 * portfolio: the caller gets a result and acts on it. Amounts are parsed as doubles and converted
 * to the integer currency form only when they are to be stored.
 */
#include "vd/portfolio_dialogs/management_checks.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/portfolio/modPortfolio.h"

namespace vd::management_checks {

namespace fields = transaction_fields;

HoldingLists holdingLists(const PortfolioEntry& portfolio)
{
    HoldingLists lists;
    // Position 0 is skipped, and `index` keeps the position in `Holdings`, so a row still leads to
    // its holding after the split into two lists.
    for (std::size_t i = 1; i < portfolio.Holdings.size(); ++i) {
        const HoldingEntry& holding = portfolio.Holdings[i];
        HoldingRow row{holding.Symbol.trimmed(), QString::number(holding.Quantity),
                       UTIL_modString::RETURN_3Decimal(holding.AveragePrice).Text, static_cast<std::int32_t>(i)};
        (holding.isPrior() ? lists.prior : lists.current).push_back(std::move(row));
    }
    return lists;
}

QString cashBoxText(std::int64_t cashBalance)
{
    return RegionalSettings::current().formatFixed(currencyToDouble(cashBalance), 2, true);
}

CashBoxOutcome cashBoxOutcome(const QString& typed, const QString& shownOnOpening)
{
    // An untouched box keeps the balance whole, fractions of a cent included.
    if (typed.isEmpty() || typed == shownOnOpening)
        return {};
    const std::optional<double> value = fields::amount(typed);
    if (!value)
        return {CashBoxOutcome::Kind::Refuse, 0};
    // There is no test of sign here: whatever parses as an amount is stored, 0 included.
    return {CashBoxOutcome::Kind::Store, currencyFromDouble(*value)};
}

HoldingEdit checkHoldingEdit(const QString& quantityText, const QString& priceText)
{
    HoldingEdit edit;
    const std::optional<std::int32_t> quantity = fields::quantity(quantityText);
    if (!quantity || *quantity <= 0)
        edit.checks.fail("Invalid quantity.");
    const std::optional<double> price = fields::numeric(priceText);
    if (!price || *price <= 0)
        edit.checks.fail("Invalid average purchase price per unit.");
    // Passing means that both optionals hold a value, so they can be dereferenced. If either check
    // fails, both values stay 0.
    if (edit.checks.passed()) {
        edit.quantity = *quantity;
        edit.averagePrice = *price;
    }
    return edit;
}

bool cutTypedName(QString& text)
{
    // Only a length of exactly 31 is cut. A longer text, such as a pasted one of 40 characters,
    // stays as it is, and `checkName` cuts it when storing.
    if (text.size() != kNameLength + 1)
        return false;
    text.truncate(kNameLength);
    return true;
}

// Trimming comes first so that leading blanks do not use up the allowed length.
QString trimmedTo(const QString& text, int length) { return trimBlanks(text).left(length); }

namespace {

// Stops at the first fault, so a name gives at most one message.
void checkName(const QString& typed, const QStringList& existingNames, NewPortfolio& result)
{
    const QString name = trimBlanks(typed);
    if (name.isEmpty()) {
        result.checks.fail("Invalid portfolio name.");
        return;
    }
    // Tests the whole trimmed name before the cut, so a '#' in position 35 is refused as well.
    if (name.contains(QStringLiteral("|||")) || name.contains(QLatin1Char('#')) || name.contains(QLatin1Char(':'))) {
        result.checks.fail("Invalid portfolio name - cannot contain '#', ':' or '|||'.");
        return;
    }
    for (const QString& existing : existingNames) {
        // Compares the name as cut for storage: two long names that differ only after character 30
        // count as the same, as do names differing only in case.
        if (trimBlanks(existing).compare(name.left(kNameLength), Qt::CaseInsensitive) == 0) {
            result.checks.fail("Invalid portfolio name - a portfolio of that name already exists.");
            return;
        }
    }
    result.portfolio.Name.assign(name.left(kNameLength));
}

} // namespace

NewPortfolio checkNewPortfolio(const QString& name, const QString& cashText, std::optional<OleDate> date,
                               const QString& notes, const QStringList& existingNames)
{
    NewPortfolio result;
    result.portfolio.Notes.assign(trimmedTo(notes, kPortfolioNotesLength));
    // A refused name does not end the checks; cash and date are still tested and may add messages
    // of their own.
    checkName(name, existingNames, result);
    const std::optional<double> cash = fields::amount(cashText);
    if (!cash || *cash <= 0) {
        result.checks.fail("Invalid initial cash balance.");
    } else {
        result.portfolio.InitialCash = currencyFromDouble(*cash);
        // A new portfolio has no transactions yet, so its current balance equals the initial one.
        result.portfolio.CashBalance = result.portfolio.InitialCash;
    }
    if (!date)
        result.checks.fail("Invalid date.");
    else
        result.portfolio.InceptionDate = *date;
    return result;
}

std::vector<DetailRow> portfolioDetailRows(const PortfolioEntry& portfolio, double currentValue)
{
    using UTIL_modString::RETURN_2Decimal;
    // The first row is the heading and the empty second one is a spacer.
    return {
        {portfolio.Name.trimmed(), QString(), true},
        {},
        {QStringLiteral("Inception Date: "), modPortfolio::ConvertDate(portfolio.InceptionDate)},
        {QStringLiteral("Initial Cash Balance: "), RETURN_2Decimal(currencyToDouble(portfolio.InitialCash)).Text},
        {QStringLiteral("Current Cash Balance: "), RETURN_2Decimal(currencyToDouble(portfolio.CashBalance)).Text},
        {QStringLiteral("Current Value: "), RETURN_2Decimal(currentValue).Text},
    };
}

} // namespace vd::management_checks
