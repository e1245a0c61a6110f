// PLACEHOLDERS: see modSettings_placeholders.h.
#include "vd/core/modSettings_placeholders.h"


namespace vd::modSettings::placeholder {

ProgramState& programState()
{
    // Built on the first call and shared from then on, so references survive resetProgramState(),
    // which only assigns defaults.
    static ProgramState state;
    return state;
}

void resetProgramState() { programState() = ProgramState(); }

} // namespace vd::modSettings::placeholder
