// The symbol search over a market of 2,000 information files and 2,000
// price files, against reading the information files with cat in the same
// run. "Search" finds a text that is in no field, so every file is read and
// compared in full; "Cat" is one cat process over every information file.
// The medians and their ratio are printed at the end.
#include "bench/support/child_process.h"
#include "bench/support/median_reporter.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/security_info/symbol_search.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kSymbols = 2000;

QString g_infoFolder;
QString g_priceFolder;
std::vector<std::string> g_infoFiles;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

void prepareMarket(const QString& root)
{
    g_infoFolder = root + QStringLiteral("/info");
    g_priceFolder = root + QStringLiteral("/price");
    QDir().mkpath(g_infoFolder);
    QDir().mkpath(g_priceFolder);
    for (int i = 0; i < kSymbols; ++i) {
        const QString symbol = QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'));
        vd::CompanyInfoRecord record;
        record.Symbol.assign(symbol);
        record.Name.assign(QStringLiteral("Company number %1 Limited").arg(i));
        record.Note.assign(QStringLiteral("A note on %1 that runs on for a while. ").arg(symbol).repeated(12));
        const QString info = g_infoFolder + QStringLiteral("/_%1.vdi").arg(symbol);
        writeFile(info, vd::encodeCompanyInfoRecord(record));
        g_infoFiles.push_back(QFile::encodeName(info).toStdString());
        // Price files of other symbols, so that the second pass adds results too.
        writeFile(g_priceFolder + QStringLiteral("/_P%1.vdd").arg(i, 4, 10, QLatin1Char('0')), QByteArray(48, '\0'));
    }
}

void Search(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(vd::searchSymbols(g_infoFolder, g_priceFolder, QStringLiteral("qqq")));
}

void Cat(benchmark::State& state)
{
    std::vector<std::string> command{"cat"};
    command.insert(command.end(), g_infoFiles.begin(), g_infoFiles.end());
    for (auto _ : state)
        if (!vd::bench::runProcess(command, vd::bench::currentEnvironment()))
            state.SkipWithError("cat failed");
}

} // namespace

#define VD_MEASURE(bench) BENCHMARK(bench)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(15)
VD_MEASURE(Search);
VD_MEASURE(Cat);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    prepareMarket(root.path());
    vd::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double search = 0;
    double cat = 0;
    for (const auto& [name, ms] : reporter.milliseconds) {
        if (name.rfind("Search", 0) == 0)
            search = ms;
        if (name.rfind("Cat", 0) == 0)
            cat = ms;
    }
    std::printf("\nMedians of 15 runs: search %.1f ms, cat %.1f ms, search / cat = %.2f (target 3)\n", search, cat,
                cat > 0 ? search / cat : 0.0);
    benchmark::Shutdown();
    return 0;
}
