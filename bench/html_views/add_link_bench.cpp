// vd_add_link_bench: what the user waits for when adding one link with the
// add-link dialog: its save, which inserts the link's row under the heading
// in the web view's favourites grid and writes the heading's file. The
// favourites hold one collapsed heading whose links are hidden rows; with
// the added link they fill the grid's 32,767 rows, against 16,384 rows.
//
// Work that grows with the rows one by one makes the larger favourites take
// about twice as long; the target is at most 2.2 times. Five runs of five
// saves for each size (one save of one run in a short run, which takes
// favourites of 400 and 200 rows); the load average is printed before and
// after. Opening the dialog and taking the added row out again are not timed.
#include "bench/support/fresh_process_steps.h"
#include "bench/support/median_reporter.h"
#include "bench/support/run_size.h"
#include "platform/grid/grid.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/html_views/WEB_frmAddURL.h"
#include "vd/html_views/favourite_entry.h"
#include "vd/html_views/favourites_grid_rules.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/modBrowser.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

namespace {

const QString kHeadingFile = QStringLiteral("Many Links.vdu");
const QString kAddedName = QStringLiteral("Added link");
// The row of the added link: directly under the heading in row 1.
constexpr int kAddedRow = 2;

// Writes one heading file of `links` links into `folder`; its size, or -1.
qint64 writeHeading(const QString& folder, int links)
{
    QByteArray bytes;
    for (int n = 1; n <= links; ++n)
        bytes += vd::html_views::encodeFavourite(
            {QStringLiteral("Link %1").arg(n), QStringLiteral("https://www.example.com/page/%1").arg(n)});
    QFile file(folder + kHeadingFile);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? bytes.size() : -1;
}

// A scratch installation whose favourites the web view's grid stands in for;
// everything is put back when it ends.
class ScratchFavourites {
public:
    ScratchFavourites()
    {
        // The program writes only inside its installation: the scratch folder stands for one.
        vd::setInstallationFolder(m_folder.path());
        vd::core().UrlPath = m_folder.path() + QStringLiteral("/Data/URL/");
        QDir().mkpath(vd::core().UrlPath);
        m_grid.resize(400, 300);
        vd::htmlViews().FavouritesGrid = &m_grid;
    }
    ~ScratchFavourites()
    {
        vd::htmlViews().FavouritesGrid = nullptr;
        vd::core().UrlPath.clear();
        vd::setInstallationFolder(QString());
    }
    ScratchFavourites(const ScratchFavourites&) = delete;
    ScratchFavourites& operator=(const ScratchFavourites&) = delete;

    platform::grid::Grid& grid() { return m_grid; }
    qint64 headingFileSize() const { return QFileInfo(vd::core().UrlPath + kHeadingFile).size(); }

private:
    QTemporaryDir m_folder;
    platform::grid::Grid m_grid{QStringLiteral("lstURLs")};
};

// The add-link dialog opened on the favourites, as the user fills it in.
vd::WEB_frmAddURL& openFilledDialog()
{
    vd::WEB_frmAddURL& dialog = vd::WEB_frmAddURL::create();
    dialog.Show();
    dialog.prefill(kAddedName, QStringLiteral("https://www.example.com/added"));
    return dialog;
}

// Null when the save added the link's hidden row under the heading and
// wrote it into the heading's file; otherwise what went wrong.
const char* addedLinkFault(ScratchFavourites& favourites, int rows, qint64 savedBytes)
{
    platform::grid::Grid& grid = favourites.grid();
    if (vd::WEB_frmAddURL::current() && vd::WEB_frmAddURL::current()->isVisible())
        return "the dialog stayed open";
    if (grid.Rows() != rows || grid.CellText(kAddedRow, 1) != kAddedName || grid.RowVisible(kAddedRow))
        return "the link's row is not hidden under the heading";
    if (favourites.headingFileSize() != savedBytes)
        return "the heading's file does not hold the added link";
    return nullptr;
}

// Saves one link into favourites that then hold `state.range(0)` rows.
void BM_AddLink(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ScratchFavourites favourites;
    // The heading's row and its links, the added one not yet among them.
    const int links = rows - 2;
    const qint64 bytes = writeHeading(vd::core().UrlPath, links);
    vd::modBrowser::URL_Load();
    if (bytes <= 0 || favourites.grid().Rows() != rows - 1) {
        state.SkipWithError("the favourites did not load");
        return;
    }
    const qint64 savedBytes = bytes + bytes / links;
    for (auto _ : state) {
        state.PauseTiming();
        vd::WEB_frmAddURL& dialog = openFilledDialog();
        state.ResumeTiming();
        dialog.lblSave_Click();
        state.PauseTiming();
        if (const char* fault = addedLinkFault(favourites, rows, savedBytes)) {
            state.SkipWithError(fault);
            break;
        }
        // The favourites as they were before the save, for the next one.
        favourites.grid().RemoveRow(kAddedRow);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int most = vd::bench::sized(vd::html_views::kMostFavouriteRows, 400);
    const int half = vd::bench::sized(16'384, 200);
    const int saves = vd::bench::sized(5, 1);
    benchmark::RegisterBenchmark("AddLink", BM_AddLink)
        ->Arg(half)
        ->Arg(most)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(saves);
    vd::bench::MedianReporter reporter;
    vd::bench::runWithMedians(argc, argv, 5, reporter);
    const std::string suffix = "/iterations:" + std::to_string(saves) + "_median";
    reporter.printRatio("Adding one link to favourites of 32,767 / 16,384 rows",
                        "AddLink/" + std::to_string(most) + suffix, "AddLink/" + std::to_string(half) + suffix, 2.2);
    return reporter.exitCode();
}
