/*
 * Builds the texts of the tray tip and the error box, and tests the screen width, from the
 * arguments alone.
 */
#include "vd/shell/interface_tips.h"

#include "vd/ui_common/main_view.h"

namespace vd::shell {

QString trayTip(int view, const QString& portfolioName, const QString& webAddress)
{
    switch (view) {
    case Desktop: return QStringLiteral("Vendrel - Desktop");
    case Portfolio:
        // Trimming serves the test only: a name field of nothing but blanks gives the short tip,
        // any other is appended untrimmed.
        if (portfolioName.trimmed().isEmpty())
            return QStringLiteral("Vendrel - Portfolio");
        return QStringLiteral("Vendrel - Portfolio - ") + portfolioName;
    case Charting: return QStringLiteral("Vendrel - Charting");
    case Market: return QStringLiteral("Vendrel - Market");
    case Web: return QStringLiteral("Vendrel - Web - ") + webAddress;
    case HelpDesk: return QStringLiteral("Vendrel - Help Desk");
    default: return QStringLiteral("Vendrel");
    }
}

bool screenTooSmall(const ScreenSize& screenTwips)
{
    constexpr int kTwipsPerPixel = 15;
    // The division drops the remainder: 12000 twips give 800 and count as too small, 12015 give
    // 801 and do not.
    return screenTwips.Width / kTwipsPerPixel <= 800;
}

QString maximiseErrorText(const QString& description, long number)
{
    return QStringLiteral("Unknown error when maximising Vendrel: ") + description + QStringLiteral(" (")
         + QString::number(number) + QStringLiteral(").");
}

} // namespace vd::shell
