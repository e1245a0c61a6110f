/*
 * Drives the data processor window through its own controls and reads the results back from its
 * status label and from file names on disk. SetUp prepares folders, main window, settings and
 * locale before a test opens the window, and TearDown undoes them. The folder listings are read
 * afresh on each call, so a test can compare them before and after a run.
 */
#include "tests/vd/market_data/data_processor_window.h"

#include "platform/ui/form_instances.h"
#include "platform/ui/loaded_forms.h"
#include "vd/core/modSettings.h"
#include "vd/core/modSettings_placeholders.h"
#include "vd/core/regional_settings.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

void DataProcessorWindow::SetUp()
{
    MarketFolders::SetUp();
    m_mainWindow = std::make_unique<platform::ui::MainWindow>();
    m_mainWindow->setGeometry(0, 0, 1024, 768);
    vd::modSettings::resetRecord();
    vd::modSettings::placeholder::resetProgramState();
    vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
}

void DataProcessorWindow::TearDown()
{
    platform::ui::resetFormInstances();
    vd::RegionalSettings::unpin();
    vd::modSettings::resetRecord();
    m_mainWindow.reset();
    // Counted after the form instances are reset and the main window is gone, so a form reported
    // here has outlived both.
    EXPECT_EQ(platform::ui::loadedForms().count(), 0) << "a test left forms loaded";
    MarketFolders::TearDown();
}

vd::CD_frmDataProcessor& DataProcessorWindow::open(bool silent)
{
    window().Invoke(silent);
    return window();
}

void DataProcessorWindow::click(const QString& name)
{
    QTest::mouseClick(&control<QLabel>(name), Qt::LeftButton);
}

void DataProcessorWindow::startAndWaitForTheRun(const std::function<void()>& beforeTheRun)
{
    // The spy hears the timer after the window's own handler, so after the run.
    QSignalSpy ran(&control<QTimer>(QStringLiteral("tmrMain")), &QTimer::timeout);
    click(QStringLiteral("lblStart"));
    if (beforeTheRun)
        beforeTheRun();
    // The timeout may already have fired inside `beforeTheRun`; wait() would then hold out for
    // another one. A failed ASSERT leaves only this helper, and the test body carries on.
    if (ran.isEmpty()) {
        ASSERT_TRUE(ran.wait(10000));
    }
}

QString DataProcessorWindow::statusLine()
{
    return control<QLabel>(QStringLiteral("lblCurrentFile")).text();
}

QStringList DataProcessorWindow::incoming() const
{
    // QDir::Files leaves out the Processed and Excluded subfolders, and sorting by name gives a
    // fixed order to compare with.
    return QDir(path("Data/Incoming/ASX")).entryList(QDir::Files, QDir::Name);
}

QStringList DataProcessorWindow::processed() const
{
    return QDir(path("Data/Incoming/ASX/Processed")).entryList(QDir::Files, QDir::Name);
}

QStringList DataProcessorWindow::excluded() const
{
    return QDir(path("Data/Incoming/ASX/Excluded")).entryList(QDir::Files, QDir::Name);
}

QStringList DataProcessorWindow::priceFiles() const
{
    return QDir(path("Data/Price Data/ASX")).entryList(QDir::Files, QDir::Name);
}
