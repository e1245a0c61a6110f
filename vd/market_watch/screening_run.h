// The screening run: narrows the market list of a watch list down to the
// symbols that meet every condition of the filter list. The market list is
// built afresh only when the watch list differs from the one last screened;
// conditions already applied and symbols already excluded are skipped, so a
// condition added later runs only over the symbols still shown.
//
// Values come from the Filter members of the indicator registry's entries,
// and the run shows its progress; both sit behind the interfaces below so
// that tests can replace them.
#pragma once

#include "vd/market_watch/modMarketWatch.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vd::modMarketWatch {

// The indicator registry as the run sees it.
class ScreeningIndicators {
public:
    // An entry's Filter member: the latest value for a symbol (trimmed) with
    // the given options, as a number text or a text that says why not.
    using FilterMember = std::function<QString(const QString& symbol, const QString& options)>;

    virtual ~ScreeningIndicators() = default;
    virtual bool isEmpty() const = 0;
    // The Filter member of the entry whose ShortName is `shortName` (exact,
    // case-sensitive); none when no entry has that name or its kind gives no
    // screening value.
    virtual FilterMember filterOf(const QString& shortName) = 0;
    // "" when the options dialog of the entry `shortName` would accept
    // `options`, else that dialog's message: a stored condition is held to
    // what the user could have typed.
    virtual QString refusedOptions(const QString& shortName, const QString& options)
    {
        (void)shortName, (void)options;
        return {};
    }
};

// The progress window of the run and the turns of the message loop.
class ScreeningProgress {
public:
    virtual ~ScreeningProgress() = default;
    virtual void show() = 0;
    // Before condition `current` of `total`, and before entry `current` of `total`.
    virtual void Files_Complete(std::int32_t current, std::int32_t total) = 0;
    virtual void Percentage_Complete(std::int32_t current, std::int32_t total) = 0;
    virtual void passMessageLoop() = 0;
    virtual void unload() = 0;
};

struct ScreeningServices {
    ScreeningIndicators& indicators;
    ScreeningProgress& progress;
    // Building the market list.
    ListBuildProgress& listProgress;
    // Removes every row of the market grid.
    std::function<void()> clearMarketGrid;
    // Adds a message to the exception list.
    std::function<void(const QString&)> addException;
};

// The value of an operand or a Filter result when its whole text, blanks
// around it allowed, is a number in the user's format; none otherwise.
std::optional<double> numericOperand(const QString& text);

// An operand split into its indicator's short name and its options:
// "MA (21 days)" gives "MA" and "21 days", "Price ()" gives "Price" and "".
// None when the text holds no "(".
struct OperandParts {
    QString shortName;
    QString options;
};
std::optional<OperandParts> splitOperand(const QString& operand);

// One side of a condition, resolved once for all the symbols it is
// evaluated for: a fixed number, or an entry's Filter member with its
// options. An operand whose entry is unknown, has no Filter member or that
// holds no "(" has neither. Options that the entry's dialog refuses leave
// the dialog's message in `refusal`; such a side is not evaluated.
struct OperandSide {
    std::optional<double> number;
    ScreeningIndicators::FilterMember filter;
    QString options;
    QString operandText; // trimmed, for the message of an unknown indicator
    QString refusal;
};
// `mayBeNumber` lets a number text stand for itself (the second operand).
OperandSide resolveOperand(const QString& operand, bool mayBeNumber, ScreeningIndicators& indicators);

// The value text of a side that is not a number for `symbol` (trimmed): what
// its Filter member returns, or for an unknown indicator the symbol, "- ",
// the trimmed operand and " - Unknown indicator.".
QString operandValueText(const OperandSide& side, const QString& symbol);

// The message of a condition with a refused side, "" when neither side is
// refused: "<condition> in <where> is not used, its options (<options>) are
// refused. <the dialog's message>".
QString refusedConditionText(const QString& condition, const QString& where, const OperandSide& first,
                             const OperandSide& second);

// Whether `x` compares with `y` by the operator code; a code outside 0 to 5
// compares true (it excludes nothing from a screening).
bool comparisonHolds(std::int16_t code, double x, double y);

// Screens the market list of the watch list `name` (file-name form) with
// every condition not yet applied. A condition whose options are refused is
// reported once, naming the filter set, and applied without excluding
// anything; the other conditions screen as usual.
void Filter_WatchList(const QString& name, const ScreeningServices& services);

} // namespace vd::modMarketWatch
