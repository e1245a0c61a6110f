/*
 * Operates the data processor's window as a user would and reads back the results: the status
 * label and the file names in the market's folders. Control goes from open() to a click on Start,
 * after which the window's timer carries out the import. The folder lists are read from disk at
 * each call, so they show the state at that moment.
 */
#include "tests/vd/market_data_forms/data_processor_window.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

vd::CD_frmDataProcessor& DataProcessorWindow::open(bool silent)
{
    window().Invoke(silent);
    return window();
}

void DataProcessorWindow::click(const QString& name)
{
    clickOn(window(), name);
}

void DataProcessorWindow::startAndWaitForTheRun(const std::function<void()>& beforeTheRun)
{
    // The spy hears the timer after the window's own handler, so after the run.
    QSignalSpy ran(&control<QTimer>(QStringLiteral("tmrMain")), &QTimer::timeout);
    click(QStringLiteral("lblStart"));
    if (beforeTheRun)
        beforeTheRun();
    // `beforeTheRun` may already have let the timer fire, and waiting then would expect a second
    // run. The wait gives up after 10 seconds.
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
    // Only plain files are listed, so the Processed and Excluded subfolders do not show up as
    // queued.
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
