#include "vd/shell/restore_staging.h"

#include "arkbel/zip_workers.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/file_set.h"
#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/installation_folders.h"
#include "vd/core/seams_context.h"
#include "vd/core/unusable_place.h"
#include "vd/portfolio/modPortfolioIO.h"
#include "vd/shell/arkbel_archive.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace vd::shell {

namespace {
const QString kMarkerName = QStringLiteral("Restore.commit");
const QString kNothingRestored = QStringLiteral("Nothing was restored.");

// Stops the restore at the folder `folder` (as shown to the user), where
// `what` could not be done for the errno `error` (0: the step did not say).
[[noreturn]] void failInFolder(const QString& folder, const QString& what, int error)
{
    const QString cause =
        error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("it cannot be written");
    throw UnusablePlace(UnusablePlace::Kind::Folder, QDir::toNativeSeparators(folder), cause,
                        QStringLiteral("%1: %2.").arg(what, cause), kNothingRestored);
}

QString parentOf(const QString& root) { return QFileInfo(QDir::cleanPath(root)).path(); }
QString nameOf(const QString& root) { return QFileInfo(QDir::cleanPath(root)).fileName(); }

// The staging folder, opened once through its guard: a staging folder
// reached through a link, or not the user's own, is refused, since emptying
// it would delete files outside the installation. Everything done in it
// goes through that open folder, so a link swapped in later leads nowhere;
// held open from before the first extraction, its one flush of the file
// system also reports a write-back error of any file extracted there. It
// is removed when the restore ends, however it ends, unless its set was
// committed: the next start then finishes the moves.
struct StagingFolder {
    explicit StagingFolder(const QString& root)
        : parent(GuardedFolder::open(installationFolder(), parentOf(root))), name(nameOf(root)),
          folder(parent.subfolder(name)), set(folder, installationFolder(), kMarkerName)
    {
        if (!folder.isOpen())
            failAtFolder(folder, kNothingRestored);
        // Whatever a restore cut short left is finished or discarded first.
        errno = 0;
        if (!set.settle())
            failInFolder(folder.shownPath(),
                         QStringLiteral("The interrupted restore in %1 cannot be finished")
                             .arg(QDir::toNativeSeparators(folder.shownPath())),
                         errno);
    }
    ~StagingFolder()
    {
        if (set.state() != FileSet::State::Committed)
            parent.removeSubfolder(name);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // Flushes every file written on the folder's file system: one flush for
    // all the files extracted there.
    bool flushFileSystem() const { return seams().Files.flushFileSystem(folder.descriptor()); }

    GuardedFolder parent;
    QString name;
    GuardedFolder folder;
    FileSet set;
};

// The data folders of the steps, each opened once through its guard, by
// the path the steps give.
std::map<QString, GuardedFolder> openDataFolders(const std::vector<RestoreStep>& steps)
{
    std::map<QString, GuardedFolder> folders;
    for (const RestoreStep& step : steps) {
        if (folders.count(step.folder))
            continue;
        GuardedFolder folder = GuardedFolder::open(installationFolder(), step.folder);
        if (!folder.isOpen())
            failAtFolder(folder, kNothingRestored);
        folders.emplace(step.folder, std::move(folder));
    }
    return folders;
}

// The staged subfolders, numbered from 1 in the order their files are
// moved, each with its data folder. A step goes to the staged subfolder of
// its data folder for the round of its name: the first entry of a name in
// the first, the second in the second, and so on, so that no two steps
// write one file at once. A data folder's rounds are made, and so moved, in
// rising order: the later entry of a name is the one kept.
struct StagingPlan {
    std::vector<ArkbelArchive::Extraction> extractions;
    std::vector<GuardedFolder> staged;
    std::vector<QString> stagedPaths; // each staged subfolder's path through its open handle
    std::vector<QString> dataFolders;
};

// The name an entry is written under: its last component. Splitting at
// both slashes and ignoring letter case can only put two steps apart that
// would not have met.
QString writtenName(const QString& entryName)
{
    const qsizetype slash = std::max(entryName.lastIndexOf(QLatin1Char('/')), entryName.lastIndexOf(QLatin1Char('\\')));
    return entryName.mid(slash + 1).toLower();
}

StagingPlan planSteps(const std::vector<RestoreStep>& steps, const QStringList& entryNames, const GuardedFolder& staging)
{
    StagingPlan plan;
    std::map<std::pair<QString, int>, std::size_t> stagedIndex; // (data folder, round) -> staged subfolder
    std::map<std::pair<QString, QString>, int> rounds;          // (data folder, name) -> rounds taken
    for (const RestoreStep& step : steps) {
        const int round = rounds[{step.folder, writtenName(entryNames.value(step.entry))}]++;
        auto [it, added] = stagedIndex.try_emplace({step.folder, round}, plan.staged.size());
        if (added) {
            plan.staged.push_back(staging.subfolder(QString::number(plan.staged.size() + 1)));
            if (!plan.staged.back().isOpen())
                failAtFolder(plan.staged.back(), kNothingRestored);
            // The extractions reach their staged subfolder through the open folder.
            plan.stagedPaths.push_back(plan.staged.back().handlePath());
            plan.dataFolders.push_back(step.folder);
        }
        plan.extractions.push_back({step.entry, plan.stagedPaths[it->second], plan.staged[it->second].shownPath()});
    }
    return plan;
}

// A portfolio save cut short in a data folder that portfolio files are
// restored into is finished or undone first, so that it cannot later move
// its files over the restored ones.
void settlePortfolioSaves(const StagingPlan& plan)
{
    for (std::size_t k = 0; k < plan.staged.size(); ++k) {
        const FileSet portfolioSet = modPortfolioIO::portfolioFileSet(plan.dataFolders[k]);
        const QStringList staged = plan.staged[k].fileNames();
        const bool restoresPortfolio = std::any_of(portfolioSet.names().begin(), portfolioSet.names().end(),
                                                   [&](const QString& name) { return staged.contains(name); });
        errno = 0;
        if (restoresPortfolio && !portfolioSet.settle())
            failInFolder(plan.dataFolders[k],
                         QStringLiteral("The interrupted save of the portfolio files in %1 cannot be finished")
                             .arg(QDir::toNativeSeparators(plan.dataFolders[k])),
                         errno);
    }
}
} // namespace

QString restoreStagingFolder() { return folders::pathOf(folders::kRestoreStaging); }

bool restoreStaged(ArkbelArchive& archive, const std::vector<RestoreStep>& steps, const QString& stagingRoot)
{
    const StagingFolder staging(stagingRoot);
    const std::map<QString, GuardedFolder> dataFolders = openDataFolders(steps);
    const StagingPlan plan = planSteps(steps, archive.entryNames(), staging.folder);
    archive.extract(plan.extractions, arkbel::zipWorkers());
    // The extracted files reach the disk before any takes an old file's place.
    if (!staging.flushFileSystem())
        failInFolder(staging.folder.shownPath(),
                     QStringLiteral("The restored files cannot be written to %1")
                         .arg(QDir::toNativeSeparators(staging.folder.shownPath())),
                     errno);
    settlePortfolioSaves(plan);
    std::vector<FileSet::Destination> destinations;
    for (const QString& dataFolder : plan.dataFolders)
        destinations.push_back({dataFolder, &dataFolders.at(dataFolder)});
    // An entry that cannot be put in place is left out and the rest
    // finished; a commit whose moves stopped for another reason is tried
    // once more, and else left to the start that follows the restore,
    // which finishes it or sets it aside and tells the user which. It is
    // no stop: the program that goes on would save its data in memory over
    // the files already restored.
    qsizetype stagedEntries = 0;
    for (const GuardedFolder& staged : plan.staged)
        stagedEntries += staged.fileNames().size();
    FileSet::Report report;
    errno = 0;
    const FileSet::Outcome outcome = staging.set.moveIn(destinations, &report);
    if (outcome == FileSet::Outcome::NotReplaced)
        failInFolder(staging.folder.shownPath(),
                     QStringLiteral("The restored files in %1 cannot be put in place of the data files")
                         .arg(QDir::toNativeSeparators(staging.folder.shownPath())),
                     errno);
    if (outcome == FileSet::Outcome::Committed) {
        report = {}; // the entries left out are tried again
        if (!staging.set.settle(&report))
            return true;
    }
    const bool nothingPlaced = !report.leftOut.isEmpty() && report.leftOut.size() >= stagedEntries;
    if (nothingPlaced)
        CD_frmMsgbox::VD_Msgbox(QStringLiteral("None of the entries could be put in place:\n")
                                    + report.leftOut.join(QLatin1Char('\n')) + QStringLiteral("\n\n")
                                    + kNothingRestored,
                                CD_frmMsgbox::OkOnly, QStringLiteral("Restore Error"));
    else if (!report.leftOut.isEmpty())
        CD_frmMsgbox::VD_Msgbox(QStringLiteral("These entries could not be put in place and were not restored:\n")
                                    + report.leftOut.join(QLatin1Char('\n')),
                                CD_frmMsgbox::OkOnly, QStringLiteral("Restore Incomplete"));
    return !nothingPlaced;
}

namespace {
// Why the restore cut short was not finished as it stood, for the user.
QString interruptedRestoreOutcome(FileSet::State before, bool settled, const FileSet::Report& report,
                                  const QString& setAside)
{
    if (!settled)
        return QStringLiteral("The restore that was interrupted could not be completed; nothing more of it will be "
                              "restored. %1")
            .arg(setAside.isEmpty() ? QStringLiteral("Its files could not be set aside and were removed.")
                                    : QStringLiteral("Its files have been set aside in %1.").arg(setAside));
    if (!report.refusedMarker.isEmpty())
        return QStringLiteral("The restore that was interrupted was undone, since its record was not one this program "
                              "writes: %1. Your data is as it was before it.")
            .arg(report.refusedMarker);
    if (!report.leftOut.isEmpty())
        return QStringLiteral("The restore that was interrupted has been completed, except for these entries, "
                              "which were not restored:\n%1")
            .arg(report.leftOut.join(QLatin1Char('\n')));
    if (before == FileSet::State::Committed)
        return QStringLiteral("The restore that was interrupted has been completed.");
    if (before == FileSet::State::Uncommitted)
        return QStringLiteral("The restore that was interrupted was undone; your data is as it was before it.");
    return {};
}
} // namespace

void settleInterruptedRestore(const QString& stagingRoot)
{
    // Nothing staged: nothing to open. A folder above that cannot be used
    // is the backup's staging folder or one above it, told as such.
    const GuardedFolder parent = GuardedFolder::openIfPresent(installationFolder(), parentOf(stagingRoot));
    const QString name = nameOf(stagingRoot);
    if (!parent.isOpen() || !parent.exists(name))
        return;
    QString setAside;
    FileSet::State before = FileSet::State::Settled;
    FileSet::Report report;
    bool settled = true;
    {
        const GuardedFolder folder = parent.existingSubfolder(name);
        if (!folder.isOpen()) {
            // A link or a stranger's folder: never settled through it.
            damaged_file::reportUnusableFolder(
                folder, QStringLiteral("A restore cut short there is neither finished nor undone."));
            return;
        }
        const FileSet set(folder, installationFolder(), kMarkerName);
        before = set.state();
        settled = set.settle(&report);
    }
    // A restore that cannot be finished is not tried at every start: its
    // staging folder is set aside, under a dated name beside it, once the
    // user has been told.
    if (!settled) {
        const QString suffix = damaged_file::freeSuffix(parent.shownPath() + QLatin1Char('/'), {name}, currentDateTime());
        if (parent.renameInto(name, parent, name + suffix) && parent.flush())
            setAside = QDir::toNativeSeparators(parent.shownPath() + QLatin1Char('/') + name + suffix);
    }
    if (setAside.isEmpty())
        parent.removeSubfolder(name);
    const QString message = interruptedRestoreOutcome(before, settled, report, setAside);
    if (!message.isEmpty())
        CD_frmMsgbox::VD_Msgbox(message, CD_frmMsgbox::OkOnly, QStringLiteral("Interrupted Restore"));
}

} // namespace vd::shell
