/*
 * Picks the help page for a dialog and passes it to the help desk, and lets other features ask
 * whether dialog help is on. That state lives in the help desk form, so nothing is stored here.
 */
#include "vd/html_views/modHelp.h"

#include "platform/ui/form.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/html_views/help_pages.h"
#include "vd/ui_common/CD_frmMsgbox.h"

namespace vd::modHelp {

void INVOKE_Help(platform::ui::Form& form, const QString& extra)
{
    guarded("modHelp", "INVOKE_Help", [&] {
        QString page = core().HelpPath + help_pages::dialogPage(form.Name(), extra);
        // The replacement page is not checked for existence itself.
        if (!modFileManip::FileExists(page))
            page = core().HelpPath + help_pages::missingPage();
        VIEW_frmHelpDesk::instance().HELP_InvokeFromOtherSub(page, form);
    });
}

// Call this before the feature does anything and stop on true: the message has been shown by then.
bool refusedDuringDialogHelp()
{
    if (!VIEW_frmHelpDesk::instance().HELP_Status())
        return false;
    CD_frmMsgbox::VD_Msgbox(QStringLiteral("You cannot use this feature while using dialog specific help. Please "
                                           "click 'return to previous dialog' to continue and regain access to "
                                           "this feature."),
                            0, QStringLiteral("Access Error"));
    return true;
}

} // namespace vd::modHelp
