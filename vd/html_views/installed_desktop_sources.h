// The desktop page's lists as the program holds them: the portfolio list,
// the information records, the favourites heading "Quick Links", the module
// table, the priority symbols of the settings, the report registry and the
// notifications made at start-up.
#pragma once

#include "vd/html_views/desktop_page.h"

namespace vd::html_views {

class InstalledDesktopSources : public DesktopSources {
public:
    QDate today() override;
    QList<DesktopPortfolio> portfolios() override;
    AlertFlags alertFlags(const QString& symbol) override;
    std::optional<QList<FavouriteEntry>> quickLinks() override;
    QStringList moduleNames() override;
    QStringList prioritySymbols() override;
    QStringList reportNames() override;
    QString notificationRows() override;
};

} // namespace vd::html_views
