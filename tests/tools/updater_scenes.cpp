// Scenes of the update programs: the launcher's window during a patch, the
// selection window with updates of two groups, the status window with two
// downloads and the connection band.
#include "tests/tools/render_registry.h"

#include "platform/browser/web_browser.h"

#include "updater/pullwick/downloader_state.h"
#include "updater/pullwick/frmConnect.h"
#include "updater/pullwick/frmSelect.h"
#include "updater/pullwick/frmStatus.h"
#include "updater/vendrel/picUpdates.h"

#include <QFileInfo>
#include <QTemporaryDir>

VD_RENDERABLE("picUpdates-applying")
{
    auto* window = new vendrel::picUpdates;
    window->Progress_UPDATE(0, 1);
    window->Progress_INSTRUCTIONS(3, 5);
    // Set last, so that this text stands whatever the two progress calls leave in the window.
    window->setStatus(QStringLiteral("Unzipping..."));
    return window;
}

VD_RENDERABLE("frmSelect-two-groups")
{
    // Static, because the shared downloader state still refers to this folder after the function
    // has returned; it is removed when the program exits.
    static QTemporaryDir work;
    auto& state = pullwick::downloader();
    state.WorkFolder = vd::GuardedFolder::open(QFileInfo(work.path()).absolutePath(), work.path());
    // Drops the entries an earlier scene may have left and puts a blank one at index 0, so the
    // four real entries get indexes 1 to 4.
    state.Entries.assign(1, pullwick::UpdateListEntry());
    state.Entries.push_back({QStringLiteral("_P_12.html"), QStringLiteral("Program update 12: faster price import"),
                             QStringLiteral("<h3>Program update 12</h3><p>Imports price files twice as fast and "
                                            "fixes the date of dividends paid on a weekend.</p>"),
                             QStringLiteral("Program"), 1});
    // The groups alternate in the list (Program, Desktop, Program, Desktop), so entries of one
    // group are not neighbours here. The last two entries carry no description.
    state.Entries.push_back({QStringLiteral("_S_3.html"), QStringLiteral("New desktop templates"),
                             QStringLiteral("<p>Three new desktop templates.</p>"), QStringLiteral("Desktop"), 2});
    state.Entries.push_back({QStringLiteral("_H_7.html"), QStringLiteral("Help desk pages for the reports"),
                             QString(), QStringLiteral("Program"), 1});
    state.Entries.push_back({QStringLiteral("extras.html"), QStringLiteral("Sample watch lists"), QString(),
                             QStringLiteral("Desktop"), 4});
    auto* window = new pullwick::frmSelect;
    window->fillFromUpdateList();
    // The click needs the filled list. Waiting for the page and settling come last, so that the
    // window is not handed over while its page is still loading.
    window->lstUpdates_Click(1, 2);
    window->show();
    platform::browser::waitForLoad(*window->webView);
    vd_tools::settleScene();
    return window;
}

VD_RENDERABLE("frmStatus-two-rows")
{
    auto* window = new pullwick::frmStatus;
    // 512 of 2048 is exactly 25 percent, while 91 of 200 is 45.5, a share that is not a whole
    // percentage.
    window->STATUS_Update(QStringLiteral("_P_12.html"), 512, 2048);
    window->STATUS_Update(QStringLiteral("_H_7.html"), 91, 200);
    return window;
}

VD_RENDERABLE("frmConnect")
{
    return new pullwick::frmConnect;
}
