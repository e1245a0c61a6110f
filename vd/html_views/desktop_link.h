// Reading and acting on the desktop page's links. The browser reports a
// click on a link as the page's address, "#", the kind, "|||" and the
// argument; what it opens goes through DesktopLinkActions, so the choice of
// action is plain code and tests can record the calls.
#pragma once

#include <QString>

#include <optional>

namespace vd::html_views {

struct DesktopLink {
    QString Kind;
    QString Argument; // "%20" read back as blanks
    bool operator==(const DesktopLink&) const = default;
};

// The link in a reported address: the text between the first "#" and the
// next (or the end), split at "|||". Nothing without a "#" or without an
// argument.
std::optional<DesktopLink> readDesktopLink(const QString& url);

class DesktopLinkActions {
public:
    virtual ~DesktopLinkActions() = default;
    virtual void switchView(int view) = 0;
    // The trimmed name of the portfolio on display.
    virtual QString currentPortfolioName() = 0;
    virtual void displayPortfolio(const QString& name) = 0;
    virtual bool infoExists(const QString& symbol) = 0;
    virtual void openAlerts(const QString& symbol) = 0;
    // The stock-information wizard at its alerts section.
    virtual void openWizardAtAlerts(const QString& symbol) = 0;
    virtual void openManualDataEntry() = 0;
    virtual void showInformationManager() = 0;
    virtual void runDataProcessor() = 0;
    virtual void showBackup() = 0;
    virtual void loadModule(const QString& displayName) = 0;
    // Shows `address` in the web view's browser; with `remember` it also
    // joins the address history.
    virtual void navigateWebView(const QString& address, bool remember) = 0;
    // Runs the report with that display name; true when it wrote its page
    // (false also when there is no such report).
    virtual bool runReport(const QString& name) = 0;
    // The path of the report page.
    virtual QString reportPage() = 0;
};

// Acts on a link; unknown kinds do nothing.
void dispatchDesktopLink(const DesktopLink& link, DesktopLinkActions& actions);

} // namespace vd::html_views
