// Scenes of the help: the help desk on each tab of its side pane and during
// dialog help, the quick-reference pane beside a view, and the tip window,
// all on the help installed with the program.
#include "tests/tools/browser_scene.h"
#include "tests/tools/render_registry.h"

#include "platform/ui/form_instances.h"
#include "vd/core/core_context.h"
#include "vd/html_views/HELP_frmQuickReference.h"
#include "vd/html_views/HELP_frmTOTD.h"
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/html_views/help_pages.h"

#include <QHBoxLayout>

namespace {

using namespace vd;
using vd_tools::busyUntilLoaded;

void useInstalledHelp() { core().HelpPath = QStringLiteral(VD_RENDER_STAGE_DIR "/Data/Help/"); }

// A help desk of its own, loaded, waiting for the page of `browser`.
VIEW_frmHelpDesk* loadedHelpDesk()
{
    useInstalledHelp();
    auto* desk = new VIEW_frmHelpDesk;
    desk->resize(1000, 640);
    busyUntilLoaded(desk, desk->Manual());
    desk->Load();
    desk->resize(1000, 640);
    desk->Layout_Static();
    desk->Layout(1);
    return desk;
}

} // namespace

VD_RENDERABLE("VIEW_frmHelpDesk-main")
{
    return loadedHelpDesk();
}

VD_RENDERABLE("VIEW_frmHelpDesk-modules")
{
    VIEW_frmHelpDesk* desk = loadedHelpDesk();
    desk->lblModules_Click();
    return desk;
}

VD_RENDERABLE("VIEW_frmHelpDesk-knowledgebase")
{
    VIEW_frmHelpDesk* desk = loadedHelpDesk();
    desk->lblKnowledgeBase_Click();
    return desk;
}

VD_RENDERABLE("VIEW_frmHelpDesk-tutorials")
{
    VIEW_frmHelpDesk* desk = loadedHelpDesk();
    desk->lblTutorials_Click();
    return desk;
}

// The information box asked for help: its page alone, without the side pane.
VD_RENDERABLE("VIEW_frmHelpDesk-dialoghelp")
{
    VIEW_frmHelpDesk* desk = loadedHelpDesk();
    desk->Manual().Navigate(core().HelpPath + help_pages::dialogPage(QStringLiteral("CD_frmInfo"), QString()));
    desk->Layout(0);
    return desk;
}

// The market view's place, with the pane on its page at the right.
VD_RENDERABLE("HELP_frmQuickReference")
{
    useInstalledHelp();
    auto* scene = new QWidget;
    scene->resize(1000, 640);
    auto* layout = new QHBoxLayout(scene);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QWidget(scene);
    view->setStyleSheet(QStringLiteral("background: #dfe6ee"));
    auto* pane = new HELP_frmQuickReference;
    pane->setParent(scene);
    pane->setFixedWidth(201);
    pane->QuickRef().setGeometry(5, 5, 191, 630);
    layout->addWidget(view, 1);
    layout->addWidget(pane);
    busyUntilLoaded(scene, pane->QuickRef());
    pane->HELP_AutoNavigate(3);
    return scene;
}

VD_RENDERABLE("HELP_frmTOTD")
{
    useInstalledHelp();
    auto* tip = new HELP_frmTOTD;
    busyUntilLoaded(tip, tip->TipScreen());
    tip->TipScreen().Navigate(help_pages::tipFolder() + QStringLiteral("Dialog Help.html"));
    return tip;
}
