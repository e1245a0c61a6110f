#include "vd/shell/restore_staging.h"

#include "arkbel/zip_workers.h"
#include "vd/core/fatal_error.h"
#include "vd/core/file_set.h"
#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/seams_context.h"
#include "vd/market_data/data_file_io.h"
#include "vd/portfolio/modPortfolioIO.h"
#include "vd/shell/arkbel_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vd::shell {

namespace {
// Removes the staging folder when the restore ends, however it ends. A
// staging folder reached through a link, or not the user's own, is refused:
// emptying it would delete files outside the installation. The folder is
// opened once, through its guard, and everything done in it goes through
// that open folder, so a link swapped in later leads nowhere; held open from
// before the first extraction, its one flush of the file system also reports
// a write-back error of any file extracted there.
struct StagingFolder {
    explicit StagingFolder(const QString& root)
        : parent(GuardedFolder::open(installationFolder(), QFileInfo(QDir::cleanPath(root)).path())),
          name(QFileInfo(QDir::cleanPath(root)).fileName()), folder(parent.subfolder(name)), path(folder.handlePath())
    {
        if (!folder.isOpen())
            VD_FAIL(folder.refusal());
        folder.empty();
    }
    ~StagingFolder() { parent.removeSubfolder(name); }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // Flushes every file written on the folder's file system: one flush for
    // all the files extracted there.
    bool flushFileSystem() const { return folder.isOpen() && seams().Files.flushFileSystem(folder.descriptor()); }

    GuardedFolder parent;
    QString name;
    GuardedFolder folder;
    // The folder reached through its open descriptor.
    QString path;
};

// The file's bytes; none when it does not exist.
std::optional<QByteArray> fileBytes(const QString& path)
{
    QByteArray bytes;
    switch (readWholeFile(path, bytes)) {
    case FileRead::Ok:
        return bytes;
    case FileRead::Missing:
        return std::nullopt;
    case FileRead::Failed:
        break;
    }
    VD_FAIL(QStringLiteral("Cannot read the file ") + path);
}

// Portfolio files staged for `dataFolder` replace the portfolio's files as
// the portfolio's save does, as one set: a restore cut short leaves the old
// set or the restored one, never files of both. A file of the set that the
// archive does not hold keeps its contents.
void restorePortfolioSet(const FileSet& set, const QString& stagedFolder, const QString& dataFolder)
{
    const auto staged = [&](const QString& name) { return QFileInfo(stagedFolder + name).isFile(); };
    if (std::none_of(set.names().begin(), set.names().end(), staged))
        return;
    // A save cut short before is finished or undone first, so that the kept
    // files are the set the portfolio would load.
    if (!set.settle())
        VD_FAIL(QStringLiteral("Cannot finish the interrupted save of the portfolio files in ") + dataFolder);
    std::vector<std::optional<QByteArray>> contents;
    for (const QString& name : set.names())
        contents.push_back(fileBytes((staged(name) ? stagedFolder : dataFolder) + name));
    // Committed but not wholly moved in: the next load finishes the moves.
    if (set.replace(contents) == FileSet::Outcome::NotReplaced)
        VD_FAIL(QStringLiteral("Cannot replace the portfolio files in ") + dataFolder);
}

void moveInto(const QString& stagedFolder, const QString& dataFolder)
{
    const FileSet portfolioSet = modPortfolioIO::portfolioFileSet(dataFolder);
    restorePortfolioSet(portfolioSet, stagedFolder, dataFolder);
    const QStringList names = QDir(stagedFolder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (portfolioSet.names().contains(name))
            continue;
        // A rename replaces the old file in one step: it is never half written.
        if (!seams().Files.rename(stagedFolder + name, dataFolder + name))
            VD_FAIL(QStringLiteral("Cannot replace the file ") + dataFolder + name);
    }
}

// The staged folders, in the order their files are moved. A step goes to
// the staged folder of its data folder for the round of its name: the first
// entry of a name in the first, the second in the second, and so on, so that
// no two steps write one file at once. A data folder's rounds are made, and
// so moved, in rising order: the later entry of a name is the one kept.
struct StagingPlan {
    std::vector<ArkbelArchive::Extraction> extractions;
    std::vector<std::pair<QString, QString>> moves; // staged folder, data folder
};

// The name an entry is written under: its last component. Splitting at
// both slashes and ignoring letter case can only put two steps apart that
// would not have met.
QString writtenName(const QString& entryName)
{
    const qsizetype slash = std::max(entryName.lastIndexOf(QLatin1Char('/')), entryName.lastIndexOf(QLatin1Char('\\')));
    return entryName.mid(slash + 1).toLower();
}

StagingPlan planSteps(const std::vector<RestoreStep>& steps, const QStringList& entryNames, const QString& root)
{
    StagingPlan plan;
    std::map<std::pair<QString, int>, QString> stagedFolders; // (data folder, round) -> staged folder
    std::map<std::pair<QString, QString>, int> rounds;         // (data folder, name) -> rounds taken
    for (const RestoreStep& step : steps) {
        const int round = rounds[{step.folder, writtenName(entryNames.value(step.entry))}]++;
        auto [it, added] = stagedFolders.try_emplace({step.folder, round});
        if (added) {
            it->second = root + QString::number(stagedFolders.size()) + QLatin1Char('/');
            if (!QDir().mkpath(it->second))
                VD_FAIL(QStringLiteral("Cannot create the folder ") + it->second);
            plan.moves.emplace_back(it->second, step.folder);
        }
        plan.extractions.push_back({step.entry, it->second});
    }
    return plan;
}
} // namespace

void restoreStaged(ArkbelArchive& archive, const std::vector<RestoreStep>& steps, const QString& stagingRoot)
{
    const StagingFolder staging(stagingRoot);
    const StagingPlan plan = planSteps(steps, archive.entryNames(), staging.path);
    archive.extract(plan.extractions, arkbel::zipWorkers());
    // The extracted files reach the disk before any takes an old file's
    // place, and the renames before the restore counts as done.
    if (!staging.flushFileSystem())
        VD_FAIL(QStringLiteral("Cannot write the restored files to ") + staging.path);
    std::set<QString> dataFolders;
    for (const auto& [stagedFolder, dataFolder] : plan.moves) {
        moveInto(stagedFolder, dataFolder);
        dataFolders.insert(dataFolder);
    }
    for (const QString& dataFolder : dataFolders)
        if (!seams().Files.syncFolder(dataFolder))
            VD_FAIL(QStringLiteral("Cannot write the restored files to ") + dataFolder);
}

} // namespace vd::shell
