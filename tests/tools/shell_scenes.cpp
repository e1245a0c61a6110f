// Scenes of the backup wizard and of the restore wizard listing a general
// archive, built by the real zip library in a scratch installation.
#include "tests/tools/render_registry.h"

#include "platform/grid/grid.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/shell/CD_frmBackup.h"
#include "vd/shell/CD_frmRestore.h"
#include "vd/shell/arkbel_archive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vd;

namespace {
// A scratch installation holding the zip library, kept for the tool's run.
QString scratchInstallation()
{
    static QTemporaryDir folder;
    setInstallationFolder(folder.path());
    // The zip library registers itself in a registry of the scratch folder, not the user's.
    qputenv("VENDREL_REGISTRY", (folder.path() + "/registry.reg").toUtf8());
    QFile::link(QStringLiteral(VD_RENDER_STAGE_DIR) + "/Arkbel.so", folder.path() + "/Arkbel.so");
    core().MarketName = QStringLiteral("Australian Securities Exchange");
    return folder.path() + QLatin1Char('/');
}
} // namespace

// Each scene makes a wizard of its own for the tool to own and destroy; the
// program's instance belongs to the program's form list, which destroys it
// again as the application ends.
VD_RENDERABLE("CD_frmBackup")
{
    scratchInstallation();
    auto* wizard = new CD_frmBackup;
    wizard->Show();
    return wizard;
}

VD_RENDERABLE("CD_frmRestore")
{
    const QString root = scratchInstallation();
    const QStringList files{"Portfolio.vde", "Portfolio.vdp", "Portfolio.vdt", "Banks.vdl", "Top%K Picks.vdl",
                            "News.vdu",      "Growth.vdf",    "Daily.vdc",     "_BHP.vdd",  "readme.txt"};
    shell::ArkbelArchive archive;
    archive.Create(root + "general.zip");
    for (const QString& name : files) {
        QFile file(root + name);
        file.open(QIODevice::WriteOnly);
        file.write("data");
        file.close();
        archive.AddFileByName(root + name, 0);
    }
    archive.Close();
    auto* wizard = new CD_frmRestore;
    wizard->Invoke(root + "general.zip");
    wizard->list().setSelectedRow(3);
    wizard->lstRestore_MouseUp();
    return wizard;
}
