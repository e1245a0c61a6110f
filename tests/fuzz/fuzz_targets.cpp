/*
 * Ties each target name to the function that runs it, and gives the table out whole or searched by
 * name. The corpus test walks all of it, while a fuzz binary looks up one name and aborts on
 * nullptr. The table has static storage, so the span and pointers stay valid to the end of the
 * process.
 */
#include "tests/fuzz/fuzz_targets.h"

#include "tests/fuzz/exercise_market_files.h"
#include "tests/fuzz/exercise_instruction_file.h"
#include "tests/fuzz/exercise_outside_texts.h"
#include "tests/fuzz/exercise_saved_sets.h"
#include "tests/fuzz/exercise_user_files.h"

#include <algorithm>
#include <array>

namespace vd_fuzz {

namespace {
// The name is also the folder of the target's kept corpus.
constexpr std::array kTargets{
    FuzzTarget{"import_file", &exerciseImportFile},
    FuzzTarget{"price_file", &exercisePriceFile},
    FuzzTarget{"info_file", &exerciseInfoFile},
    FuzzTarget{"registry_file", &exerciseRegistryFile},
    FuzzTarget{"update_list", &exerciseUpdateList},
    FuzzTarget{"instruction_file", &exerciseInstructionFile},
    FuzzTarget{"portfolio_files", &exercisePortfolioFiles},
    FuzzTarget{"watch_list", &exerciseWatchList},
    FuzzTarget{"schedule_file", &exerciseScheduleFile},
    FuzzTarget{"column_tables", &exerciseColumnTables},
    FuzzTarget{"favourites", &exerciseFavourites},
    FuzzTarget{"report_template", &exerciseReportTemplate},
    FuzzTarget{"chart_set", &exerciseChartSet},
    FuzzTarget{"filter_set", &exerciseFilterSet},
    FuzzTarget{"desktop_template", &exerciseDesktopTemplate},
};
} // namespace

std::span<const FuzzTarget> fuzzTargets() { return kTargets; }

const FuzzTarget* findFuzzTarget(std::string_view name)
{
    // Comparing a const char* with a string_view compares the characters, not the addresses.
    const auto found = std::find_if(kTargets.begin(), kTargets.end(), [&](const FuzzTarget& t) { return t.name == name; });
    // The end iterator points at no target, so it is tested before the dereference.
    return found == kTargets.end() ? nullptr : &*found;
}

} // namespace vd_fuzz
