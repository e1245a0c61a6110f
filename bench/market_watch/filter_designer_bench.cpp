// vd_filter_designer_bench: the filter designer over a market that keeps the
// most filter sets a file holds (32,767 sets of 20 conditions, 133 MB).
// Three steps are timed, each in a fresh process of this program
// ("--step <open|list|save> <folder>") so that no step finds what an earlier
// one left in memory:
//   open  showing the designer, which lists the stored sets;
//   list  listing the stored sets again into the open designer;
//   save  the save button with no current set: the name box is answered with
//         a new name and the save is refused with "File Full", the file
//         unchanged.
// The child times its step alone and writes the milliseconds beside the
// file. The load average is printed before and after; the target is 0.5 s
// for each step at idle.
#include "bench/support/child_process.h"
#include "bench/support/fresh_process_steps.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/modal_seam.h"
#include "vd/core/core_context.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/filter_sets.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch_forms/MARKET_frmFilterDesigner.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSets = 32'767;
constexpr int kConditions = 20;

std::string g_program;

QTemporaryDir& scratch()
{
    static QTemporaryDir folder;
    return folder;
}

QString setFile(const QString& folder) { return folder + QStringLiteral("/FilterSets.vdf"); }

// Every set full: 20 conditions with a second indicator, as a designer's
// user who keeps many sets might have them.
void writeSets(const QString& folder)
{
    QFile file(setFile(folder));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    vd::FilterSetRecord record;
    for (int k = 0; k < kConditions; ++k) {
        vd::FilterSetSlot& slot = record.Slots[static_cast<std::size_t>(k)];
        slot.Operand1.assign(QStringLiteral("MA [Exponential] (%1 days. Alpha factor, 0.1)").arg(k + 2));
        slot.Operator = static_cast<std::int16_t>(k % 6);
        slot.Operand2.assign(QStringLiteral("MA (%1 days)").arg(k + 5));
    }
    for (int set = 1; set <= kSets; ++set) {
        record.Name.assign(QStringLiteral("Screen %1").arg(set, 5, 10, QLatin1Char('0')));
        file.write(vd::encodeFilterSetRecord(record));
    }
}

// One step in a fresh process; the milliseconds it took, or -1.
double stepOnce(const char* step)
{
    const QString folder = scratch().path();
    const QString elapsed = folder + QStringLiteral("/elapsed");
    std::vector<std::string> environment = vd::bench::currentEnvironment();
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("XDG_RUNTIME_DIR=" + QFile::encodeName(folder).toStdString());
    return vd::bench::runTimedChild({g_program, "--step", step, QFile::encodeName(folder).toStdString()}, environment,
                                    elapsed);
}

void BM_FilterDesigner(benchmark::State& state, const char* step)
{
    vd::bench::timeEachRun(state, [&] { return stepOnce(step); }, "the step did not finish as expected");
}

// The child: opens the designer over the sets in `folder` and times `step`.
int runStep(const QString& step, const QString& folder)
{
    vd::core().FilterSetPath = folder + QLatin1Char('/');
    const qint64 sizeBefore = QFileInfo(setFile(folder)).size();
    auto& designer = vd::MARKET_frmFilterDesigner::instance();
    QElapsedTimer timer;
    if (step == QLatin1String("open")) {
        timer.start();
        designer.Show();
    } else {
        designer.Show();
        auto* sets = designer.findChild<platform::grid::Grid*>(QStringLiteral("lstSavedFilters"));
        if (!sets)
            return 1;
        if (step == QLatin1String("list")) {
            timer.start();
            vd::modMarketWatch::FILTERSET_UpdateList(*sets);
        } else {
            vd::modMarketWatch::Filter_CLEAR();
            vd::modMarketWatch::Filter_ADD(QStringLiteral("Open ()"), QStringLiteral(">"), QStringLiteral("1"));
            vd::marketWatch().currentFilterSet.clear();
            auto& seam = platform::ui::modalSeam();
            seam.setScriptActive(true);
            seam.queueAnswer(platform::ui::ModalBox::InputBox, QStringLiteral("One more"));
            seam.queueAnswer(platform::ui::ModalBox::MessageBox, 1);
            auto* save = designer.findChild<platform::ui::ClickableLabel*>(QStringLiteral("lblSave"));
            if (!save)
                return 1;
            timer.start();
            emit save->clicked();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            // Refused with "File Full", and the file as it was.
            bool full = false;
            for (const auto& box : seam.shown())
                full = full || box.title == QLatin1String("File Full");
            if (!full || QFileInfo(setFile(folder)).size() != sizeBefore)
                return 1;
            return vd::bench::writeElapsed(folder + QStringLiteral("/elapsed"), ms) ? 0 : 1;
        }
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    auto* sets = designer.findChild<platform::grid::Grid*>(QStringLiteral("lstSavedFilters"));
    if (!sets || sets->Rows() != kSets)
        return 1;
    return vd::bench::writeElapsed(folder + QStringLiteral("/elapsed"), ms) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::string(argv[1]) == "--step") {
        QApplication app(argc, argv);
        return runStep(QString::fromLatin1(argv[2]), QFile::decodeName(argv[3]));
    }
    QCoreApplication app(argc, argv);
    g_program = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    writeSets(scratch().path());
    for (const char* step : {"open", "list", "save"})
        benchmark::RegisterBenchmark((std::string("FilterDesigner32767/") + step).c_str(), BM_FilterDesigner, step)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    // Five runs of each step unless the command line asks otherwise.
    for (const auto& [name, ms] : vd::bench::runWithMedians(argc, argv, 5))
        std::printf("%s (median): %.1f ms (target: at most 500 ms)\n", name.substr(0, name.find("/iterations")).c_str(),
                    ms);
    return 0;
}
