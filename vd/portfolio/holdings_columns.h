// The 43 columns of the holdings grid, by their number (1 to 43, the order
// in which the portfolio window adds them) and key. The key equals the
// header caption except for "PE" (caption "P/E") and for Alerts and Notes,
// whose headers show only an icon.
#pragma once

#include <array>
#include <string_view>

namespace vd::holdings_columns {

inline constexpr std::array<std::string_view, 43> kKeys{
    "Symbol", "Quantity", "Last Update", "Current", "Avg Purchase", "Change", "Composition(%)", "Return(%)",
    "Alerts", "Notes", "High", "Low", "Open", "Change(%)", "Volume", "Name", "Type", "Sector", "Sub Sector",
    "Market Call", "Excercise Price", "Expiry Date", "Conversion Ratio", "Contract Size", "Call / Put",
    "Underlying Instrument", "European / American", "Cap Level", "Renounceable", "Index Multiplier",
    "Barrier Level", "Earnings Per Share", "EPS Growth Rate", "Debt to Equity", "Shares on Issue", "Dividend Date",
    "Ex Div Date", "Dividend per Share", "Dividend Yield", "Franking Percent", "NTA per Share", "Return", "PE"};

// The number (1 to 43) of the column with `key`; 0 when there is none.
constexpr int columnNumber(std::string_view key)
{
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i] == key)
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace vd::holdings_columns
