// The state of the portfolio engine: the portfolios of the current market,
// the one on display, the records that the exercise dialog leaves for the
// engine, the staging lists that carry whole files between disk and the
// model, and the portfolio window's surface once the window has registered
// it. One context, reached through vd::portfolios(), reset by tests.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/portfolio/damaged_set.h"
#include "vd/portfolio/portfolio_records.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vd {

struct PortfolioSurface;

// What the user's actions change: the portfolios, the one on display and
// the exercise's records. A user's action keeps it whole before its first
// change (keepPortfoliosForAction), so that a refused write puts it back.
struct PortfolioModel {
    PortfolioListType PortfolioList{PortfolioEntry{}};
    // Position in PortfolioList of the portfolio on display; 0 when none.
    std::int32_t CurrentPortfolio = 0;

    // Filled by the exercise dialog before it hands its transactions in: the
    // derivative's information record, the exercise (type 9) and the buy or
    // sell of the underlying that results from it.
    CompanyInfoRecord ExerciseInfo;
    TransactionRecord ExerciseTransaction;
    TransactionRecord ExerciseResultTransaction;
};

struct PortfolioContext : PortfolioModel {
    // Whole files in record order, entry k holding record k (entry 0 empty).
    std::vector<PortfolioRecord> PortfolioFileList{PortfolioRecord{}};
    std::vector<HoldingRecord> HoldingFileList{HoldingRecord{}};
    std::vector<TransactionRecord> TransactionFileList{TransactionRecord{}};
    // What the reads of the files found wrong with them, since the last load began.
    std::vector<damaged_set::FileFinding> ReadFindings;
    // The first portfolio file the last load could not open (a link or a
    // folder at its name, for instance) and the open's errno, or the folder
    // whose damaged files could not be kept aside; empty when every file
    // opened. While it is set, the market's portfolios were left unread and
    // nothing is written over their files.
    QString UnopenedFile;
    int UnopenedError = 0;

    // The portfolio window's controls and entries; none while no window is loaded.
    PortfolioSurface* surface = nullptr;

    void reset() { *this = PortfolioContext{}; }
};

PortfolioContext& portfolios();

// Keeps the portfolio model in the user's action under way, before its
// first change there (user_action.h): every procedure that changes the
// model calls it, so a write refused later in the action puts the model
// back. `after` runs once it is put back; only the first keep of an action
// gives it, so a caller that shows a change before it is stored keeps first.
void keepPortfoliosForAction(std::function<void()> after = {});
// Tells the action under way that the model is written as it stands.
void portfoliosStoredForAction();

} // namespace vd
