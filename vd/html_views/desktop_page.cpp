/*
 * Fills the desktop template by replacing each marker comment with HTML built from a
 * DesktopSources. generateDesktopContent walks the table from markers(), and a list builder runs
 * only if its marker is in the page, which spares the costly sources when a template leaves a list
 * out. The builders keep no state between calls, so each page shows what the sources return at
 * that moment. Links made here go through desktopLink, whose format readDesktopLink in
 * desktop_link.cpp takes apart again.
 */
#include "vd/html_views/desktop_page.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/regional_settings.h"
#include "vd/html_views/html_text.h"

#include <functional>

namespace vd::html_views {
namespace {

const QString kNoActiveAlerts = QStringLiteral("<tr><td><b>No active alerts on priority investments.</b></td></tr>");
constexpr int kAlertCellsPerRow = 6;

// Gives the strongest alert state among the holdings still owned. One active alert decides the
// picture at once, so the remaining records are not read; a holding that merely has alerts sets
// the inactive picture, but the loop goes on because a later holding may have an active one.
QString alertPicture(const DesktopPortfolio& portfolio, DesktopSources& sources)
{
    QString picture = QStringLiteral("ALERTS_NONE.gif");
    for (const DesktopHolding& holding : portfolio.Holdings) {
        if (holding.Quantity <= 0)
            continue;
        const AlertFlags flags = sources.alertFlags(holding.Symbol);
        if (flags.AlertActive == -1)
            return QStringLiteral("ALERTS_ACTIVE.gif");
        if (flags.HasAlerts == -1)
            picture = QStringLiteral("ALERTS_INACTIVE.gif");
    }
    return picture;
}

QString portfolioList(DesktopSources& sources)
{
    QString html;
    for (const DesktopPortfolio& portfolio : sources.portfolios()) {
        const QString name = portfolio.Name.trimmed();
        html += QStringLiteral("<tr>");
        html += QStringLiteral("<td><img src='IMAGES_Desktop/FOLDER_CLOSED.gif' width='16' height='16' border='0'></td>");
        html += QStringLiteral("<td>") + desktopLink(QStringLiteral("VD_PORTFOLIO"), name, name) + QStringLiteral("</td>");
        html += QStringLiteral("<td><img src='IMAGES_Desktop/") + alertPicture(portfolio, sources)
            + QStringLiteral("' width='16' height='16' border='0'></td>");
        html += QStringLiteral("<td><i>value:</i> ") + UTIL_modString::RETURN_2Decimal(portfolio.Value).Text
            + QStringLiteral("</td>");
        html += QStringLiteral("<td><i>cash:</i> ") + UTIL_modString::RETURN_2Decimal(portfolio.Cash).Text
            + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html;
}

QString quickLinks(DesktopSources& sources)
{
    // No value means the heading has no file, an empty list that it has one without links; each
    // case gives the user different advice.
    const auto links = sources.quickLinks();
    if (!links)
        return QStringLiteral("<tr><td>No Quick Links, create a Quick Links heading in Web View to add entries to "
                              "this section.</td></tr>");
    if (links->isEmpty())
        return QStringLiteral("<tr><td>Add entries to the Quick Links heading in Web View to see them here.</td></tr>");
    QString html;
    for (const FavouriteEntry& link : *links)
        html += desktopLink(QStringLiteral("VD_LINK"), link.URL, link.Name.trimmed()) + QStringLiteral("<br>");
    return html;
}

QString moduleList(DesktopSources& sources)
{
    // These four names are compared literally by openModule in desktop_link.cpp. Changing one only
    // here would send its link to loadModule as if it were a plug-in.
    QStringList names{QStringLiteral("Information Manager"), QStringLiteral("Data Processor"),
                      QStringLiteral("Intelligent Manual Data Entry"), QStringLiteral("Backup Wizard")};
    names += sources.moduleNames();
    QString html;
    for (const QString& name : names)
        html += desktopLink(QStringLiteral("VD_MODULE"), name, name.trimmed()) + QStringLiteral("<br>");
    return html;
}

QString alertList(DesktopSources& sources)
{
    QString html;
    int cells = 0;
    for (const QString& symbol : sources.prioritySymbols()) {
        if (sources.alertFlags(symbol).AlertActive != -1)
            continue;
        // Rows are opened and closed by the count of cells written, not of symbols read, as
        // symbols without an active alert are skipped. With 7 active symbols, the first row opens
        // at count 0 and closes at 6, the second opens at 6, and the check after the loop closes
        // it at 7. With 6 or 12 the last row is already closed.
        if (cells % kAlertCellsPerRow == 0)
            html += QStringLiteral("<tr>");
        const QString trimmed = symbol.trimmed();
        html += QStringLiteral("<td>") + desktopLink(QStringLiteral("VD_ALERT"), trimmed, trimmed) + QStringLiteral("</td>");
        ++cells;
        if (cells % kAlertCellsPerRow == 0)
            html += QStringLiteral("</tr>");
    }
    if (cells == 0)
        return kNoActiveAlerts;
    if (cells % kAlertCellsPerRow != 0)
        html += QStringLiteral("</tr>");
    return html;
}

QString reportList(DesktopSources& sources)
{
    QString html;
    for (const QString& name : sources.reportNames())
        html += desktopLink(QStringLiteral("VD_REPORT"), name, name.trimmed()) + QStringLiteral("<br>");
    return html;
}

// One marker comment of the template and the function that builds the HTML put in its place.
struct Marker {
    QString text;
    std::function<QString(DesktopSources&)> build;
};

const QList<Marker>& markers()
{
    static const QList<Marker> table{
        {QStringLiteral("<!--DATE LONG-->"),
         [](DesktopSources& s) { return RegionalSettings::current().longDate(s.today()); }},
        {QStringLiteral("<!--DATE SHORT-->"),
         [](DesktopSources& s) { return RegionalSettings::current().shortDate(s.today()); }},
        {QStringLiteral("<!--PORTFOLIO LIST-->"), portfolioList},
        {QStringLiteral("<!--QUICK LINKS-->"), quickLinks},
        {QStringLiteral("<!--MODULE LIST-->"), moduleList},
        {QStringLiteral("<!--ALERT LIST-->"), alertList},
        {QStringLiteral("<!--REPORT LIST-->"), reportList},
        {QStringLiteral("<!--NOTIFICATION LIST-->"), [](DesktopSources& s) { return s.notificationRows(); }},
    };
    return table;
}

} // namespace

// The href stands in single quotes, so an unescaped apostrophe in a name would cut the link short.
// The kind is written as it is and must therefore be plain text, as the fixed kinds used above
// are.
QString desktopLink(const QString& kind, const QString& argument, const QString& text)
{
    return QStringLiteral("<a href='#") + kind + QStringLiteral("|||") + htmlEscaped(argument.trimmed())
        + QStringLiteral("'>") + htmlEscaped(text) + QStringLiteral("</a>");
}

QString generateDesktopContent(const QString& text, DesktopSources& sources)
{
    QString page = text;
    for (const Marker& marker : markers()) {
        // The builder runs once even if the marker occurs several times, and its result replaces
        // every occurrence. Later markers are searched in the page as already filled; escaping
        // keeps a portfolio or link name from being taken for one of them.
        if (page.contains(marker.text))
            page.replace(marker.text, marker.build(sources));
    }
    return page;
}

} // namespace vd::html_views
