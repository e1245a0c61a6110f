/*
 * Gives each test a temporary installation with fresh contexts, and makes message boxes and fatal
 * errors something a test can check. The contexts are shared by the whole program, so SetUp resets
 * them before setting the path and the message hook, and TearDown resets them again before the
 * base removes its part.
 */
#include "tests/vd/market_watch/watch_list_folder.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/market_data/market_data_context.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QDir>

#include <stdexcept>

namespace {
// Throwing leaves the failing call at once, so a test can expect the failure with EXPECT_THROW.
void throwingReporter(const QString& module, const QString& procedure, int, const QString& description)
{
    throw std::runtime_error((module + "." + procedure + ": " + description).toStdString());
}
} // namespace

void WatchListFolder::SetUp()
{
    TempInstallation::SetUp();
    vd::core().reset();
    vd::marketData().reset();
    vd::marketWatch().reset();
    vd::core().WatchListPath = path("Data/Watch Lists/ASX/");
    QDir().mkpath(vd::core().WatchListPath);
    vd::marketData().messageBox = [this](const QString& text, const QString& title) {
        messages.emplace_back(text, title);
    };
    vd::setFatalReporter(&throwingReporter);
}

void WatchListFolder::TearDown()
{
    vd::setFatalReporter(nullptr);
    vd::marketWatch().reset();
    vd::marketData().reset();
    vd::core().reset();
    TempInstallation::TearDown();
}

void WatchListFolder::writeList(const QString& fileName, const QStringList& symbols) const
{
    QByteArray bytes;
    // Pads or cuts each symbol to exactly 15 characters, as records follow one another without a
    // separator.
    for (const QString& symbol : symbols)
        bytes += symbol.leftJustified(15, ' ', true).toLatin1();
    writeFile("Data/Watch Lists/ASX/" + fileName, bytes);
}
