/*
 * Builds the text of the transaction details sheet from one stored record. linesOf picks the
 * layout by the record's type and calls a LineList, which formats the fields and collects the
 * lines in call order; trade, payment and cash hold the layouts that several kinds share.
 * headingIcon and certificateBox are separate switches over the same types, so a new kind has to
 * be considered in all three.
 */
#include "vd/portfolio_dialogs/transaction_lines.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/ole_date.h"
#include "vd/core/regional_settings.h"

#include <utility>

namespace vd::transaction_lines {

namespace {

namespace kind = TransactionType;
using UTIL_modString::RETURN_2Decimal;
using UTIL_modString::RETURN_3Decimal;

// Collects the lines of one record. The order of the calls is the order on the sheet, and the
// labels carry their own trailing blank because detail() joins label and value directly.
class LineList {
public:
    explicit LineList(const TransactionRecord& record) : m_record(record) {}

    void heading(const char* text)
    {
        // The icon comes from the record's type and not from the heading text, so the helpers need
        // not pass it.
        m_lines.push_back({LineStyle::Heading, QString::fromLatin1(text), headingIcon(m_record.Type)});
    }
    void detail(const char* label, const QString& value)
    {
        m_lines.push_back({LineStyle::Detail, QString::fromLatin1(label) + value, -1});
    }
    // A default Line is already a blank one: style Blank, no text and icon -1.
    void blank() { m_lines.push_back({}); }

    void date() { detail("Date: ", RegionalSettings::current().longDate(dateFromOle(m_record.Date))); }
    void symbol() { detail("Symbol: ", m_record.Symbol.trimmed()); }
    void quantity() { detail("Quantity: ", QString::number(m_record.Quantity)); }
    void price(const char* label) { detail(label, RETURN_3Decimal(m_record.Price).Text); }
    // The cash kinds and the cash dividend keep their amount in the Price field, shown here with 2
    // decimals where a unit price has 3.
    void amount() { detail("Amount: ", RETURN_2Decimal(m_record.Price).Text); }
    void certificate() { detail("Certificate: ", m_record.CertificateNumber.trimmed()); }
    // The fee as shown; the totals count it as shown, to the cent.
    QString feeText() const { return RETURN_2Decimal(m_record.Brokerage + m_record.StampDuty).Text; }
    void fee() { detail("Transaction Fee: ", feeText()); }
    void total(bool sale)
    {
        // The shown text is read back so that the total agrees with the fee line above it. A
        // brokerage of 19.954 and a duty of 1.50 show as 21.45; with 100 units at 2.50 a buy
        // totals 271.45 and a sale 228.55. A text that cannot be read back counts as 0.
        const double shownFee = RegionalSettings::current().numericValue(feeText()).value_or(0);
        const double value = static_cast<double>(m_record.Quantity) * m_record.Price;
        detail("Total: ", RETURN_2Decimal(sale ? value - shownFee : value + shownFee).Text);
    }

