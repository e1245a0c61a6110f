// The program's restore of an archive in a process of its own, so that the
// zip benchmark can time it beside unzip: every file entry written without
// its folders into the target folder, staged first and then moved into
// place, on the zip library's workers, as the restore wizard writes the
// rows it restores.
//
//   vd_restore_tool <archive> <target folder>
//
// The program writes only inside its installation: the target's parent
// folder is taken for it, and must hold the zip library (Arkbel.so). The
// files are staged in its Temp/Restore folder.
#include "vd/core/fatal_error.h"
#include "vd/core/installation.h"
#include "vd/shell/arkbel_archive.h"
#include "vd/shell/restore_staging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <archive> <target folder>\n", argv[0]);
        return 2;
    }
    const QString target = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/');
    const QString installation = QFileInfo(target.chopped(1)).path();
    vd::setInstallationFolder(installation);
    try {
        vd::shell::ArkbelArchive archive;
        archive.Open(QString::fromLocal8Bit(argv[1]));
        const QStringList names = archive.entryNames();
        std::vector<vd::shell::RestoreStep> steps;
        for (qint64 i = 0; i < names.size(); ++i) {
            if (!names[i].endsWith(QLatin1Char('/')))
                steps.push_back({i, target});
        }
        vd::shell::restoreStaged(archive, steps, installation + QStringLiteral("/Temp/Restore/"));
        archive.Close();
    } catch (const vd::UnusablePlace& place) {
        std::fprintf(stderr, "%s\n", qPrintable(place.text()));
        return 1;
    } catch (const vd::FatalError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
