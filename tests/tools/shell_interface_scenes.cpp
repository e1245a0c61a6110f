// Scenes of the whole interface: the program started in a scratch copy of the
// staged demo installation, drawn on each of its six views, with a menu open under
// its button, and the options dialog on each of its tabs.
#include "tests/tools/render_registry.h"

#include "tests/support/copy_tree.h"

#include "platform/browser/web_browser.h"
#include "platform/ui/main_window.h"
#include "platform/ui/modal_seam.h"
#include "vd/core/installation.h"
#include "vd/core/modSettings.h"
#include "vd/shell/startup.h"
#include "vd/html_views/HELP_frmTOTD.h"
#include "vd/shell/CD_frmMenu.h"
#include "vd/shell/OPTIONS_frmOptions.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/modMain_interface.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/main_view.h"
#include "platform/ui/form_instances.h"

#include <QApplication>
#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

using namespace vd;

namespace {

// The program, started once for every scene of the run.
platform::ui::MainWindow& startedProgram()
{
    static QTemporaryDir folder;
    static platform::ui::MainWindow* window = nullptr;
    if (window)
        return *window;
    qputenv("VENDREL_REGISTRY", (folder.path() + "/registry.reg").toUtf8());
    qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
    const QString stage = QStringLiteral(VD_RENDER_STAGE_DIR);
    vd_testing::copyTree(stage + "/Data", folder.path() + "/Data");
    // The demo's portfolio, watch list and prices waiting for import.
    vd_testing::copyTree(stage + "/../demo_data/Data", folder.path() + "/Data");
    setInstallationFolder(folder.path());
    window = new platform::ui::MainWindow;
    // The program's forms and window go before the application object does.
    qAddPostRoutine([] {
        UTIL_modForm::FORMS_UnloadAll(true);
        platform::ui::resetFormInstances();
        delete window;
        window = nullptr;
    });
    window->setGeometry(QRect(QPoint(0, 0), vd_tools::sceneScreen()));
    window->show();
    // The start-up's messages (the demo's prices still wait for their import)
    // are closed as a user would.
    platform::ui::modalSeam().setScriptActive(true);
    platform::ui::modalSeam().queueAnswer(platform::ui::ModalBox::ExceptionList, true);
    modMain::Main();
    platform::ui::modalSeam().reset();
    HELP_frmTOTD::instance().Unload();
    modSettings::record().UserSettings.General.ShowTOTD = false;
    return *window;
}

// The program on the scene's screen: a new size lays the interface out again,
// as a change of the screen does.
platform::ui::MainWindow& programOnSceneScreen()
{
    platform::ui::MainWindow& window = startedProgram();
    if (window.size() != vd_tools::sceneScreen()) {
        window.setGeometry(QRect(QPoint(0, 0), vd_tools::sceneScreen()));
        modMain::ShowMainInterface();
    }
    return window;
}

// A picture of the main window with any menu or dialog drawn over it where it stands.
QWidget* interfacePicture(const QList<QWidget*>& above = {})
{
    platform::ui::MainWindow& window = startedProgram();
    // A page asked for and not yet loaded changes its view's status line
    // when it has loaded.
    for (platform::browser::WebBrowser* browser : window.findChildren<platform::browser::WebBrowser*>())
        if (browser->isVisible() && !browser->LocationURL().isEmpty() && browser->StatusText() != QLatin1String("Done"))
            platform::browser::waitForLoad(*browser);
    vd_tools::settleScene();
    vd_tools::inspectScene(window);
    for (QWidget* widget : above)
        vd_tools::inspectScene(*widget);
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    for (QWidget* widget : above)
        painter.drawPixmap(widget->geometry().topLeft() - window.geometry().topLeft(), widget->grab());
    painter.end();
    auto* label = new QLabel;
    label->setPixmap(picture);
    label->resize(picture.size());
    return label;
}

QWidget* viewScene(int view)
{
    programOnSceneScreen();
    modMain::Switch_View(view);
    return interfacePicture();
}

QWidget* optionsScene(int tab)
{
    programOnSceneScreen();
    OPTIONS_frmOptions* dialog = OPTIONS_frmOptions::Invoke();
    dialog->lblTab_Click(tab);
    QWidget* picture = interfacePicture({dialog});
    dialog->lblExit_Click();
    return picture;
}

} // namespace

VD_RENDERABLE("interface-0-desktop") { return viewScene(Desktop); }
VD_RENDERABLE("interface-1-portfolio") { return viewScene(Portfolio); }
VD_RENDERABLE("interface-2-charting") { return viewScene(Charting); }
VD_RENDERABLE("interface-3-market") { return viewScene(Market); }
VD_RENDERABLE("interface-4-web") { return viewScene(Web); }
VD_RENDERABLE("interface-5-help-desk") { return viewScene(HelpDesk); }

VD_RENDERABLE("interface-menu-chart-layout")
{
    programOnSceneScreen();
    modMain::Switch_View(Charting);
    TOOLBAR_frmTop::instance().lblLayout_Click();
    QWidget* picture = interfacePicture({&CD_frmMenu::instance()});
    CD_frmMenu::instance().Unload();
    return picture;
}

VD_RENDERABLE("OPTIONS_frmOptions-0-general") { return optionsScene(0); }
VD_RENDERABLE("OPTIONS_frmOptions-1-modules") { return optionsScene(1); }
VD_RENDERABLE("OPTIONS_frmOptions-2-symbol-priority") { return optionsScene(2); }
VD_RENDERABLE("OPTIONS_frmOptions-3-charting") { return optionsScene(3); }
VD_RENDERABLE("OPTIONS_frmOptions-4-web-content") { return optionsScene(4); }
