// Backup and restore of the program's data tree: the zip engine against
// Info-ZIP's zip and unzip, at levels 1 and 6, on the same tree in the same
// run; the engine with 1, 2 and 4 workers and with all cores (the "workers"
// argument 0). Every measurement runs the tool in a fresh process (the engine through
// arkbel_zip_tool), so that each pays for its own start, heap and page
// faults, as a user's backup does; the time is the wall time until the
// process has ended. Each benchmark reports the archive it made or read
// ("bytes") and what the process used: CPU time in user and system mode
// ("user_ms", "sys_ms"), minor page faults ("faults") and its peak memory
// ("peak_mb").
//
// The restores also run the program's own restore (vd_restore_tool: every
// entry staged, then moved into place, through the object layer), the
// figure of a user's restore end to end. The program writes only inside its
// installation: the workspace is one, with a copy of the zip library.
//
// The tree is written once per run into a temporary folder (or into
// $ARKBEL_BENCH_DIR when set) and stays in the page cache, so the times are
// those of compression, extraction and file system calls, not of the disk.
#include "bench/arkbel/data_tree.h"
#include "bench/support/child_process.h"
#include "bench/support/median_reporter.h"
#include "bench/support/run_size.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder that holds Data/ (the tree) and the archives; the benchmark
// works in it, so the tools get the same relative names.
const fs::path& workspace()
{
    static const fs::path root = [] {
        fs::path folder;
        if (const char* given = std::getenv("ARKBEL_BENCH_DIR")) {
            folder = given;
        } else {
            char pattern[] = "/tmp/arkbel-bench-XXXXXX";
            if (!mkdtemp(pattern))
                throw std::runtime_error("no temporary folder");
            folder = pattern;
        }
        fs::remove_all(folder / "Data");
        fs::create_directories(folder);
        // A short run: a tree of a year of 20 symbols.
        arkbel::bench::writeDataTree(folder.string(), vd::bench::shortRun()
                                                          ? arkbel::bench::DataTreeShape{.priceFiles = 20, .years = 1,
                                                                                         .infoFiles = 6}
                                                          : arkbel::bench::DataTreeShape{});
        fs::copy_file(ARKBEL_LIBRARY, folder / "Arkbel.so", fs::copy_options::overwrite_existing);
        fs::current_path(folder);
        return folder;
    }();
    return root;
}

using vd::bench::ProcessUse;

// The environment of the bench with ARKBEL_WORKERS set to `workers`, or
// without it for 0 (all cores).
std::vector<std::string> environmentFor(int workers)
{
    std::vector<std::string> environment;
    for (std::string& entry : vd::bench::currentEnvironment()) {
        if (entry.rfind("ARKBEL_WORKERS=", 0) != 0)
            environment.push_back(std::move(entry));
    }
    if (workers > 0)
        environment.push_back("ARKBEL_WORKERS=" + std::to_string(workers));
    // The program registers the zip library in a registry file of the run.
    environment.push_back("VENDREL_REGISTRY=" + (workspace() / "registry.reg").string());
    return environment;
}

// Program: the program's restore, which reads archives only.
enum class Tool { InfoZip, Arkbel, Program };

// The archive a backup makes: the engine's one per number of workers, so
// that their bytes can be compared after the run.
std::string archiveName(Tool tool, int level, int workers = 0)
{
    std::string name = tool == Tool::Arkbel ? "arkbel-" : "infozip-";
    name += std::to_string(level);
    if (tool == Tool::Arkbel)
        name.append("-workers-").append(std::to_string(workers));
    return name + ".zip";
}

std::vector<std::string> backupCommand(Tool tool, int level, int workers)
{
    const std::string archive = archiveName(tool, level, workers);
    if (tool == Tool::InfoZip)
        return {"zip", "-q", "-r", std::string(1, '-').append(std::to_string(level)), archive, "Data"};
    return {ARKBEL_ZIP_TOOL, "backup", archive, std::to_string(level), "Data"};
}

// Both restores read the archive that Info-ZIP made at the level, so they do
// the same work.
std::vector<std::string> restoreCommand(Tool tool, int level, const std::string& target)
{
    if (tool == Tool::InfoZip)
        return {"unzip", "-q", "-o", archiveName(tool, level), "-d", target};
    if (tool == Tool::Program)
        return {VD_RESTORE_TOOL, archiveName(Tool::InfoZip, level), target};
    return {ARKBEL_ZIP_TOOL, "restore", archiveName(Tool::InfoZip, level), target};
}

void report(benchmark::State& state, const ProcessUse& use, const std::string& archive)
{
    state.counters["user_ms"] = use.userMs;
    state.counters["sys_ms"] = use.systemMs;
    state.counters["faults"] = use.minorFaults;
    state.counters["peak_mb"] = use.peakMb;
    state.counters["bytes"] = static_cast<double>(fs::file_size(workspace() / archive));
}

int workersOf(const benchmark::State& state, Tool tool)
{
    return tool == Tool::InfoZip ? 0 : static_cast<int>(state.range(1));
}

void BM_Backup(benchmark::State& state, Tool tool)
{
    const int level = static_cast<int>(state.range(0));
    const int workers = workersOf(state, tool);
    const std::string name = archiveName(tool, level, workers);
    const std::vector<std::string> command = backupCommand(tool, level, workers);
    ProcessUse use;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(workspace() / name);
        state.ResumeTiming();
        if (!vd::bench::runProcess(command, environmentFor(workers), &use))
            state.SkipWithError("the backup failed");
    }
    report(state, use, name);
}

void BM_Restore(benchmark::State& state, Tool tool)
{
    const int level = static_cast<int>(state.range(0));
    const int workers = workersOf(state, tool);
    const std::string target = std::string("restore-") + (tool == Tool::Arkbel    ? "arkbel"
                                                          : tool == Tool::Program ? "program"
                                                                                  : "infozip");
    const std::vector<std::string> command = restoreCommand(tool, level, target);
    ProcessUse use;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(workspace() / target);
        fs::create_directories(workspace() / target);
        state.ResumeTiming();
        if (!vd::bench::runProcess(command, environmentFor(workers), &use))
            state.SkipWithError("the restore failed");
    }
    report(state, use, archiveName(Tool::InfoZip, level));
}

void measured(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void levels(benchmark::internal::Benchmark* b)
{
    b->ArgName("level")->Arg(1)->Arg(6)->Apply(measured);
}

void levelsAndWorkers(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"level", "workers"})->ArgsProduct({{1, 6}, {1, 2, 4, 0}})->Apply(measured);
}

// Info-ZIP's backups come first: the restores read them.
BENCHMARK_CAPTURE(BM_Backup, InfoZip, Tool::InfoZip)->Apply(levels);
BENCHMARK_CAPTURE(BM_Backup, Arkbel, Tool::Arkbel)->Apply(levelsAndWorkers);
BENCHMARK_CAPTURE(BM_Restore, InfoZip, Tool::InfoZip)->Apply(levels);
BENCHMARK_CAPTURE(BM_Restore, Arkbel, Tool::Arkbel)->Apply(levelsAndWorkers);
BENCHMARK_CAPTURE(BM_Restore, Program, Tool::Program)->Apply(levelsAndWorkers);

} // namespace

int main(int argc, char** argv)
{
    vd::bench::initializeBenchmarks(&argc, argv);
    vd::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.exitCode();
}
