// vd_group_toggle_bench: ListView_Control closing and opening again a group
// heading whose members fill the rest of a grid, in a grid of 32,767 rows
// (the most a grid with group rows holds) against one of 16,384. Each
// toggle hides or shows every member row.
//
// Work that grows with the rows one by one makes the larger grid take about
// twice as long; the target is at most 2.2 times. Five runs of each size
// (one in a short run, which takes grids of 400 and 200 rows); the load
// average is printed before and after.
#include "bench/support/fresh_process_steps.h"
#include "bench/support/median_reporter.h"
#include "bench/support/run_size.h"
#include "platform/grid/grid.h"
#include "vd/ui_common/modListView.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

namespace {

constexpr int kHeadingIndent = 4;
constexpr int kMemberIndent = 16;
constexpr int kClosedIcon = 1;

// A grid of one heading followed by `rows` - 1 members.
void fillGroup(platform::grid::Grid& grid, int rows)
{
    grid.AddColumn(QStringLiteral("Main"));
    const platform::grid::Grid::RowBatch batch(grid);
    grid.CellDetails(1, 1, QStringLiteral("Heading"), platform::grid::kTextSingleLineWordEllipsis, kClosedIcon,
                     QColor(), QColor(), nullptr, kHeadingIndent);
    for (int row = 2; row <= rows; ++row)
        grid.CellDetails(row, 1, QStringLiteral("Member %1").arg(row), platform::grid::kTextSingleLineWordEllipsis,
                         -1, QColor(), QColor(), nullptr, kMemberIndent);
}

void BM_GroupToggle(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    platform::grid::Grid grid(QStringLiteral("lstGroups"));
    grid.resize(400, 300);
    fillGroup(grid, rows);
    for (auto _ : state) {
        for (int toggle = 0; toggle < 2; ++toggle)
            vd::modListView::ListView_Control(1, grid, static_cast<std::int16_t>(grid.CellIcon(1, 1)), 1);
    }
    if (!grid.RowVisible(rows))
        state.SkipWithError("the group did not open again");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int most = vd::bench::sized(vd::modListView::kMostGroupedRows, 400);
    const int half = vd::bench::sized(16'384, 200);
    benchmark::RegisterBenchmark("GroupToggle", BM_GroupToggle)
        ->Arg(half)
        ->Arg(most)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(vd::bench::sized(10, 1));
    vd::bench::MedianReporter reporter;
    vd::bench::runWithMedians(argc, argv, 5, reporter);
    const std::string suffix = "/iterations:" + std::to_string(vd::bench::sized(10, 1)) + "_median";
    reporter.printRatio("Closing and opening a group of 32,767 / 16,384 rows",
                        "GroupToggle/" + std::to_string(most) + suffix, "GroupToggle/" + std::to_string(half) + suffix,
                        2.2);
    return reporter.exitCode();
}
