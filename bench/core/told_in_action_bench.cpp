// Telling the refused places and conditions of one action: an import's alert
// check that meets 32,000 refused conditions asks, for each, whether it was
// told in the action already (damaged_file::firstRefusal inside ToldAtAction).
// Each such question must cost the same however many were told before, so
// the check within an action is timed against the same check outside one,
// which asks only the run's own record. Alternating pairs in fresh
// processes; the target is a ratio of at most 1.5.
#include "bench/support/paired_runs.h"
#include "bench/support/run_size.h"
#include "vd/core/damaged_file.h"
#include "vd/core/unusable_place.h"

#include <cstdlib>

namespace {

const int kRefusals = vd::bench::sized(32000, 200);

// Asks for every refused condition of the market whether it is told.
void askForEveryRefusal()
{
    int told = 0;
    for (int k = 0; k < kRefusals; ++k)
        told += vd::damaged_file::firstRefusal(QStringLiteral("Data/Info/ASX/_S%1.vdi").arg(k / 16, 4, 10, QChar(u'0')),
                                               QStringLiteral("alert condition %1").arg(k % 16))
                    ? 1
                    : 0;
    if (told != kRefusals)
        std::abort();
}

std::vector<vd::bench::PairedMeasure> open(const QString&)
{
    return {{"32,000 refusals told within one action / outside any action", 1.5,
             [] {
                 const vd::ToldAtAction action;
                 askForEveryRefusal();
             },
             {},
             [] { askForEveryRefusal(); },
             "outside any action"}};
}

} // namespace

int main(int argc, char** argv) { return vd::bench::pairedMain(argc, argv, {[](const QString&) {}, open}); }
