// PLACEHOLDERS: see modSettings_placeholders.h.
#include "vd/core/modSettings_placeholders.h"

#include "vd/core/modRegistry.h"
#include "vd/core/modSettings.h"

namespace vd::modSettings::placeholder {

ProgramState& programState()
{
    static ProgramState state;
    return state;
}

void resetProgramState() { programState() = ProgramState(); }

void LoadMarket(QString& code)
{
    if (code.isEmpty())
        code = QStringLiteral("ASX");
    auto& settings = record();
    settings.UserSettings.General.Market = code;
    for (int i = 0; i < 10; ++i) {
        const auto value = modRegistry::RegistryGetKeyValue(platform::registry::HKEY_LOCAL_MACHINE,
                                                            symbolPriorityKeyPath(code), symbolPriorityValueName(i));
        try {
            settings.UserSettings.SymbolPriority.SymbolPriority[i] = value.toText();
        } catch (const modRegistry::ValueConversionError&) {
            settings.UserSettings.SymbolPriority.SymbolPriority[i].clear();
        }
    }
    programState().loadedMarkets += code;
}

} // namespace vd::modSettings::placeholder
