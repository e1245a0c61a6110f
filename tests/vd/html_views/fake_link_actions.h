// A DesktopLinkActions that records every call as one line.
#pragma once

#include "vd/html_views/desktop_link.h"

#include <QSet>
#include <QStringList>

// Takes the place of the program when a desktop link is followed: each action appends one line to
// a shared list, so a test can compare both what was done and in which order. The questions,
// current portfolio and known symbol, are answered from fields and leave no line. Tests set those
// fields before dispatching.
struct FakeLinkActions : vd::html_views::DesktopLinkActions {
    QStringList calls;
    QString portfolioOnDisplay;
    QSet<QString> infoSymbols;
    // Returned by runReport; true makes the caller go on to show the report page.
    bool reportWritten = false;

    void switchView(int view) override { calls << QStringLiteral("view %1").arg(view); }
    QString currentPortfolioName() override { return portfolioOnDisplay; }
    void displayPortfolio(const QString& name) override { calls << QStringLiteral("portfolio ") + name; }
    // The lookup is exact, so a caller has to trim the symbol first.
    bool infoExists(const QString& symbol) override { return infoSymbols.contains(symbol); }
    void openAlerts(const QString& symbol) override { calls << QStringLiteral("alerts ") + symbol; }
    void openWizardAtAlerts(const QString& symbol) override { calls << QStringLiteral("wizard 4 ") + symbol; }
    void openManualDataEntry() override { calls << QStringLiteral("manual data entry"); }
    void showInformationManager() override { calls << QStringLiteral("information manager"); }
    void runDataProcessor() override { calls << QStringLiteral("data processor"); }
    void showBackup() override { calls << QStringLiteral("backup"); }
    void loadModule(const QString& name) override { calls << QStringLiteral("module ") + name; }
    void navigateWebView(const QString& address, bool remember) override
    {
        calls << QStringLiteral("web ") + address + (remember ? QStringLiteral(" +history") : QString());
    }
    bool runReport(const QString& name) override
    {
        calls << QStringLiteral("report ") + name;
        return reportWritten;
    }
    // The trailing blank is deliberate test data: the caller must trim the path before using it.
    QString reportPage() override { return QStringLiteral("/inst/Data/HTML/Report.html "); }
};
