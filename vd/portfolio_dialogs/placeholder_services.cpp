// PLACEHOLDER: see placeholder_services.h.
#include "vd/portfolio_dialogs/placeholder_services.h"

namespace vd::portfolio_dialogs_placeholder {

platform::ui::Form* invokeBuy(std::int16_t /*portfolio*/, const QString& /*symbol*/) { return nullptr; }

} // namespace vd::portfolio_dialogs_placeholder
