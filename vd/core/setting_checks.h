// The allowed values of the stored settings. The dialogs that edit a setting
// check what is typed with these, the settings reader checks what it reads
// from the registry with the same functions, and the settings writer checks
// what it is about to store: a value one of them would refuse is never used
// and never stored.
#pragma once

#include <QString>

#include <cstdint>

namespace vd::setting_checks {

// The numbers a setting allows: `least` to `most`, both included.
struct Range {
    double least = 0;
    double most = 0;
    // Written so that a NaN fails too.
    bool holds(double value) const { return value >= least && value <= most; }
};

// Any value a signed 16-bit number holds.
inline constexpr Range kInt16{-32768, 32767};
bool int16Allowed(double value);
// Points a range button of the chart view moves: 0 or more.
inline constexpr Range kStepSizes{0, kInt16.most};
bool stepSizeAllowed(double points);
// Weekday points of every chart: at least this many.
inline constexpr int kLeastChartingPeriod = 30;
inline constexpr Range kChartingPeriods{kLeastChartingPeriod, kInt16.most};
bool chartingPeriodAllowed(double points);
// Whole numbers `least` to `most`: layout styles, views, schemes, check boxes.
constexpr Range choices(int least, int most) { return {double(least), double(most)}; }

// Each of the portfolio view's five lists (transaction order and history,
// chart view and mode, pie view) offers this many choices, at list
// positions 0 to kPortfolioListChoices - 1.
inline constexpr int kPortfolioListChoices = 3;
inline constexpr Range kPortfolioListPositions = choices(0, kPortfolioListChoices - 1);
bool portfolioListPositionAllowed(double position);

// The largest amount of the currency type: 2^63 - 1 ten-thousandths.
inline constexpr double kCurrencyLimit = 922337203685477.5807;
// A brokerage fee, as an amount of money or as a percentage of the trade's
// value: not negative and within the currency type.
inline constexpr Range kFees{0, kCurrencyLimit};
bool feeAllowed(double fee);

// A name of at most `most` characters once the blanks around it are
// trimmed, without control characters: portfolio names, dates as text.
bool nameAllowed(const QString& text, int most);
// A watch list's name as the name boxes take it: at most 30 characters.
inline constexpr int kWatchListNameLength = 30;

// The name of a file in a folder of the program, given without its
// `extension`: without control characters or folder separators, not "." or
// "..", and short enough that, with the extension, it is a file name of at
// most 255 bytes. An empty name is allowed (it names no file).
bool fileNameAllowed(const QString& name, const QString& extension);

} // namespace vd::setting_checks
