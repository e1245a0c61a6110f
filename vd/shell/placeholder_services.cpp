// PLACEHOLDERS: see placeholder_services.h.
#include "vd/shell/placeholder_services.h"

#include "platform/shell/instance_marker.h"
#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/main_window.h"
#include "vd/core/core_context.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/modScreenRes.h"
#include "vd/ui_common/placeholder_services.h"

#include <QLineEdit>

namespace vd::modMain {

void VD_Hide()
{
    UTIL_modForm::FORMS_Hide();
    const ScreenSize size = modScreenRes::ScreenRes();
    core().RememberedScreenWidth = size.Width;
    core().RememberedScreenHeight = size.Height;
}

void ShowMainInterface()
{
    if (auto* window = platform::ui::MainWindow::current())
        window->showFullScreen();
}

} // namespace vd::modMain

namespace vd::placeholder {

void LoadTrayPresence() { platform::shell::InstanceMarker::acquire(QStringLiteral("VD_APP_RUNNING")); }

void STARTUP_Keyboard() {}

void Switch_View(int view) { core().CurrentView = static_cast<std::int16_t>(view); }

// No chart pane exists to clear, and no other menu yet.
void MENU_Dispatch(const QString& /*owner*/, const QString& /*item*/) {}

QLineEdit& txtWebLookup()
{
    const QString toolbarName = QStringLiteral("TOOLBAR_frmTop");
    ensureInterfaceForm(toolbarName);
    platform::ui::Form* toolbar = platform::ui::formInstance(toolbarName);
    if (auto* box = toolbar->findChild<QLineEdit*>(QStringLiteral("txtWebLookup")))
        return *box;
    auto* box = new QLineEdit(toolbar);
    box->setObjectName(QStringLiteral("txtWebLookup"));
    box->hide();
    return *box;
}

void showBackupDialog() {}

} // namespace vd::placeholder
