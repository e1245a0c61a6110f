// The desktop page's generated HTML: the template's list markers replaced by
// the date, the portfolios, the quick links, the tools and modules, the
// priority symbols with an active alert, the reports and the notifications.
//
// Plain computation: everything the lists show comes from a DesktopSources,
// asked only for the markers the template holds (the notifications call into
// every module, the alert lists read information records).
//
// Every link is a desktop link token: "#", the kind, "|||" and the argument.
// Names and addresses are written as character references where they hold
// & < > ' or a double quote, in the text and in the href alike.
#pragma once

#include "vd/html_views/favourite_entry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vd::html_views {

inline const QString kDesktopFileMarker = QStringLiteral("<!--VD DESKTOP-->");
inline const QString kReportFileMarker = QStringLiteral("<!--VD REPORT-->");

struct DesktopHolding {
    QString Symbol;
    std::int32_t Quantity = 0; // 0 or less: a prior holding
};

struct DesktopPortfolio {
    QString Name; // as stored, padded
    double Cash = 0;
    double Value = 0; // cash plus the holdings at their current prices
    QList<DesktopHolding> Holdings;
};

// The two alert flags of a symbol's information record (-1 when set).
struct AlertFlags {
    std::int16_t AlertActive = 0;
    std::int16_t HasAlerts = 0;
};

class DesktopSources {
public:
    virtual ~DesktopSources() = default;
    virtual QDate today() = 0;
    virtual QList<DesktopPortfolio> portfolios() = 0;
    // The flags of the symbol's information record (both clear without one).
    virtual AlertFlags alertFlags(const QString& symbol) = 0;
    // The links of the heading "Quick Links"; nothing when it has no file.
    virtual std::optional<QList<FavouriteEntry>> quickLinks() = 0;
    // The display names of the plug-in modules, in table order.
    virtual QStringList moduleNames() = 0;
    // The priority symbols, first to last.
    virtual QStringList prioritySymbols() = 0;
    // The display names of the reports, in registry order.
    virtual QStringList reportNames() = 0;
    // The notification rows, rebuilt.
    virtual QString notificationRows() = 0;
};

// "<a href='#KIND|||argument'>text</a>" with both escaped; the argument trimmed.
QString desktopLink(const QString& kind, const QString& argument, const QString& text);

// The template text with every list marker replaced, in marker order.
QString generateDesktopContent(const QString& text, DesktopSources& sources);

} // namespace vd::html_views
