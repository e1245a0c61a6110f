/*
 * Sets up the scratch installation for an input and holds the helpers that write, read back, split
 * and grow it. An exercise calls prepareScratchMarket first, since that empties the folder, resets
 * the contexts and makes the folders writeInput needs. The fatal reporter it installs throws, and
 * the wrappers in the header turn that into a refusal or an abort.
 */
#include "tests/fuzz/scratch_market.h"

#include "platform/ui/modal_seam.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/installation.h"
#include "vd/market_data/market_data_context.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vd_fuzz {

namespace {

void throwingReporter(const QString& module, const QString& procedure, int, const QString& description)
{
    // The text reads "module.procedure: description"; the error number is dropped. Throwing leaves
    // the reader at once, as the real report would by ending the program.
    throw FatalErrorReported((module + QLatin1Char('.') + procedure + QStringLiteral(": ") + description).toStdString());
}

// Removes the files an earlier input left, keeping the folders: far cheaper
// than making the tree anew for every input.
void removeFilesBelow(const QString& folder)
{
    // Hidden and system files are left out unless asked for, and one left behind would be seen by
    // the next input.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
}

} // namespace

void prepareScratchMarket(const QString& scratch)
{
    // The folder tree is reused only while the same path is asked for and still exists. The corpus
    // test removes the folder after each target, so the next one builds it again.
    static QString prepared;
    if (prepared == scratch && QDir(scratch).exists()) {
        removeFilesBelow(scratch);
    } else {
        QDir(scratch).removeRecursively();
        QDir().mkpath(scratch);
        prepared = scratch;
    }
    qputenv("VENDREL_REGISTRY", (scratch + QStringLiteral("/registry.reg")).toUtf8());
    vd::setInstallationFolder(scratch);
    // The resets come before the assignments below, so that nothing set for this input is cleared
    // again.
    vd::core().reset();
    vd::marketData().reset();
    auto& core = vd::core();
    core.PriceDataPath = scratch + QStringLiteral("/Data/Price Data/ASX/");
    core.InfoPath = scratch + QStringLiteral("/Data/Info/ASX/");
    core.IncomingPath = scratch + QStringLiteral("/Data/Incoming/ASX/");
    core.ProcessedPath = scratch + QStringLiteral("/Data/Incoming/ASX/Processed/");
    core.ExcludedPath = scratch + QStringLiteral("/Data/Incoming/ASX/Excluded/");
    core.WatchListPath = scratch + QStringLiteral("/Data/Watch Lists/ASX/");
    core.SettingsPath = scratch + QStringLiteral("/Data/Settings/");
    // Built from SettingsPath, so it must stay below that assignment.
    core.SchedulePath = core.SettingsPath + QStringLiteral("Schedule.vd_");
    core.PortfolioPath = scratch + QStringLiteral("/Data/Portfolio Data/ASX/");
    core.UrlPath = scratch + QStringLiteral("/Data/Favourites/");
    core.ChartSetPath = scratch + QStringLiteral("/Data/Chart Sets/ASX/");
    core.FilterSetPath = scratch + QStringLiteral("/Data/Filter Sets/ASX/");
    core.HtmlPath = scratch + QStringLiteral("/Data/HTML/");
    // mkpath also makes missing parents and accepts a folder that is already there, so this is
    // right for a reused tree too.
    for (const QString& folder : {core.PriceDataPath, core.InfoPath, core.IncomingPath, core.ExcludedPath,
                                  core.WatchListPath, core.SettingsPath, core.PortfolioPath, core.UrlPath,
                                  core.ChartSetPath, core.FilterSetPath, core.HtmlPath})
        QDir().mkpath(folder);
    vd::marketData().messageBox = [](const QString&, const QString&) {};
    vd::setFatalReporter(&throwingReporter);
    // Every box is answered at once, as if closed, and forgotten.
    platform::ui::modalSeam().reset();
    platform::ui::modalSeam().setScriptActive(true);
}

void endedTheProgram(const char* what)
{
    // abort cannot be caught, so no handler further up can mistake this for a refusal.
    std::fprintf(stderr, "a damaged file ended the program: %s\n", what);
    std::abort();
}

void writeInput(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    // A plain runtime_error is not among the types refusedOrRead and readWithoutEnding catch, so a
    // failed set-up never counts as a reader's refusal.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the fuzz input to " + path.toStdString());
    file.write(bytes.data(), bytes.size());
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened and an empty one look alike to the caller.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool keptWhole(const QString& path, QByteArrayView input)
{
    if (contentsOf(path) == input)
        return true;
    const QFileInfo file(path);
    const QStringList aside =
        QDir(file.path()).entryList({file.fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
    // Exactly one such file is accepted. The size is tested first because front() needs an entry.
    return aside.size() == 1 && contentsOf(file.path() + u'/' + aside.front()) == input;
}

std::vector<QByteArrayView> splitInput(QByteArrayView input, int count)
{
    std::vector<QByteArrayView> parts;
    // With count 3 the header is 4 bytes: 02 00 01 00 followed by "abcd" gives "ab", "c" and "d".
    const qsizetype header = 2 * (count - 1);
    QByteArrayView rest = input.size() >= header ? input.sliced(header) : QByteArrayView();
    for (int part = 0; part + 1 < count; ++part) {
        qsizetype length = 0;
        // The casts keep bytes from 0x80 up from turning negative, and the shift binds before the
        // or: 34 12 reads as 0x1234.
        if (input.size() >= header)
            length = static_cast<unsigned char>(input[2 * part]) | static_cast<unsigned char>(input[2 * part + 1]) << 8;
        // A length beyond the remaining bytes takes what is left, and later parts come out empty.
        length = std::min(length, rest.size());
        parts.push_back(rest.first(length));
        rest = rest.sliced(length);
    }
    parts.push_back(rest);
    // The parts are views into the input, which must outlive them.
    return parts;
}

QByteArray grownInput(QByteArrayView input)
{
    if (input.size() < 2)
        return input.toByteArray();
    // 03 00 followed by "ab" gives "ababab"; a count of 0 is raised to 1.
    const qsizetype repeats = std::max(1, static_cast<unsigned char>(input[0]) | static_cast<unsigned char>(input[1]) << 8);
    const QByteArrayView body = input.sliced(2);
    // Also keeps the division below from dividing by zero.
    if (body.isEmpty())
        return {};
    // Only whole copies are made: a body of 100 bytes is held to 41943 repeats, however high the
    // count.
    return body.toByteArray().repeated(std::min(repeats, kMostGrownBytes / body.size()));
}

} // namespace vd_fuzz
