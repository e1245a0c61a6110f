// The rules that every transaction dialog applies to its boxes, kept apart
// from the widgets: when a box holds a number, how a quantity is made whole,
// which numbers fit their fields, how brokerage is worked out in either
// mode, which fee boxes become the next defaults, which keys the symbol box
// refuses, and the list of tagged messages that a dialog's checks collect.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/core/modSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vd::transaction_fields {

// The number in a box as the user's regional settings read it (blanks
// around it, a sign, grouping, a currency sign and an exponent allowed);
// nothing when the box is empty or holds no finite number.
std::optional<double> numeric(const QString& text);

// A number that must fit a currency amount (cash moves by it): nothing when
// the box is not numerical or the value lies beyond the currency range.
std::optional<double> amount(const QString& text);

// A quantity: the number made whole, halves to even ("2.5" gives 2, "3.5"
// gives 4); nothing when the box is not numerical or the whole number lies
// outside the quantities a holding stores (modPortfolio::kLeastQuantity to
// kMostQuantity).
std::optional<std::int32_t> quantity(const QString& text);

// A number kept in a 4-byte float: nothing when it is not numerical or lies
// beyond the float range.
std::optional<float> singlePrecision(const QString& text);

// The two fee boxes as typed and the mode in force.
struct FeeBoxes {
    QString dollar;
    QString percent;
    bool feeIsDollar = true;
};

// The brokerage of a trade worth `tradeValue` (price x quantity): the dollar
// box's amount, or the percent box's value / 100 x the trade value. Nothing
// when the active box is not numerical, is below 0 or gives an amount beyond
// the currency range.
std::optional<double> brokerage(const FeeBoxes& fees, double tradeValue);

// The fee boxes' numbers become the defaults that the next fee dialog
// offers, each only when its box holds a fee the dialogs allow (a number,
// not negative, within the currency range), whichever mode was used.
void takeBackFeeDefaults(const FeeBoxes& fees, modSettings::SettingsRecord::PortfolioSection& settings);

// The texts that a fee dialog opens with: the amount with 2 decimals, the
// percent with 3 ("32.95", "0.110").
QString dollarFeeText(double amount);
QString percentFeeText(double percent);

// The messages of the symbol box's refused keys (each listed character
// followed by one blank, then a double quote).
QString refusedCharactersMessage();
QString refusedCharacterMessage();
// Which message a key pressed in the symbol box gives (key code and shift
// state): the plural one, the singular one, or none when the key is taken.
enum class RefusedKey { None, Plural, Singular };
RefusedKey refusedSymbolKey(int keyCode, int shift);

// A typed symbol that may become part of a file name: 1 to 15 letters,
// digits or underscores, taken as it stands after trimming.
bool isUsableSymbol(const QString& typed);

// The short date text that a date label shows.
QString dateLabelText(OleDate date);

// The messages that a dialog's checks collect, each beginning with the
// dialog's tag ("[BUY ERROR] ").
class CheckList {
public:
    explicit CheckList(const char* tag) : m_tag(QString::fromLatin1(tag) + QLatin1Char(' ')) {}
    void fail(const char* problem) { m_messages << m_tag + QString::fromLatin1(problem); }
    bool passed() const { return m_messages.isEmpty(); }
    const QStringList& messages() const { return m_messages; }

private:
    QString m_tag;
    QStringList m_messages;
};

} // namespace vd::transaction_fields
