// vd_restore_bench: the program's restore of 4,007 small files (2,000 price
// files of a year, 2,000 company information files and a few settings,
// portfolio and watch-list files, 33 MB) from an archive Info-ZIP made,
// against `unzip` of the same archive followed by a flush of the target's
// file system (`sync -f`), since the restore is durable: its files reach
// the disk before any takes an old file's place. Alternating fresh-process
// pairs (vd::bench::pairedMain); the target is 1.1.
//
// The program's side is the restore wizard's work for those entries: the
// archive opened through the object layer, every entry staged and then moved
// into its data folder as one set (vd::shell::restoreStaged). Both sides
// start from no target folder and make the folders they write into.
#include "bench/arkbel/data_tree.h"
#include "bench/support/paired_runs.h"
#include "bench/shell/zip_installation.h"
#include "bench/support/run_size.h"
#include "vd/shell/arkbel_archive.h"
#include "vd/shell/restore_staging.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdlib>
#include <vector>

namespace {

const QString kArchive = QStringLiteral("/small-files.zip");
const QString kTarget = QStringLiteral("/restored");

void prepare(const QString& folder)
{
    const QString source = folder + QStringLiteral("/source");
    QDir().mkpath(source);
    arkbel::bench::writeDataTree(QFile::encodeName(source).toStdString(),
                                 {.priceFiles = vd::bench::sized(2000, 20), .years = 1,
                                  .infoFiles = vd::bench::sized(2000, 20)});
    QProcess zip;
    zip.setWorkingDirectory(source);
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-6"),
                                      folder + kArchive, QStringLiteral("Data")});
    if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
        qFatal("zip could not make the archive");
    QDir(source).removeRecursively();
    vd::bench::copyZipLibrary(folder);
}

// Every file entry to the data folder its path names below the target.
void restoreEveryFile(const QString& folder)
{
    vd::shell::ArkbelArchive archive;
    archive.Open(folder + kArchive);
    const QStringList names = archive.entryNames();
    std::vector<vd::shell::RestoreStep> steps;
    for (qint64 i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        if (!name.endsWith(QLatin1Char('/')))
            steps.push_back({i, folder + kTarget + QLatin1Char('/') + name.left(name.lastIndexOf(QLatin1Char('/')) + 1)});
    }
    vd::shell::restoreStaged(archive, steps, folder + QStringLiteral("/Temp/Restore/"));
    archive.Close();
}

std::vector<vd::bench::PairedMeasure> open(const QString& folder)
{
    vd::bench::useAsInstallation(folder);
    const std::string target = QFile::encodeName(folder + kTarget).toStdString();
    const std::string archive = QFile::encodeName(folder + kArchive).toStdString();
    vd::bench::PairedMeasure restore{
        .name = "restore of 4,007 small files",
        .target = 1.1,
        .work = [folder] { restoreEveryFile(folder); },
        .reference = {"sh", "-c", "unzip -q -o \"$1\" -d \"$2\" && sync -f \"$2\"", "sh", archive, target},
    };
    restore.restore = [folder] { QDir(folder + kTarget).removeRecursively(); };
    return {restore};
}

} // namespace

int main(int argc, char** argv) { return vd::bench::pairedMain(argc, argv, {prepare, open}); }