    // Moves the lines out, so it must be the last call on the list.
    std::vector<Line> take() { return std::move(m_lines); }

private:
    // Held by reference: the record must outlive the list, as it does in linesOf.
    const TransactionRecord& m_record;
    std::vector<Line> m_lines;
};

void trade(LineList& lines, const TransactionRecord& record, bool sale)
{
    lines.heading(sale ? "Sell Transaction: " : "Buy Transaction: ");
    lines.date();
    lines.symbol();
    lines.quantity();
    lines.price("Unit Price: ");
    lines.fee();
    lines.certificate();
    // The extra note stands between the certificate and the total, with a blank line on either
    // side.
    if (record.FromExercise != 0) {
        lines.blank();
        lines.detail("Resulted from Exercise", QString());
    }
    lines.blank();
    lines.total(sale);
}

void payment(LineList& lines, const char* heading, const char* label)
{
    lines.heading(heading);
    lines.date();
    lines.symbol();
    lines.quantity();
    lines.price(label);
    lines.blank();
    // Summed as for a buy, so any brokerage and stamp duty in the record are added although this
    // layout has no fee line.
    lines.total(false);
}

void cash(LineList& lines, const char* heading)
{
    lines.heading(heading);
    lines.date();
    lines.amount();
}

} // namespace

int headingIcon(std::int16_t type)
{
    switch (type) {
    case kind::Buy: return 10;
    case kind::Sell: return 11;
    case kind::CashAdded: return 8;
    case kind::CashRemoved: return 9;
    case kind::CashTransferredIn: return 12;
    case kind::CashTransferredOut: return 13;
    case kind::CashDividend: return 14;
    case kind::DividendReinvestment: return 15;
    case kind::DerivativeExercised: return 44;
    case kind::EquityOrDerivativeAdded: return 47;
    // The final payment shares its icon with the ordinary one; only the heading text tells them
    // apart.
    case kind::Instalment:
    case kind::FinalInstalment: return 45;
    case kind::Contribution:
    case kind::FinalContribution: return 46;
    case kind::OutstandingBalanceUpdate: return 48;
    default: return -1;
    }
}

std::vector<Line> linesOf(const TransactionRecord& record)
{
    LineList lines(record);
    switch (record.Type) {
    case kind::Buy: trade(lines, record, false); break;
    case kind::Sell: trade(lines, record, true); break;
    case kind::CashDividend:
        lines.heading("Cash dividend added ");
        lines.date();
        lines.symbol();
        lines.amount();
        // The stored percent is handed over as a fraction, so 100 goes in as 1.0, and the percent
        // sign is added here.
        lines.detail("Franking Percent: ",
                     UTIL_modString::RETURN_Percent(record.FrankingPercent / 100.0).Text + QLatin1Char('%'));
        break;
    case kind::DividendReinvestment:
        lines.heading("Dividend reinvestment:");
        lines.date();
        lines.symbol();
        lines.quantity();
        lines.price("Unit Price: ");
        break;
    case kind::DerivativeExercised:
        lines.heading("Derivative Exercised:");
        lines.date();
        lines.symbol();
        lines.quantity();
        lines.price("Exercise Price: ");
        lines.fee();
        lines.certificate();
        lines.blank();
        lines.total(false);
        break;
    case kind::EquityOrDerivativeAdded:
        lines.heading("Equity/Derivative Added:");
        lines.date();
        lines.symbol();
        lines.quantity();
        lines.certificate();
        break;
    case kind::Instalment: payment(lines, "Instalment:", "Instalment: "); break;
    case kind::FinalInstalment: payment(lines, "Final Instalment:", "Instalment: "); break;
    case kind::Contribution: payment(lines, "Contribution:", "Contribution: "); break;
    case kind::FinalContribution: payment(lines, "Final Contribution:", "Contribution: "); break;
    case kind::OutstandingBalanceUpdate:
        lines.heading("Outstanding Balance Update:");
        lines.date();
        lines.symbol();
        lines.price("New Balance: ");
        break;
    case kind::CashAdded: cash(lines, "Cash added to Portfolio: "); break;
    case kind::CashRemoved: cash(lines, "Cash removed from Portfolio:"); break;
    case kind::CashTransferredIn:
        cash(lines, "Transfer of Cash into Portfolio: ");
        // The other portfolio's name follows the shared cash lines, so it ends the sheet.
        lines.detail("From Portfolio: ", record.OtherPortfolio.trimmed());
        break;
    case kind::CashTransferredOut:
        cash(lines, "Transfer of Cash out of Portfolio: ");
        lines.detail("To Portfolio: ", record.OtherPortfolio.trimmed());
        break;
    // An unknown type adds no line, and the caller gets an empty vector.
    default: break;
    }
    return lines.take();
}

CertificateBox certificateBox(std::int16_t type)
{
    // The editable kinds are exactly those whose lines in linesOf include the certificate number.
    switch (type) {
    case kind::Buy:
    case kind::Sell:
    case kind::DerivativeExercised:
    case kind::EquityOrDerivativeAdded: return CertificateBox::Editable;
    case kind::Instalment:
    case kind::FinalInstalment:
    case kind::Contribution:
    case kind::FinalContribution:
    case kind::OutstandingBalanceUpdate: return CertificateBox::ReadOnly;
    default: return CertificateBox::NotApplicable;
    }
}

} // namespace vd::transaction_lines
