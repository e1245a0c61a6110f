// What the desktop page's links open in the program: the portfolio view, the
// alerts dialog or the stock-information wizard, the built-in tools and the
// plug-in modules, the web view and the reports.
#pragma once

#include "vd/html_views/desktop_link.h"

namespace vd::html_views {

class InstalledLinkActions : public DesktopLinkActions {
public:
    void switchView(int view) override;
    QString currentPortfolioName() override;
    void displayPortfolio(const QString& name) override;
    bool infoExists(const QString& symbol) override;
    void openAlerts(const QString& symbol) override;
    void openWizardAtAlerts(const QString& symbol) override;
    void openManualDataEntry() override;
    void showInformationManager() override;
    void runDataProcessor() override;
    void showBackup() override;
    void loadModule(const QString& displayName) override;
    void navigateWebView(const QString& address, bool remember) override;
    bool runReport(const QString& name) override;
    QString reportPage() override;
};

} // namespace vd::html_views
