// vd_filter_designer_bench: the filter sets of a market that keeps the most
// sets a file holds (32,767 sets of 20 conditions, 133 MB). Each step runs
// in a fresh process of this program ("--step <name> <folder>") so that no
// step finds what an earlier one left in memory:
//   open     showing the designer, which lists the stored sets;
//   list     listing the stored sets again into the open designer;
//   save     the save button with no current set: the name box is answered
//            with a new name and the save is refused with "File Full", the
//            file unchanged;
//   read     reading every stored set (FILTERSET_Read);
//   delete   the delete button on a set in the middle of the file, confirmed;
//   rename   the rename button on that set, the name box answered;
//   saveover the save button with that set current, the overwrite confirmed.
// A step that changes the file finds it as written before it starts: the
// parent puts the file back and flushes it before starting the child. The
// child times its step alone and writes the milliseconds beside the file.
// The load average is printed before and after; the target is 0.5 s for
// each step at idle.
#include "bench/support/child_process.h"
#include "bench/support/fresh_process_steps.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/modal_seam.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/filter_sets.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch_forms/MARKET_frmFilterDesigner.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kSets = 32'767;
constexpr int kConditions = 20;
// The set the changing steps work on, in the middle of the file.
constexpr int kMiddleSet = 16'384;

std::string g_program;

QTemporaryDir& scratch()
{
    static QTemporaryDir folder;
    return folder;
}

QString setFile(const QString& folder) { return folder + QStringLiteral("/FilterSets.vdf"); }
QString keptFile(const QString& folder) { return folder + QStringLiteral("/FilterSets.kept"); }
QString setName(int set) { return QStringLiteral("Screen %1").arg(set, 5, 10, QLatin1Char('0')); }

// Every set full: 20 conditions with a second indicator, as a designer's
// user who keeps many sets might have them. A copy is kept to put the file
// back before each step that changes it.
void writeSets(const QString& folder)
{
    QFile file(keptFile(folder));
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
        record.Name.assign(setName(set));
        file.write(vd::encodeFilterSetRecord(record));
    }
}

// Puts the set file back as written and flushes it, so that no step pays
// for writing out what an earlier one left.
void putSetsBack(const QString& folder)
{
    QFile::remove(setFile(folder));
    if (!QFile::copy(keptFile(folder), setFile(folder)))
        std::abort();
    QFile file(setFile(folder));
    if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
        std::abort();
}

