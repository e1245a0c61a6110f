/*
 * Ties the view numbers to the forms that display them. Factories are registered under form names,
 * and viewForm turns a number into such a name, registers the factories if that one is missing,
 * and asks for the instance. Callers therefore need no registration call of their own before
 * viewForm.
 */
#include "vd/shell/interface_forms.h"

#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/html_views/HELP_frmQuickReference.h"
#include "vd/html_views/VIEW_frmDesktop.h"
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/html_views/VIEW_frmWeb.h"
#include "vd/market_watch_forms/VIEW_frmMarket.h"
#include "vd/portfolio_view/VIEW_frmPortfolio.h"
#include "vd/shell/CD_frmBackup.h"
#include "vd/shell/CD_frmSystray.h"
#include "vd/shell/TOOLBAR_frmBottom.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/shell_support.h"
#include "vd/ui_common/main_view.h"

#include <memory>
#include <stdexcept>

namespace vd::shell {

void registerInterfaceForms()
{
    platform::ui::registerFormOnce<VIEW_frmDesktop>(mainViewFormName(Desktop));
    platform::ui::registerFormOnce<VIEW_frmCharting>(mainViewFormName(Charting));
    platform::ui::registerFormOnce<VIEW_frmMarket>(mainViewFormName(Market));
    platform::ui::registerFormOnce<VIEW_frmWeb>(mainViewFormName(Web));
    platform::ui::registerFormOnce<VIEW_frmHelpDesk>(mainViewFormName(HelpDesk));
    platform::ui::registerFormOnce<HELP_frmQuickReference>(QStringLiteral("HELP_frmQuickReference"));
    platform::ui::registerFormOnce<VIEW_frmPortfolio>(mainViewFormName(Portfolio));
    // The toolbars and the tray form register themselves, so their names are not repeated here.
    TOOLBAR_frmTop::registerForm();
    TOOLBAR_frmBottom::registerForm();
    CD_frmSystray::registerForm();
    // The desktop's backup link reaches the wizard by its name.
    platform::ui::registerFormOnce<CD_frmBackup>(QStringLiteral("CD_frmBackup"));
}

platform::ui::Form& viewForm(int view)
{
    const QString name = mainViewFormName(view);
    // An empty name means there is no such view. This is tested before the registration, which
    // could not supply a factory for it.
    if (name.isEmpty())
        throw std::out_of_range("Subscript out of range");
    // One missing factory is enough to register the whole set, not just the form asked for.
    if (!platform::ui::hasFormFactory(name))
        registerInterfaceForms();
    return *platform::ui::formInstance(name);
}

platform::ui::Form& quickReferencePane() { return HELP_frmQuickReference::instance(); }

} // namespace vd::shell
