// Applying transactions to the portfolio model: filing, holding creation in
// symbol order, and each kind's effect on cash, quantity and average price.
#include "vd/portfolio/modPortfolio.h"

#include "vd/core/record_codec.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/portfolio/symbol_order.h"

#include <stdexcept>

namespace vd::modPortfolio {

namespace {

constexpr char kModule[] = "modPortfolio";

using portfolio_access::holdingAt;
using portfolio_access::holdingWithSymbol;
using portfolio_access::portfolioAt;

// Cash is worked in double precision and stored as currency (four decimals,
// halves to even). A result beyond the range of either is refused, never
// wrapped: the engine stores nothing out of range.
double cashOf(const PortfolioEntry& portfolio) { return currencyToDouble(portfolio.CashBalance); }
void setCash(PortfolioEntry& portfolio, double cash)
{
    const std::optional<std::int64_t> raw = currencyIfInRange(cash);
    if (!raw)
        throw std::range_error(kCashBeyondRange);
    portfolio.CashBalance = *raw;
}

// An amount rounded to currency before it is added.
double roundedToCurrency(double amount)
{
    const std::optional<std::int64_t> raw = currencyIfInRange(amount);
    if (!raw)
        throw std::range_error(kCashBeyondRange);
    return currencyToDouble(*raw);
}

std::int32_t quantitySum(std::int64_t held, std::int64_t change)
{
    const std::int64_t sum = held + change;
    if (sum < kLeastQuantity || sum > kMostQuantity)
        throw std::range_error(kQuantityBeyondRange);
    return static_cast<std::int32_t>(sum);
}

void addUnits(HoldingEntry& holding, const TransactionRecord& t)
{
    holding.AveragePrice = ReCalculateWeightedPrice(holding.Quantity, holding.AveragePrice, t.Quantity, t.Price);
    holding.Quantity = quantitySum(holding.Quantity, t.Quantity);
}

void exerciseEffect(std::int32_t k, const TransactionRecord& transaction);

void applyEffect(PortfolioEntry& portfolio, std::int32_t k, TransactionRecord& t)
{
    HoldingEntry& holding = holdingAt(portfolio, k);
    const double p = t.Price;
    const double q = t.Quantity;
    switch (t.Type) {
    case TransactionType::Buy:
        setCash(portfolio, cashOf(portfolio) - p * q - t.Brokerage - t.StampDuty);
        addUnits(holding, t);
        if (t.FromExercise == -1)
            t.Price = portfolios().ExerciseTransaction.Price;
        break;
    case TransactionType::Sell:
        if (t.FromExercise == -1)
            t.Price = portfolios().ExerciseTransaction.Price; // the exercise has credited the cash
        else
            setCash(portfolio, cashOf(portfolio) + p * q - t.Brokerage - t.StampDuty);
        holding.Quantity = quantitySum(holding.Quantity, -static_cast<std::int64_t>(t.Quantity));
        break;
    case TransactionType::CashDividend:
        setCash(portfolio, cashOf(portfolio) + p);
        break;
    case TransactionType::DividendReinvestment:
    case TransactionType::EquityOrDerivativeAdded:
        addUnits(holding, t);
        break;
    case TransactionType::DerivativeExercised:
        exerciseEffect(k, t);
        break;
    case TransactionType::Instalment:
    case TransactionType::Contribution:
        setCash(portfolio, cashOf(portfolio) - p * q);
        holding.AveragePrice += p;
        break;
    case TransactionType::FinalInstalment:
    case TransactionType::FinalContribution:
        setCash(portfolio, cashOf(portfolio) + holding.AveragePrice * holding.Quantity);
        holding.Quantity = quantitySum(holding.Quantity, -static_cast<std::int64_t>(t.Quantity));
        break;
    default: // an outstanding balance update, and any other kind, is only filed
        break;
    }
}

void exerciseEffect(std::int32_t k, const TransactionRecord& transaction)
{
    // The exercise is filed under the portfolio it names (the dialog
    // stamps the current one), so that `k` is a position in that portfolio.
    PortfolioEntry& portfolio = portfolioAt(transaction.PortfolioNumber);
    HoldingEntry& derivative = holdingAt(portfolio, k);
    const PortfolioContext& context = portfolios();
    const double q = transaction.Quantity;
    const bool optionOrWarrant = derivative.PrimaryType == 1 || derivative.PrimaryType == 2;
    if (optionOrWarrant && derivative.SecondaryType == 1) {
        // An index derivative is settled in cash.
        setCash(portfolio, cashOf(portfolio) + roundedToCurrency(q * transaction.Price)
                               - roundedToCurrency(transaction.Brokerage) - roundedToCurrency(transaction.StampDuty));
    } else if (optionOrWarrant && transaction.Type == TransactionType::DerivativeExercised
               && context.ExerciseInfo.DerivativeType != 0) {
        // A put: the sale of the underlying at the exercise price, less its costs.
        const TransactionRecord& sale = context.ExerciseResultTransaction;
        setCash(portfolio, cashOf(portfolio)
                               + roundedToCurrency(static_cast<double>(context.ExerciseInfo.ExercisePrice) * q
                                                   - sale.Brokerage - sale.StampDuty));
    } else {
        // A call: the derivative's cost comes back before the underlying is bought.
        setCash(portfolio, cashOf(portfolio) + roundedToCurrency(q * derivative.AveragePrice));
    }
    derivative.Quantity = quantitySum(derivative.Quantity, -static_cast<std::int64_t>(transaction.Quantity));
}

void addHolding(const HoldingEntry& holding)
{
    PortfolioEntry& portfolio = portfolioAt(holding.PortfolioNumber);
    // Entry 0 is empty: the portfolio holds size() - 1 holdings.
    if (static_cast<std::int64_t>(portfolio.Holdings.size()) - 1 >= kMostHoldings)
        throw std::range_error(kHoldingsBeyondLimit);
    HoldingEntry added = holding;
    added.Transactions.assign(1, TransactionRecord{});
    symbol_order::placeHolding(portfolio, std::move(added));
}

// A list of transactions (entry 0 empty) with room for one more.
void checkRoomIn(const std::vector<TransactionRecord>& list)
{
    if (static_cast<std::int64_t>(list.size()) - 1 >= kMostTransactions)
        throw std::range_error(kTransactionsBeyondLimit);
}

void applyTransaction(TransactionRecord& transaction)
{
    PortfolioEntry& portfolio = portfolioAt(transaction.PortfolioNumber);
    if (TransactionType::isCash(transaction.Type)) {
        checkRoomIn(portfolio.CashTransactions);
        portfolio.CashTransactions.push_back(transaction);
        return;
    }
    std::int32_t k = holdingWithSymbol(portfolio, transaction.Symbol.trimmedBytes());
    if (k == 0) {
        const CompanyInfoRecord info = modStockData::READ_Info(transaction.Symbol.trimmed());
        HoldingEntry holding;
        holding.Symbol = transaction.Symbol;
        holding.PortfolioNumber = transaction.PortfolioNumber;
        holding.PrimaryType = info.PrimaryType;
        holding.SecondaryType = info.SecondaryType;
        addHolding(holding);
        k = holdingWithSymbol(portfolio, transaction.Symbol.trimmedBytes());
    }
    checkRoomIn(holdingAt(portfolio, k).Transactions);
    applyEffect(portfolio, k, transaction);
    holdingAt(portfolio, k).Transactions.push_back(transaction);
}

} // namespace

void PORTFOLIO_Transaction_Add(TransactionRecord& transaction)
{
    guarded(kModule, "PORTFOLIO_Transaction_Add", [&transaction] {
        keepPortfoliosForAction();
        applyTransaction(transaction);
    });
}

QString refusalOf(const std::vector<TransactionRecord>& transactions)
{
    return guarded(kModule, "refusalOf", [&transactions] {
        // Tried on the model itself, which is then put back as it was: the
        // very arithmetic of the engine decides.
        PortfolioListType& list = portfolios().PortfolioList;
        PortfolioListType before = list;
        QString refusal;
        try {
            for (TransactionRecord transaction : transactions)
                applyTransaction(transaction);
        } catch (const std::range_error& beyond) {
            refusal = QString::fromUtf8(beyond.what());
        } catch (...) {
            list = std::move(before);
            throw;
        }
        list = std::move(before);
        return refusal;
    });
}

void PORTFOLIO_Entry_Add(const HoldingEntry& holding)
{
    guarded(kModule, "PORTFOLIO_Entry_Add", [&holding] {
        keepPortfoliosForAction();
        addHolding(holding);
    });
}

void PORTFOLIO_Transaction_Calculations_Exercise(std::int32_t k, const TransactionRecord& transaction)
{
    guarded(kModule, "PORTFOLIO_Transaction_Calculations_Exercise", [k, &transaction] {
        keepPortfoliosForAction();
        exerciseEffect(k, transaction);
    });
}

double ReCalculateWeightedPrice(double q1, double p1, double q2, double p2)
{
    return guarded(kModule, "ReCalculateWeightedPrice", [=] {
        // Quantities that add up to nothing leave no new average: keep the old one.
        if (q1 + q2 == 0)
            return p1;
        return (q1 * p1 + q2 * p2) / (q1 + q2);
    });
}

} // namespace vd::modPortfolio
