/*
 * Builds relative page paths from fixed tables and from form names, and filters lists of file
 * names. Nothing here checks that a page exists. View numbers index the table directly, so the
 * lookups pass through one range check first and give an empty string outside it.
 */
#include "vd/html_views/help_pages.h"

#include "vd/core/installation_folders.h"

#include <cmath>

namespace vd::help_pages {
namespace {

struct ViewPages {
    const char* quickReference;
    const char* full;
};

// By main view: 0 desktop, 1 portfolio, 2 charting, 3 market, 4 web, 5 help desk.
constexpr ViewPages kViewPages[] = {
    {"Quick Reference/Desktop.html", "Main/Desktop/_main.html"},
    {"Quick Reference/Portfolio.html", "Main/Portfolio/_main.html"},
    {"Quick Reference/ChartingDisplay.html", "Main/Charting/_main.html"},
    {"Quick Reference/Market.html", "Main/Market/_main.html"},
    {"Quick Reference/Web.html", "Main/Web/_main.html"},
    {"Quick Reference/HelpDesk.html", "Main/GettingStartedwithHelpDesk.html"},
};
// Must equal the number of rows in the table: the range check relies on it, and a larger value
// would let a view read past the end.
constexpr int kViewCount = 6;
constexpr int kChartingView = 2;
const char* const kChartingDesignPage = "Quick Reference/ChartingDesign.html";

bool isView(int view) { return view >= 0 && view < kViewCount; }

} // namespace

QString welcomePage() { return QStringLiteral("Error/Welcome.html"); }
QString missingPage() { return QStringLiteral("Error/ERROR_NoFile.html"); }
QString navigationPage() { return QStringLiteral("Main/navpane2.htm"); }
QString tipFolder() { return folders::pathOf(folders::kTips); }
QString excludedTipFolder() { return folders::pathOf(folders::kExcludedTips); }

// "CD_frmMsgbox" gives "Main/CD/CD_Msgbox.html". A name without "_" has an empty second part and
// gives "Main/X/X_.html" for "X", not an error.
QString dialogPage(const QString& formName, const QString& extra)
{
    const QStringList parts = formName.split(QLatin1Char('_'));
    const QString prefix = parts.value(0).trimmed();
    const QString name = parts.value(1).trimmed();
    return QStringLiteral("Main/") + prefix + QLatin1Char('/') + prefix + QLatin1Char('_') + name.mid(3)
         + QStringLiteral(".html") + extra.trimmed();
}

QString quickReferencePage(int view, bool chartDisplayMode)
{
    if (!isView(view))
        return {};
    if (view == kChartingView && !chartDisplayMode)
        return QString::fromLatin1(kChartingDesignPage);
    return QString::fromLatin1(kViewPages[view].quickReference);
}

QString fullPage(int view) { return isView(view) ? QString::fromLatin1(kViewPages[view].full) : QString(); }

QStringList viewPages()
{
    // The design page stands outside the table, so it is put in first by hand.
    QStringList pages{QString::fromLatin1(kChartingDesignPage)};
    for (const ViewPages& view : kViewPages)
        pages << QString::fromLatin1(view.quickReference) << QString::fromLatin1(view.full);
    return pages;
}

bool isPageName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".htm")) || fileName.endsWith(QLatin1String(".html"));
}

std::vector<Topic> topics(const QString& folder, const QStringList& names)
{
    std::vector<Topic> entries;
    for (const QString& name : names) {
        // The title stops at the first dot, so "a.b.html" is titled "a". The path is plainly
        // joined, so the folder must already end in a separator.
        if (isPageName(name))
            entries.push_back({name.section(QLatin1Char('.'), 0, 0), folder + name});
    }
    return entries;
}

QStringList tipNames(const QStringList& names)
{
    QStringList tips;
    for (const QString& name : names) {
        if (isPageName(name))
            tips << name;
    }
    return tips;
}

// With 4 tips a draw of 0.5 scales to 1.5 and gives 2; with 6 it scales to 2.5 and also gives 2.
// Zero tips give index 0 too, so an empty list must be caught before indexing.
int tipIndex(double r, int count)
{
    if (count <= 1)
        return 0;
    const double scaled = r * (count - 1);
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    double index = below;
    // Exactly halfway moves up only from an odd number, which lands on the even one.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        index = below + 1;
    return static_cast<int>(index);
}

} // namespace vd::help_pages
