// PLACEHOLDERS: see placeholder_services.h.
#include "vd/html_views/placeholder_services.h"

namespace vd::modHelp {

void INVOKE_Help(QWidget& form, const QString& topic)
{
    (void)form;
    (void)topic;
}

} // namespace vd::modHelp
