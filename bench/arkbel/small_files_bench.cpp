// arkbel_small_files_bench: the zip engine's backup of a year's data of a
// market, 4,007 small files (2,000 price files of a year, 2,000 company
// information files and a few settings, portfolio and watch-list files,
// 33 MB), against `zip -r` of the same tree, at levels 1 and 6. Each side
// is a whole process (arkbel_zip_tool on the engine's workers, as many as
// ARKBEL_WORKERS allows, all cores without it), in alternating fresh-process
// pairs (vd::bench::pairedMain); the target is 1.1 at level 1 and 1.0 at
// level 6. Here the cost of each file (finding it, its entry, its handoff
// to a worker) weighs more than the compression, which the ten-year tree
// of arkbel_bench measures.
#include "bench/arkbel/data_tree.h"
#include "bench/support/child_process.h"
#include "bench/support/paired_runs.h"
#include "bench/support/run_size.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const QString kEngineArchive = QStringLiteral("/engine.zip");
const QString kInfoZipArchive = QStringLiteral("/infozip.zip");

void prepare(const QString& folder)
{
    arkbel::bench::writeDataTree(QFile::encodeName(folder).toStdString(),
                                 {.priceFiles = vd::bench::sized(2000, 20), .years = 1,
                                  .infoFiles = vd::bench::sized(2000, 20)});
}

vd::bench::PairedMeasure backupAt(const QString& folder, int level, double target)
{
    const std::string levelText = std::to_string(level);
    const std::string engineArchive = QFile::encodeName(folder + kEngineArchive).toStdString();
    const std::string infoZipArchive = QFile::encodeName(folder + kInfoZipArchive).toStdString();
    vd::bench::PairedMeasure backup{
        .name = "backup of 4,007 small files at level " + levelText,
        .target = target,
        .work =
            [engineArchive, levelText] {
                if (!vd::bench::runProcess({ARKBEL_ZIP_TOOL, "backup", engineArchive, levelText, "Data"},
                                           vd::bench::currentEnvironment()))
                    std::abort();
            },
        .reference = {"zip", "-q", "-r", "-" + levelText, infoZipArchive, "Data"},
    };
    // Each backup starts from no archive: zip would otherwise update the last one.
    backup.restore = [folder] {
        QFile::remove(folder + kEngineArchive);
        QFile::remove(folder + kInfoZipArchive);
    };
    return backup;
}

std::vector<vd::bench::PairedMeasure> open(const QString& folder)
{
    // Both tools take the tree by the same relative name.
    if (!QDir::setCurrent(folder))
        std::abort();
    return {backupAt(folder, 1, 1.1), backupAt(folder, 6, 1.0)};
}

} // namespace

int main(int argc, char** argv) { return vd::bench::pairedMain(argc, argv, {prepare, open}); }
