/*
 * Collects the exercise of a derivative and hands it to the portfolio engine through records
 * shared in the portfolio context. Opening the dialog loads ExerciseInfo and from it picks one of
 * two layouts: cash settlement, where the user types an index level, or settlement in the
 * underlying, where the exercise price is fixed. OK checks the input against the holdings and
 * cash, stores both transaction records in the context and only then records them.
 * DetermineQuantity and ModifyTransactionDetails work on those same shared records, so
 * ExerciseInfo and the index level must be set before recording starts.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmExercise.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/skin_style.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/core/record_codec.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/exercise_rules.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {

constexpr char kModule[] = "PORTFOLIO_frmExercise";

} // namespace

PORTFOLIO_frmExercise::PORTFOLIO_frmExercise(TransactionServices services)
    : TransactionDialog(QString::fromLatin1(kModule), QStringLiteral("Exercise"), std::move(services))
{
    addSymbolLabel();
    addDateRow();
    txtQuantity = addTextBox("txtQuantity", QStringLiteral("Quantity"));
    // For a settlement in cash the price row asks for the index level in points.
    const QRect priceRow = nextRowArea();
    // The row's area was taken before this call, so the two labels below can be laid over the row
    // that the call adds.
    addPriceRow(QStringLiteral("Exercise price"));
    picCoverExercisePrice = new QLabel(QStringLiteral("Index level"), this);
    picCoverExercisePrice->setObjectName(QStringLiteral("picCoverExercisePrice"));
    picCoverExercisePrice->setGeometry(priceRow.left(), priceRow.top(), 110, priceRow.height());
    picCoverExercisePrice->setFont(platform::ui::skin::captionFont(9, false));
    // An opaque background lets this label hide the "Exercise price" caption beneath it.
    picCoverExercisePrice->setAutoFillBackground(true);
    picPts = new QLabel(QStringLiteral("pts"), this);
    picPts->setObjectName(QStringLiteral("picPts"));
    picPts->setGeometry(priceRow.right() - 56, priceRow.top(), 26, priceRow.height());
    picPts->setFont(platform::ui::skin::captionFont(8, false));
    txtStampDuty = addCostRows();
    txtCertificateNumber = addClosingRows();
}

PORTFOLIO_frmExercise* PORTFOLIO_frmExercise::Invoke(const QString& Symbol, TransactionServices services)
{
    return openDialog<PORTFOLIO_frmExercise>(kModule, portfolios().CurrentPortfolio, std::move(services),
                                             [&](PORTFOLIO_frmExercise& dialog) { dialog.fill(Symbol); });
}

// Loads the shared information first, because the settlement kind, the price and the later lookup
// of the underlying all depend on it.
void PORTFOLIO_frmExercise::fill(const QString& symbol)
{
    lblSymbol->setText(trimBlanks(symbol));
    showFeeDefaults();
    // A reference, not a copy: priceSymbol, OK and both exercise methods read this same record
    // later.
    CompanyInfoRecord& info = portfolios().ExerciseInfo;
    const QString shown = lblSymbol->text();
    if (transaction_fields::isUsableSymbol(shown)) {
        info = modStockData::READ_Info(shown);
    } else {
        // Starts from a blank record, so nothing of a previously opened derivative remains under
        // the new symbol.
        info = CompanyInfoRecord{};
        info.Symbol.assign(shown);
    }
    m_cashSettled = exercise::isCashSettled(info);
    // Cash settlement has no stamp duty to enter and keeps the index level labels visible.
    // Otherwise the price comes from the information and is locked together with its lookup, and
    // the covering labels are hidden to reveal the normal price row.
    if (m_cashSettled) {
        txtStampDuty->setText(QStringLiteral("N/A"));
        txtStampDuty->setEnabled(false);
    } else {
        txtStampDuty->setText(QStringLiteral("0"));
        txtPrice->setText(UTIL_modString::RETURN_3Decimal(info.ExercisePrice).Text);
        txtPrice->setEnabled(false);
        lblPriceLookup->setEnabled(false);
        picCoverExercisePrice->hide();
        picPts->hide();
    }
    txtQuantity->setText(m_services.selectedHoldingQuantity());
    showInformation(shown);
}

// The price lookup is directed at the underlying, not at the derivative shown in the symbol label.
QString PORTFOLIO_frmExercise::priceSymbol() const
{
    return portfolios().ExerciseInfo.Underlying.trimmed();
}

// Passes the quantity held and both shared records to the exercise rules, which adjust the records
// in place.
bool PORTFOLIO_frmExercise::DetermineQuantity(std::int32_t DEntryNumber)
{
    return guarded(kModule, "DetermineQuantity", [&] {
        PortfolioContext& context = portfolios();
        const HoldingEntry& holding =
            portfolio_access::holdingAt(portfolio_access::currentPortfolio(), DEntryNumber);
        return exercise::DetermineQuantity(context.ExerciseInfo, holding.Quantity, context.ExerciseTransaction,
                                           context.ExerciseResultTransaction);
    });
}

// Reads m_indexLevel, which OK sets before it records; it stays 0 in a dialog that settles in the
// underlying.
void PORTFOLIO_frmExercise::ModifyTransactionDetails(std::int32_t DEntryNumber)
{
    guarded(kModule, "ModifyTransactionDetails", [&] {
        PortfolioContext& context = portfolios();
        const HoldingEntry& holding =
            portfolio_access::holdingAt(portfolio_access::currentPortfolio(), DEntryNumber);
        exercise::ModifyTransactionDetails(context.ExerciseInfo, holding.AveragePrice, m_indexLevel,
                                           context.ExerciseTransaction, context.ExerciseResultTransaction);
    });
}

void PORTFOLIO_frmExercise::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        PortfolioContext& context = portfolios();
        const PortfolioEntry* portfolio = portfolioAtPosition(context.CurrentPortfolio);
        if (!portfolio)
            return;
        const CompanyInfoRecord& info = context.ExerciseInfo;
        const exercise::Input input = tradeInput(context.CurrentPortfolio, lblSymbol->text());
        exercise::Holdings holdings;
        holdings.derivative = holdingOf(*portfolio, input.symbol);
        // Only a put settled in the underlying sells units of it, so only then is that second
        // holding looked up for the check.
        if (exercise::isPut(info) && !m_cashSettled)
            holdings.underlying = holdingOf(*portfolio, info.Underlying.trimmed());
        holdings.cash = currencyToDouble(portfolio->CashBalance);
        // Taken before recording, so the display call does not read through the portfolio pointer
        // after the portfolio has changed.
        const QString portfolioName = portfolio->Name.trimmed();
        // A price text that gives no amount leaves the level as it was; the check below still
        // receives the typed input.
        if (const auto level = transaction_fields::amount(input.price); m_cashSettled && level)
            m_indexLevel = *level;

        // Both shared records start blank at every OK: nothing of an earlier
        // exercise is carried into this one.
        exercise::Checked checked = exercise::check(info, input, holdings);
        // Stored before the result is tested, so a refused exercise also replaces whatever the
        // shared records held.
        modPortfolio::setExerciseRecords(checked.exercise, checked.result);
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        // The exercise is applied first: the resulting buy or sell reads its price.
        const bool recorded = m_cashSettled
                                  ? record({&context.ExerciseTransaction})
                                  : record({&context.ExerciseTransaction, &context.ExerciseResultTransaction});
        // A failed recording leaves the fee defaults unchanged and the dialog is not unloaded
        // here.
        if (!recorded)
            return;
        m_services.display(portfolioName);
        transaction_fields::takeBackFeeDefaults(input.fees, modSettings::record().Portfolio);
        Unload();
    });
}

} // namespace vd
