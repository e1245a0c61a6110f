// vd_favourites_start_bench: the program's start, from modMain.Main to the
// first view shown (timed_start.h), on an installation whose favourites
// hold one heading of many links against one whose heading holds half as
// many. The start loads the favourites into the web view's grid: a heading
// row, then one hidden row for each link.
//
// Two comparisons: a heading of 16,384 links against one of 8,192, and a
// heading that fills the grid's 32,767 rows (32,766 links) against one of
// 16,383 links (16,384 rows). Work that grows with the links one by one makes
// the larger start take about twice as long as the smaller; the target is at
// most 2.2 times. Each start runs in a fresh process, in alternating pairs
// (five unless "--pairs N" asks for more), after a first start of each
// installation (which writes the default settings); the load average is
// printed before and after. A short run takes headings of 200 and 100 links.
#include "bench/shell/timed_start.h"
#include "bench/support/fresh_process_steps.h"
#include "bench/support/run_size.h"
#include "tests/support/copy_tree.h"
#include "vd/html_views/favourite_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kLeastPairs = 5;
// The links of a heading that fills the grid: its rows are the links and the heading's own.
constexpr int kGridFillingLinks = 32'766;

QString makeInstallation(const QString& root, int links)
{
    if (!vd_testing::copyTree(QStringLiteral(VD_BENCH_STAGE_DIR) + "/Data", root + "/Data"))
        std::abort();
    const QString folder = root + "/Data/URL";
    QDir().mkpath(folder);
    QByteArray bytes;
    for (int n = 1; n <= links; ++n)
        bytes += vd::html_views::encodeFavourite(
            {QStringLiteral("Link %1").arg(n), QStringLiteral("https://www.example.com/page/%1").arg(n)});
    QFile file(folder + "/Many Links.vdu");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    return root;
}

// The links of a heading that takes half the rows of one of `links` links, rounded up.
int halfRowsLinks(int links) { return (links + 2) / 2 - 1; }

// The start with a heading of `links` links against one of `fewer`; false when a start failed.
bool compareStarts(const std::string& program, const QString& folder, int links, int fewer, int pairs)
{
    const QString large = makeInstallation(folder + "/large-" + QString::number(links), links);
    const QString small = makeInstallation(folder + "/small-" + QString::number(fewer), fewer);
    const std::string label = "Main to the first view, a favourites heading of " + std::to_string(links) + " / "
                            + std::to_string(fewer) + " links";
    return vd::bench::compareStarts(program, large, small, label, pairs, 2.2);
}

} // namespace

int main(int argc, char* argv[])
{
    if (const int started = vd::bench::startWhenAsked(argc, argv); started >= 0)
        return started;
    QCoreApplication app(argc, argv);
    const std::string program = vd::bench::ownProgram(argv[0]);
    const int pairs = std::max(kLeastPairs, vd::bench::optionValue(argc, argv, "--pairs", kLeastPairs));
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const int half = vd::bench::sized(16'384, 200);
    const int filling = vd::bench::sized(kGridFillingLinks, 200);
    const bool ran = compareStarts(program, folder.path(), half, half / 2, pairs)
                  && compareStarts(program, folder.path(), filling, halfRowsLinks(filling), pairs);
    return ran ? 0 : 1;
}
