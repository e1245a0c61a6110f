#include "vd/shell/restore_staging.h"

#include "vd/core/fatal_error.h"
#include "vd/shell/arkbel_archive.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <map>

namespace vd::shell {

namespace {
// Removes the staging folder when the restore ends, however it ends.
struct StagingFolder {
    explicit StagingFolder(const QString& root) : path(root)
    {
        QDir(path).removeRecursively();
        if (!QDir().mkpath(path))
            VD_FAIL(QStringLiteral("Cannot create the folder ") + path);
    }
    ~StagingFolder() { QDir(path).removeRecursively(); }
    QString path;
};

void moveInto(const QString& stagedFolder, const QString& dataFolder)
{
    const QStringList names = QDir(stagedFolder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QByteArray from = QFile::encodeName(stagedFolder + name);
        const QByteArray to = QFile::encodeName(dataFolder + name);
        // rename() replaces the old file in one step: it is never half written.
        if (std::rename(from.constData(), to.constData()) != 0)
            VD_FAIL(QStringLiteral("Cannot replace the file ") + dataFolder + name);
    }
}
} // namespace

void restoreStaged(ArkbelArchive& archive, const std::vector<RestoreStep>& steps, const QString& stagingRoot)
{
    const StagingFolder staging(stagingRoot);
    std::map<QString, QString> stagedFolderOf; // data folder -> its staging folder
    for (const RestoreStep& step : steps) {
        auto [it, added] = stagedFolderOf.try_emplace(step.folder);
        if (added) {
            it->second = staging.path + QString::number(stagedFolderOf.size()) + QLatin1Char('/');
            QDir().mkpath(it->second);
        }
        archive.extract(step.entry, it->second);
    }
    for (const auto& [dataFolder, stagedFolder] : stagedFolderOf)
        moveInto(stagedFolder, dataFolder);
}

} // namespace vd::shell