// One step in a fresh process; the milliseconds it took, or -1.
double stepOnce(const char* step)
{
    const QString folder = scratch().path();
    putSetsBack(folder);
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

// What a step does in the child, once the designer is shown: `prepare` sets
// the scene, `act` is timed, `done` checks the outcome.
struct DesignerStep {
    const char* name;
    std::function<void(platform::grid::Grid& sets)> prepare;
    const char* button; // pressed as the timed act; none: the list is filled again
    std::function<bool(platform::grid::Grid& sets, qint64 sizeBefore)> done;
};

bool boxShown(const QString& title)
{
    for (const auto& box : platform::ui::modalSeam().shown())
        if (box.title == title)
            return true;
    return false;
}

void answer(platform::ui::ModalBox box, const QVariant& value)
{
    platform::ui::modalSeam().setScriptActive(true);
    platform::ui::modalSeam().queueAnswer(box, value);
}

// The filter list of one condition, a set name current or none.
void oneCondition(const QString& current)
{
    vd::modMarketWatch::Filter_CLEAR();
    vd::modMarketWatch::Filter_ADD(QStringLiteral("Open ()"), QStringLiteral(">"), QStringLiteral("1"));
    vd::marketWatch().currentFilterSet = current;
}

const std::vector<DesignerStep>& designerSteps()
{
    using platform::grid::Grid;
    using platform::ui::ModalBox;
    const qint64 fileSize = qint64(kSets) * vd::kFilterSetRecordLength;
    static const std::vector<DesignerStep> steps{
        {"list", [](Grid&) {}, nullptr, [](Grid& sets, qint64) { return sets.Rows() == kSets; }},
        {"save",
         [](Grid&) {
             oneCondition({});
             answer(ModalBox::InputBox, QStringLiteral("One more"));
             answer(ModalBox::MessageBox, 1);
         },
         "lblSave",
         // Refused with "File Full", and the file as it was.
         [](Grid&, qint64 sizeBefore) {
             return boxShown(QStringLiteral("File Full"))
                 && QFileInfo(setFile(vd::core().FilterSetPath)).size() == sizeBefore;
         }},
        {"delete",
         [](Grid& sets) {
             sets.setSelectedRow(kMiddleSet);
             answer(ModalBox::MessageBox, vd::CD_frmMsgbox::Yes);
         },
         "lblDelete",
         [=](Grid& sets, qint64) {
             return sets.Rows() == kSets - 1 && sets.CellText(kMiddleSet, 1) == setName(kMiddleSet + 1)
                 && QFileInfo(setFile(vd::core().FilterSetPath)).size() == fileSize - vd::kFilterSetRecordLength;
         }},
        {"rename",
         [](Grid& sets) {
             sets.setSelectedRow(kMiddleSet);
             answer(ModalBox::InputBox, QStringLiteral("Renamed"));
         },
         "lblRename",
         [](Grid& sets, qint64) { return sets.Rows() == kSets && sets.CellText(kMiddleSet, 1) == "Renamed"; }},
        {"saveover",
         [](Grid&) {
             oneCondition(setName(kMiddleSet));
             answer(ModalBox::MessageBox, vd::CD_frmMsgbox::Yes);
         },
         "lblSave",
         [=](Grid& sets, qint64) {
             std::vector<vd::FilterSetRecord> stored;
             return sets.Rows() == kSets && vd::modMarketWatch::FILTERSET_Read(stored) == kSets
                 && stored[kMiddleSet].Slots[1].Operand1.isUnassigned()
                 && QFileInfo(setFile(vd::core().FilterSetPath)).size() == fileSize;
         }},
    };
    return steps;
}

// Times what `act` does; -1 when `done` then says it went wrong.
template <typename Act, typename Done>
double timed(Act act, Done done)
{
    QElapsedTimer timer;
    timer.start();
    act();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return done() ? ms : -1;
}

// Every stored set read, none shown.
double readStep()
{
    std::vector<vd::FilterSetRecord> sets;
    std::int16_t count = 0;
    return timed([&] { count = vd::modMarketWatch::FILTERSET_Read(sets); },
                 [&] { return count == kSets && sets[kSets].Name.trimmed() == setName(kSets); });
}

double openStep()
{
    auto& designer = vd::MARKET_frmFilterDesigner::instance();
    return timed([&] { designer.Show(); }, [&] {
        auto* sets = designer.findChild<platform::grid::Grid*>(QStringLiteral("lstSavedFilters"));
        return sets && sets->Rows() == kSets;
    });
}

double designerStep(const QString& name)
{
    auto& designer = vd::MARKET_frmFilterDesigner::instance();
    designer.Show();
    auto* sets = designer.findChild<platform::grid::Grid*>(QStringLiteral("lstSavedFilters"));
    const auto& steps = designerSteps();
    const auto step = std::find_if(steps.begin(), steps.end(), [&](const DesignerStep& s) { return name == s.name; });
    if (!sets || step == steps.end())
        return -1;
    step->prepare(*sets);
    auto* button = step->button ? designer.findChild<platform::ui::ClickableLabel*>(QString::fromLatin1(step->button))
                                : nullptr;
    if (step->button && !button)
        return -1;
    const qint64 sizeBefore = QFileInfo(setFile(vd::core().FilterSetPath)).size();
    return timed(
        [&] {
            if (button)
                emit button->clicked();
            else
                vd::modMarketWatch::FILTERSET_UpdateList(*sets);
        },
        [&] { return step->done(*sets, sizeBefore); });
}

// The child: times `step` over the sets in `folder`.
int runStep(const QString& step, const QString& folder)
{
    // The program writes only inside its installation: the scratch folder
    // stands for one.
    vd::setInstallationFolder(folder);
    vd::core().FilterSetPath = folder + QLatin1Char('/');
    const double ms = step == QLatin1String("open") ? openStep()
                    : step == QLatin1String("read") ? readStep()
                                                    : designerStep(step);
    return ms >= 0 && vd::bench::writeElapsed(folder + QStringLiteral("/elapsed"), ms) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::string(argv[1]) == "--step") {
        QApplication app(argc, argv);
        return runStep(QString::fromLatin1(argv[2]), QFile::decodeName(argv[3]));
    }
    QCoreApplication app(argc, argv);
    g_program = vd::bench::ownProgram(argv[0]);
    writeSets(scratch().path());
    for (const char* step : {"open", "list", "save", "read", "delete", "rename", "saveover"})
        benchmark::RegisterBenchmark((std::string("FilterDesigner32767/") + step).c_str(), BM_FilterDesigner, step)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    // Five runs of each step unless the command line asks otherwise.
    vd::bench::MedianReporter reporter;
    vd::bench::runWithMedians(argc, argv, 5, reporter);
    for (const auto& [name, ms] : reporter.milliseconds)
        std::printf("%s (median): %.1f ms (target: at most 500 ms)\n", name.substr(0, name.find("/iterations")).c_str(),
                    ms);
    return reporter.exitCode();
}
