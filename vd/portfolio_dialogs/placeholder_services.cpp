// PLACEHOLDER: see placeholder_services.h.
#include "vd/portfolio_dialogs/placeholder_services.h"

namespace vd::portfolio_dialogs_placeholder {

platform::ui::Form* invokeBuy(std::int16_t /*portfolio*/, const QString& /*symbol*/) { return nullptr; }

void invokeSell(const QString& /*symbol*/) {}
void invokeExercise(const QString& /*symbol*/) {}
void invokeUpdateBalance(const QString& /*symbol*/) {}

} // namespace vd::portfolio_dialogs_placeholder
