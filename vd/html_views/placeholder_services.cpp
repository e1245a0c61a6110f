// PLACEHOLDER: see placeholder_services.h. No help page exists yet.
#include "vd/html_views/placeholder_services.h"

namespace vd::modHelp {

void INVOKE_Help(QWidget& /*form*/, const QString& /*topic*/) {}

} // namespace vd::modHelp
