// vd_backup_bench: the program's backup of a market's price files and of
// its information files (2,000 each, a year of prices, 33 MB together), the
// backup dialog's work for them: the archive made through the object layer,
// each file added by its name at level 0 (deflate data of stored blocks),
// against `zip -j -0` of the same files. Alternating fresh-process pairs
// (vd::bench::pairedMain); the target is 1.1.
#include "bench/arkbel/data_tree.h"
#include "bench/support/paired_runs.h"
#include "bench/shell/zip_installation.h"
#include "bench/support/run_size.h"
#include "vd/shell/arkbel_archive.h"

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace {

const QString kArchive = QStringLiteral("/backup.zip");
const QString kReferenceArchive = QStringLiteral("/reference.zip");

void prepare(const QString& folder)
{
    arkbel::bench::writeDataTree(QFile::encodeName(folder).toStdString(),
                                 {.priceFiles = vd::bench::sized(2000, 20), .years = 1,
                                  .infoFiles = vd::bench::sized(2000, 20)});
    vd::bench::copyZipLibrary(folder);
}

// Every file of the folder into a new archive, one by one, as the backup
// dialog builds its archive.
void backUpFolder(const QString& folder, const QString& archivePath)
{
    vd::shell::ArkbelArchive archive;
    archive.Create(archivePath);
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        archive.AddFileByName(folder + name, 0);
    archive.Close();
}

vd::bench::PairedMeasure backupOf(const QString& folder, const QString& dataFolder, const std::string& what)
{
    const QString source = folder + QStringLiteral("/Data/") + dataFolder + QStringLiteral("/ASX/");
    const std::string reference = QFile::encodeName(folder + kReferenceArchive).toStdString();
    vd::bench::PairedMeasure backup{
        .name = "backup of 2,000 " + what + " files",
        .target = 1.1,
        .work = [folder, source] { backUpFolder(source, folder + kArchive); },
        .reference = {"sh", "-c", "zip -q -j -0 \"$1\" \"$2\"*", "sh", reference,
                      QFile::encodeName(source).toStdString()},
    };
    backup.restore = [folder] {
        QFile::remove(folder + kArchive);
        QFile::remove(folder + kReferenceArchive);
    };
    return backup;
}

std::vector<vd::bench::PairedMeasure> open(const QString& folder)
{
    vd::bench::useAsInstallation(folder);
    return {backupOf(folder, QStringLiteral("Price Data"), "price"),
            backupOf(folder, QStringLiteral("Info"), "information")};
}

} // namespace

int main(int argc, char** argv) { return vd::bench::pairedMain(argc, argv, {prepare, open}); }
