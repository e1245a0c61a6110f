// The alert check as the program runs it: values from the indicator
// registry, messages in the exception list, progress in the progress window,
// and the input handed back to the import window afterwards.
#include "vd/market_watch_forms/modAlerts_program.h"

#include "platform/ui/form.h"
#include "platform/ui/loaded_forms.h"
#include "vd/core/unusable_place.h"
#include "vd/market_watch/modAlerts.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/market_watch_forms/modMarketWatch_screening.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/UTIL_modForm.h"

namespace vd::modAlerts {

namespace {

template <typename Run>
auto withProgramServices(Run run)
{
    modMarketWatch::RegistryIndicators indicators;
    const AlertServices services{indicators,
                                 [](const QString& message) { CD_frmExceptionHandler::EXCEPTION_Add(message); }};
    return run(services);
}

// The import window, which runs the check of every symbol, takes the input
// again once the progress window has gone.
void returnInputToImportWindow()
{
    if (platform::ui::Form* import = platform::ui::loadedForms().find(QStringLiteral("CD_frmDataProcessor")))
        UTIL_modForm::FORMS_Disable(*import, QStringLiteral("CD_frmSystray"));
}

} // namespace

std::int16_t ALERTS_CheckSingle(const QString& symbol, const QString& Operand1, std::int16_t Operator,
                                const QString& Operand2)
{
    return withProgramServices([&](const AlertServices& services) {
        return evaluateCondition(symbol, Operand1, Operator, Operand2, services);
    });
}

void ALERTS_Check(const QString& symbol)
{
    // Only the user's actions check one symbol (a price entered, the
    // information wizard finished, a buy): a condition refused is told at
    // each of them.
    const ToldAtAction toldAtAction;
    withProgramServices([&](const AlertServices& services) { checkSymbol(symbol, services); });
}

void ALERTS_CheckAll()
{
    withProgramServices([](const AlertServices& services) {
        modMarketWatch::ProcessingWindowProgress progress;
        checkAllSymbols({services, progress, returnInputToImportWindow});
    });
}

} // namespace vd::modAlerts
