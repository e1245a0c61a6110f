// Stored prices of the holdings, the price look-up of the transaction
// dialogs, and the window's value and cash labels.
#include "vd/portfolio_display/portfolio_display.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/holdings_by_symbol.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/portfolio_display/portfolio_surface.h"
#include "vd/portfolio/price_update.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QLabel>

#include <cmath>

namespace vd::modPortfolio {

namespace {

constexpr char kModule[] = "modPortfolio";

// An amount rounded to 2 decimals (halves to even) in the currency format.
QString totalText(double amount)
{
    return UTIL_modString::RETURN_2Decimal(std::nearbyint(amount * 100) / 100).Text;
}

// The 3-decimal currency text without its currency sign, wherever the
// locale puts it (before or after the digits, with or without a blank).
QString withoutCurrencySign(QString text)
{
    const QString sign = RegionalSettings::current().currencySymbol();
    const qsizetype at = sign.isEmpty() ? -1 : text.indexOf(sign);
    if (at < 0)
        return text;
    text.remove(at, sign.size());
    if (at < text.size() && text[at] == u'\u00a0')
        text.remove(at, 1);
    else if (at > 0 && (text[at - 1] == u' ' || text[at - 1] == u'\u00a0'))
        text.remove(at - 1, 1);
    return text.trimmed();
}

// Copies the last stored price bar of `symbol` into holding `match` of the
// portfolio (0: its empty entry), or reports the symbol.
void priceHolding(PortfolioEntry& p, std::size_t match, const QString& symbol)
{
    const PriceRecord record = modStockData::READ_LastRecord(symbol);
    if (!price_update::takeLastPrice(p.Holdings[match], record, currentDateTime()))
        CD_frmExceptionHandler::EXCEPTION_Add(QStringLiteral("[DATA ERROR] Portfolio Name: ") + p.Name.trimmed()
                                              + QStringLiteral(" - No data for ") + trimBlanks(symbol)
                                              + QStringLiteral(" found or data is corrupt."));
}

} // namespace

void Update_Price(std::int32_t portfolio, const QString& symbol)
{
    guarded(kModule, "Update_Price", [portfolio, &symbol] {
        PortfolioEntry& p = portfolio_access::portfolioAt(portfolio);
        std::size_t match = 0; // the empty entry 0 when no holding has the symbol
        for (std::size_t k = 1; k < p.Holdings.size(); ++k)
            if (p.Holdings[k].Symbol.trimmed() == symbol)
                match = k;
        priceHolding(p, match, symbol);
    });
}

double priceCurrentHoldings(std::int32_t portfolio)
{
    PortfolioEntry& p = portfolio_access::portfolioAt(portfolio);
    const HoldingsBySymbol holdings(p);
    double total = 0;
    for (std::size_t k = 1; k < p.Holdings.size(); ++k) {
        if (p.Holdings[k].isPrior())
            continue;
        const QString symbol = p.Holdings[k].Symbol.trimmed();
        guarded(kModule, "Update_Price", [&] { priceHolding(p, static_cast<std::size_t>(holdings.last(symbol)), symbol); });
        total += static_cast<double>(p.Holdings[k].Close) * p.Holdings[k].Quantity;
    }
    return total;
}

QString LOOKUP_Price(const QString& symbol)
{
    return guarded(kModule, "LOOKUP_Price", [&symbol] {
        const QString trimmed = trimBlanks(symbol);
        const PriceRecord record = modStockData::READ_LastRecord(trimmed);
        if (isErrorRecord(record)) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("No price data for '") + trimmed + QStringLiteral("' was found."),
                                    CD_frmMsgbox::OkOnly, QStringLiteral("Lookup Error"));
            return QStringLiteral("0");
        }
        return withoutCurrencySign(UTIL_modString::RETURN_3Decimal(record.Close).Text);
    });
}

void Update_CashTotalLabels()
{
    guarded(kModule, "Update_CashTotalLabels", [] {
        const std::int32_t current = portfolios().CurrentPortfolio;
        const double value = Determine_CurrentValue(current);
        const double cash = currencyToDouble(portfolio_access::portfolioAt(current).CashBalance);
        if (PortfolioSurface* s = portfolioSurface()) {
            s->lblCurrentValue->setText(totalText(value));
            s->lblCashBalance->setText(totalText(cash));
        }
    });
}

} // namespace vd::modPortfolio
