// Backup and restore of the program's data tree: the zip engine against
// Info-ZIP's zip and unzip, at levels 1 and 6, on the same tree in the same
// run. Each benchmark reports the archive it made or read as "bytes".
//
// The tree is written once per run into a temporary folder (or into
// $ARKBEL_BENCH_DIR when set) and stays in the page cache, so the times are
// those of compression, extraction and file system calls, not of the disk.
#include "arkbel/zip_archive.h"
#include "bench/arkbel/data_tree.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Workspace {
    fs::path root;                  // holds Data/ (the tree) and the archives
    std::vector<std::string> files; // the tree's files, relative to root
};

const Workspace& workspace()
{
    static const Workspace space = [] {
        Workspace w;
        if (const char* folder = std::getenv("ARKBEL_BENCH_DIR")) {
            w.root = folder;
        } else {
            char pattern[] = "/tmp/arkbel-bench-XXXXXX";
            if (!mkdtemp(pattern))
                throw std::runtime_error("no temporary folder");
            w.root = pattern;
        }
        fs::remove_all(w.root / "Data");
        fs::create_directories(w.root);
        w.files = arkbel::bench::writeDataTree(w.root.string());
        return w;
    }();
    return space;
}

void runShell(const std::string& command, benchmark::State& state)
{
    if (std::system(command.c_str()) != 0)
        state.SkipWithError(("failed: " + command).c_str());
}

std::string quoted(const fs::path& path)
{
    std::string text(1, '\'');
    text += path.string();
    text += '\'';
    return text;
}

fs::path archivePath(const char* tool, int level)
{
    return workspace().root / (std::string(tool) + "-" + std::to_string(level) + ".zip");
}

// Makes the archive with the engine: every file added under its path below
// the tree's root, as a backup of the whole tree would.
void backUpWithArkbel(int level, benchmark::State& state)
{
    const Workspace& w = workspace();
    const fs::path archivePath = ::archivePath("arkbel", level);
    const fs::path previous = fs::current_path();
    fs::current_path(w.root);
    arkbel::ZipArchive archive;
    if (!archive.create(archivePath.string()).ok())
        state.SkipWithError("cannot create the archive");
    for (const std::string& file : w.files) {
        if (!archive.files().addFileByName(file, level, true, false).ok()) {
            state.SkipWithError(("cannot add " + file).c_str());
            break;
        }
    }
    if (!archive.close().ok())
        state.SkipWithError("cannot write the directory");
    fs::current_path(previous);
}

void restoreWithArkbel(const fs::path& archivePath, const fs::path& target, benchmark::State& state)
{
    arkbel::ZipArchive archive;
    if (!archive.open(archivePath.string()).ok()) {
        state.SkipWithError("cannot open the archive");
        return;
    }
    for (int i = 0; i < archive.files().count(); ++i) {
        std::string written;
        if (!archive.files().item(i)->extract(target.string(), written).ok()) {
            state.SkipWithError("cannot extract an entry");
            return;
        }
    }
}

void BM_Backup_Arkbel(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    workspace();
    for (auto _ : state)
        backUpWithArkbel(level, state);
    state.counters["bytes"] = static_cast<double>(fs::file_size(archivePath("arkbel", level)));
}

void BM_Backup_InfoZip(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const fs::path archive = archivePath("infozip", level);
    const std::string command = "cd " + quoted(workspace().root) + " && rm -f " + quoted(archive)
                                + " && zip -q -r -" + std::to_string(level) + " " + quoted(archive) + " Data";
    for (auto _ : state)
        runShell(command, state);
    state.counters["bytes"] = static_cast<double>(fs::file_size(archive));
}

// Both restores read the archive that Info-ZIP made at the level, so they do
// the same work.
void BM_Restore_Arkbel(benchmark::State& state)
{
    const fs::path archive = archivePath("infozip", static_cast<int>(state.range(0)));
    const fs::path target = workspace().root / "restore-arkbel";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(target);
        fs::create_directories(target);
        state.ResumeTiming();
        restoreWithArkbel(archive, target, state);
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(archive));
}

void BM_Restore_Unzip(benchmark::State& state)
{
    const fs::path archive = archivePath("infozip", static_cast<int>(state.range(0)));
    const fs::path target = workspace().root / "restore-unzip";
    const std::string command = "unzip -q -o " + quoted(archive) + " -d " + quoted(target);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(target);
        fs::create_directories(target);
        state.ResumeTiming();
        runShell(command, state);
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(archive));
}

void levels(benchmark::internal::Benchmark* b)
{
    b->ArgName("level")->Arg(1)->Arg(6)->Iterations(3)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
}

// Info-ZIP's backups come first: the restores read them.
BENCHMARK(BM_Backup_InfoZip)->Apply(levels);
BENCHMARK(BM_Backup_Arkbel)->Apply(levels);
BENCHMARK(BM_Restore_Unzip)->Apply(levels);
BENCHMARK(BM_Restore_Arkbel)->Apply(levels);

} // namespace

BENCHMARK_MAIN();
