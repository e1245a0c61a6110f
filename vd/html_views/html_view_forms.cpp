/*
 * Turns a form name into a call of that form class's instance(), whose returned reference is not
 * needed here. Names must match exactly, letter case included; an unknown name reaches no form
 * class and gives false.
 */
#include "vd/html_views/html_view_forms.h"

#include "vd/html_views/HELP_frmQuickReference.h"
#include "vd/html_views/VIEW_frmDesktop.h"
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/html_views/VIEW_frmWeb.h"

namespace vd::html_views {

bool registerHtmlView(const QString& name)
{
    if (name == QLatin1String("VIEW_frmDesktop"))
        VIEW_frmDesktop::instance();
    else if (name == QLatin1String("VIEW_frmWeb"))
        VIEW_frmWeb::instance();
    else if (name == QLatin1String("VIEW_frmHelpDesk"))
        VIEW_frmHelpDesk::instance();
    else if (name == QLatin1String("HELP_frmQuickReference"))
        HELP_frmQuickReference::instance();
    else
        return false;
    return true;
}

} // namespace vd::html_views
