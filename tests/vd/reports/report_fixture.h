// Test fixture of the reports: a temporary installation with the installed
// report templates, the current market's price and information folders, the
// locale (en_AU) and the clock pinned, a fatal error reporter that throws,
// and the report registry built.
#pragma once

#include "tests/support/temp_installation.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// The day the reports take as today.
inline const QDate kReportToday(2026, 3, 16);

class ReportFixture : public TempInstallation {
protected:
    void SetUp() override;
    void TearDown() override;

    // Data/HTML/Report.html as written (empty when missing).
    QByteArray pageBytes() const { return readFile(QStringLiteral("Data/HTML/Report.html")); }
    QString page() const;
    // Replaces one of the templates in Data/HTML/TEMPLATE_Report/.
    void writeTemplate(const QString& file, const QByteArray& contents) const;
    void removeTemplate(const QString& file) const;
};
