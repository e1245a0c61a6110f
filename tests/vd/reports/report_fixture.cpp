#include "tests/vd/reports/report_fixture.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/reports/modReports.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {
void throwingReporter(const QString& module, const QString& procedure, int, const QString& description)
{
    throw std::runtime_error((module + "." + procedure + ": " + description).toStdString());
}
} // namespace

void ReportFixture::SetUp()
{
    TempInstallation::SetUp();
    vd::core().reset();
    vd::core().HtmlPath = path(QStringLiteral("Data/HTML/"));
    vd::core().PriceDataPath = path(QStringLiteral("Data/Price Data/ASX/"));
    vd::core().InfoPath = path(QStringLiteral("Data/Info/ASX/"));
    vd::core().PortfolioPath = path(QStringLiteral("Data/Portfolio Data/ASX/"));
    for (const QString& folder : {vd::core().PriceDataPath, vd::core().InfoPath, vd::core().PortfolioPath})
        QDir().mkpath(folder);
    const QDir installed(sourceTree() + QStringLiteral("/install/Data/HTML/TEMPLATE_Report"));
    for (const QString& file : installed.entryList(QDir::Files))
        writeFile(QStringLiteral("Data/HTML/TEMPLATE_Report/") + file, [&] {
            QFile source(installed.filePath(file));
            return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
        }());
    vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
    vd::pinClock(vd::toOleDate(QDateTime(kReportToday, QTime(10, 30))));
    vd::setFatalReporter(&throwingReporter);
    vd::modReports::STARTUP_Reports();
}

void ReportFixture::TearDown()
{
    vd::ReportRegistry().clear();
    vd::setFatalReporter(nullptr);
    vd::unpinClock();
    vd::RegionalSettings::unpin();
    vd::core().reset();
    TempInstallation::TearDown();
}

QString ReportFixture::page() const { return vd::fromCp1252(pageBytes()); }

void ReportFixture::writeTemplate(const QString& file, const QByteArray& contents) const
{
    writeFile(QStringLiteral("Data/HTML/TEMPLATE_Report/") + file, contents);
}

void ReportFixture::removeTemplate(const QString& file) const
{
    QFile::remove(path(QStringLiteral("Data/HTML/TEMPLATE_Report/") + file));
}
