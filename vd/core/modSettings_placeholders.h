// PLACEHOLDERS: what the settings take from subsystems that are not built
// yet, kept here in one place. Each part is replaced (not extended) by the
// real thing when its subsystem lands:
//   - the five combo boxes, check box  -> the portfolio view (VIEW_frmPortfolio)
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace vd::modSettings::placeholder {

struct ProgramState {
    // The portfolio view's choices: list indexes (-1 when nothing is chosen) and the check box (0 or 1).
    std::int16_t cmbPieChartView = -1;
    std::int16_t cmbPortfolioChartMode = -1;
    std::int16_t cmbPortfolioChartView = -1;
    std::int16_t cmbTransHistoryMode = -1;
    std::int16_t cmbTransView = -1;
    std::int16_t chkShowCashTransactions = 0;
};

ProgramState& programState();
void resetProgramState();

} // namespace vd::modSettings::placeholder
