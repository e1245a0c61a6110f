// Two different portfolio models, each in the form a reload of its save
// gives back, for the tests that interrupt a save: whatever happens, the
// folder must load as exactly one of them.
#pragma once

#include "vd/portfolio/portfolio_records.h"

namespace two_states {

// State 0 or 1: different portfolios, holdings and transaction counts.
vd::PortfolioListType state(int which);

} // namespace two_states
