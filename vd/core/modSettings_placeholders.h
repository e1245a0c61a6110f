// PLACEHOLDERS: what the settings take from subsystems that are not built
// yet, kept here in one place. Each part is replaced (not extended) by the
// real thing when its subsystem lands:
//   - ViewLayoutStyle                  -> the shell's per-view layout table
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace vd::modSettings::placeholder {

struct ProgramState {
    std::array<std::int16_t, 6> ViewLayoutStyle{}; // per MainView: 1 portfolio, 2 charting, 4 web view
};

ProgramState& programState();
void resetProgramState();

} // namespace vd::modSettings::placeholder
