// A DesktopSources with fixed lists, counting what the generator asked for.
#pragma once

#include "vd/html_views/desktop_page.h"

#include <QMap>

// Stands in for the program's data when a desktop page is generated: tests set the fields, and the
// overrides hand them back. Two reads leave a trace, alert flags by symbol and notification rows
// by count, so a test can tell how often the generator asked. The date is fixed to keep generated
// pages the same on every day.
struct FakeDesktopSources : vd::html_views::DesktopSources {
    QDate day{2026, 3, 9};
    QList<vd::html_views::DesktopPortfolio> portfolioList;
    QMap<QString, vd::html_views::AlertFlags> flags; // by trimmed symbol
    // Unset at first, which means there is no Quick Links heading.
    std::optional<QList<vd::html_views::FavouriteEntry>> links;
    QStringList modules;
    QStringList priority;
    QStringList reports{QStringLiteral("Trans History - Sorted by Symbol"), QStringLiteral("Portfolio Performance")};
    QString notifications;
    int notificationBuilds = 0;
    QStringList flagReads;

    QDate today() override { return day; }
    QList<vd::html_views::DesktopPortfolio> portfolios() override { return portfolioList; }
    vd::html_views::AlertFlags alertFlags(const QString& symbol) override
    {
        flagReads << symbol.trimmed();
        // A symbol not in the map gives default flags rather than an error.
        return flags.value(symbol.trimmed());
    }
    std::optional<QList<vd::html_views::FavouriteEntry>> quickLinks() override { return links; }
    QStringList moduleNames() override { return modules; }
    QStringList prioritySymbols() override { return priority; }
    QStringList reportNames() override { return reports; }
    QString notificationRows() override
    {
        ++notificationBuilds;
        return notifications;
    }
};

// A blank-padded stored name of `width` characters.
inline QString stored(const QString& text, int width)
{
    // Text longer than the width is returned whole, not cut.
    return text.leftJustified(width, QLatin1Char(' '));
}
