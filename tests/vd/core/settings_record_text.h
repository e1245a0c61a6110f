// The settings record as text, one field a line: how the settings tests
// print a record, and how the helper program hands one back from its process.
#pragma once

#include "vd/core/modSettings.h"

#include <QStringList>

#include <ostream>

namespace settings_test {

// Fields are written in a fixed order under their dotted names, so two descriptions compare line
// by line. A field without an add call here leaves no trace in the text, and a difference in it
// would go unseen.
inline QString describe(const vd::modSettings::SettingsRecord& r)
{
    QStringList lines;
    // Picks the form at compile time from the value's type, after decay_t has stripped the const
    // and the reference that would defeat is_same_v. Doubles get 17 significant digits, enough to
    // tell unequal ones apart: 0.1 prints as 0.10000000000000001. Other types are cast to int, so
    // an enumeration prints as its number.
    const auto add = [&](const char* name, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // Name and value go in with a single arg call, so a %1 inside the value stays as it is.
        // The quotes make an empty text or a trailing blank visible.
        if constexpr (std::is_same_v<T, QString>)
            lines += QStringLiteral("%1=\"%2\"").arg(name, value);
        else if constexpr (std::is_same_v<T, bool>)
            lines += QStringLiteral("%1=%2").arg(name, value ? "True" : "False");
        else if constexpr (std::is_same_v<T, double>)
            lines += QStringLiteral("%1=%2").arg(name).arg(value, 0, 'g', 17);
        else
            lines += QStringLiteral("%1=%2").arg(name).arg(static_cast<int>(value));
    };
    add("General.BackUpDate", r.General.BackUpDate);
    add("General.DefaultStartupView", r.General.DefaultStartupView);
    // qPrintable points into a temporary that lives until the end of the whole add call, which is
    // long enough because add copies the name into its line.
    for (int i = 0; i < 6; ++i)
        add(qPrintable(QStringLiteral("General.QuickRefDisplayed(%1)").arg(i)), r.General.QuickRefDisplayed[i]);
    add("General.KEYBOARD_QuickAccessDefault", r.General.KEYBOARD_QuickAccessDefault);
    add("Charting.DefaultLayout", r.Charting.DefaultLayout);
    const auto& p = r.Portfolio;
    add("Portfolio.DefaultBkrFeeDollar", p.DefaultBkrFeeDollar);
    add("Portfolio.DefaultBkrFeePercent", p.DefaultBkrFeePercent);
    add("Portfolio.DefaultFeeIsDollar", p.DefaultFeeIsDollar);
    add("Portfolio.DefaultLayout", p.DefaultLayout);
    add("Portfolio.DefaultPortfolio", p.DefaultPortfolio);
    add("Portfolio.DefaultTransactionView", p.DefaultTransactionView);
    add("Portfolio.DefaultTransactionMode", p.DefaultTransactionMode);
    add("Portfolio.DefaultPortfolioChartView", p.DefaultPortfolioChartView);
    add("Portfolio.DefaultPortfolioChartMode", p.DefaultPortfolioChartMode);
    add("Portfolio.DefaultPieChartView", p.DefaultPieChartView);
    add("Portfolio.DefaultShowCashTransactions", p.DefaultShowCashTransactions);
    add("Browser.BrowserURLsOut", r.Browser.BrowserURLsOut);
    const auto& u = r.UserSettings;
    add("UserSettings.General.ShowTOTD", u.General.ShowTOTD);
    add("UserSettings.General.DesktopTemplate", u.General.DesktopTemplate);
    add("UserSettings.General.Market", u.General.Market);
    add("UserSettings.SymbolPriority.IncludeCurrentHoldings", u.SymbolPriority.IncludeCurrentHoldings);
    add("UserSettings.SymbolPriority.IncludePriorHoldings", u.SymbolPriority.IncludePriorHoldings);
    for (int i = 0; i < 10; ++i)
        add(qPrintable(QStringLiteral("UserSettings.SymbolPriority.SymbolPriority(%1)").arg(i)),
            u.SymbolPriority.SymbolPriority[i]);
    add("UserSettings.Charting.ZOOM_ViewExpand", u.Charting.ZOOM_ViewExpand);
    add("UserSettings.Charting.ZOOM_ViewContract", u.Charting.ZOOM_ViewContract);
    add("UserSettings.Charting.ZOOM_ViewScroll", u.Charting.ZOOM_ViewScroll);
    add("UserSettings.Charting.DefaultChartingPeriod", u.Charting.DefaultChartingPeriod);
    add("UserSettings.Charting.ColourScheme", u.Charting.ColourScheme);
    add("UserSettings.DataProcessor.UsePSymbols", u.DataProcessor.UsePSymbols);
    add("UserSettings.DataProcessor.PriceInCents", u.DataProcessor.PriceInCents);
    return lines.join(u'\n') + u'\n';
}

} // namespace settings_test

namespace vd::modSettings {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// SettingsRecord.
inline void PrintTo(const SettingsRecord& record, std::ostream* os) { *os << '\n' << settings_test::describe(record).toStdString(); }
} // namespace vd::modSettings
