// The favourites: heading files and the favourites grid, and the add and
// edit dialogs working on the grid.
#include "vd/html_views/WEB_frmAddURL.h"
#include "vd/html_views/WEB_frmEditURL.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/modBrowser.h"

#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/core_context.h"
#include "vd/core/record_codec.h"
#include "vd/core/fatal_error.h"
#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "tests/support/program/file_step_hook.h"
#include "tests/support/program/planted_place.h"
#include "tests/support/program/planted_place_snapshot.h"
#include "vd/core/seams_context.h"
#include "vd/html_views/favourite_entry.h"
#include "vd/html_views/favourites_grid_rules.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace favourites_test {
using namespace vd;
using namespace vd::html_views;

namespace {

// Exercises the favourites from file to grid and back: heading files are built record by record
// with encodeFavourite, URL_Load reads them into a real grid, the grid is changed directly or
// through the add and edit dialogs, and URL_Save writes the folder again. The grid, the folder
// path and the file steps are shared through context objects, so each fixture or test that sets
// one has to put it back. Boxes are answered in advance by a ModalScript, whose record also shows
// how many appeared. Several tests make file access fail, or kill a save midway, and check that
// the stored favourites survive.
QByteArray links(const QList<std::pair<QString, QString>>& rows)
{
    QByteArray bytes;
    for (const auto& [name, url] : rows)
        bytes += encodeFavourite({name, url});
    return bytes;
}

// Lends its own grid to the html views context by plain pointer. The favourites code therefore
// works on a grid that the tests can read and change directly.
class FavouritesTest : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        // File names are appended straight to this path throughout the tests, so it has to end in
        // a slash.
        core().UrlPath = path(QStringLiteral("Data/URL/"));
        QDir().mkpath(core().UrlPath);
        grid.resize(200, 300);
        vd::htmlViews().FavouritesGrid = &grid;
    }
    void TearDown() override
    {
        // The grid dies with the fixture, so the shared pointer must be cleared before that.
        vd::htmlViews().FavouritesGrid = nullptr;
        core().UrlPath.clear();
        TempInstallation::TearDown();
    }
    // Sorted by name, so that comparisons do not depend on the order in which the folder lists its
    // files.
    QStringList files() const { return QDir(core().UrlPath).entryList(QDir::Files, QDir::Name); }
    // The grid as "H name" and "  name url (hidden)" lines.
    QStringList rows() const
    {
        QStringList lines;
        // Grid rows count from 1, while positions in the returned list count from 0; tests add 1
        // to turn an index into a row.
        for (int row = 1; row <= grid.Rows(); ++row) {
            // An indent of 4 marks a heading. Links are added with 16, and that difference is how
            // the two kinds of row are told apart.
            if (grid.CellIndent(row, 1) == 4)
                lines << QStringLiteral("H ") + grid.CellText(row, 1) + QStringLiteral(" icon %1").arg(grid.CellIcon(row, 1));
            else
                lines << QStringLiteral("  ") + grid.CellText(row, 1) + QLatin1Char(' ') + grid.CellText(row, 2)
                             + (grid.RowVisible(row) ? QString() : QStringLiteral(" (hidden)"));
        }
        return lines;
    }

    platform::grid::Grid grid{QStringLiteral("lstURLs")};
};

TEST_F(FavouritesTest, SaveAndLoadKeepHeadingsLinksAndNames)
{
    // The name is put into the file with a raw "%O", which the load takes for a tagged double
    // quote, so "50%Off" appears in the grid as 50"ff.
    writeFile(QStringLiteral("Data/URL/News.vdu"), links({{"50%Off", "https://www.example.com/sale"},
                                                         {"Second", "https://www.example.com/2"}}));
    writeFile(QStringLiteral("Data/URL/Empty.vdu"), QByteArray());
    // Neither the upper-case extension nor the text file is taken for a heading. Four rows remain:
    // News, its two links, and Empty.
    writeFile(QStringLiteral("Data/URL/Shout.VDU"), links({{"x", "y"}}));
    writeFile(QStringLiteral("Data/URL/notes.txt"), "text");
    modBrowser::URL_Load();
    QStringList loaded = rows();
    EXPECT_EQ(loaded.size(), 4) << loaded.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(loaded.contains(QStringLiteral("H News icon 1")));
    EXPECT_TRUE(loaded.contains(QStringLiteral("  50\"ff https://www.example.com/sale (hidden)")))
        << "%O reads back as a double quote";

    // A heading named with reserved characters gets a tagged file name.
    const int row = grid.Rows() + 1;
    // Column 1 with indent 4 makes this row a heading. Its icon is 2, but after the save and
    // reload below it has icon 1 like the others.
    grid.CellDetails(row, 1, QStringLiteral("Q&A #1"), platform::grid::kTextSingleLineWordEllipsis, 2, QColor(),
                     QColor(), nullptr, 4);
    modBrowser::URL_Save();
    // "#" is stored as "%A", so "Q&A #1" becomes "Q&A %A1.vdu", while "&" stays as it is.
    // Shout.VDU and notes.txt were never in the grid and are removed by the save.
    EXPECT_EQ(files(), (QStringList{"Empty.vdu", "News.vdu", "Q&A %A1.vdu"})) << "other files are gone";
    modBrowser::URL_Load();
    EXPECT_TRUE(rows().contains(QStringLiteral("H Q&A #1 icon 1")));
    // The index of the heading line plus 1 is its grid row, so its links are at news + 1 and news
    // + 2, in the order of the file.
    const int news = rows().indexOf(QStringLiteral("H News icon 1")) + 1;
    EXPECT_EQ(grid.CellText(news + 1, 1), QStringLiteral("50\"ff"));
    EXPECT_EQ(grid.CellText(news + 2, 1), QStringLiteral("Second"));
}

// A short last record is the trace of a damaged write, not a link.
TEST_F(FavouritesTest, OnlyWholeRecordsAreLinks)
{
    // One whole record is followed by 210 blanks, too few for another, so the load must stop after
    // the first link.
    writeFile(QStringLiteral("Data/URL/News.vdu"),
              links({{"One", "https://www.example.com/1"}}) + QByteArray(210, ' '));
    modBrowser::URL_Load();
    EXPECT_EQ(rows(), (QStringList{"H News icon 1", "  One https://www.example.com/1 (hidden)"}));
}

TEST_F(FavouritesTest, SavingNoHeadingsEmptiesTheFolder)
{
    writeFile(QStringLiteral("Data/URL/Old.vdu"), QByteArray());
    modBrowser::URL_Load();
    // The grid is loaded and then emptied, which is a real wish to have no headings; the folder
    // must follow it.
    grid.RemoveRow(1);
    modBrowser::URL_Save();
    EXPECT_TRUE(files().isEmpty());
}

// Saving all data before the web view has loaded the favourites must not
// save an empty grid over them.
TEST_F(FavouritesTest, NothingIsSavedBeforeTheFavouritesAreLoaded)
{
    writeFile(QStringLiteral("Data/URL/Keep.vdu"), links({{"A", "https://www.example.com/a"}}));
    // A null grid means the favourites were not loaded. It differs from an empty grid, whose save
    // removes the files.
    vd::htmlViews().FavouritesGrid = nullptr;
    modBrowser::URL_Save();
    EXPECT_EQ(files(), QStringList{"Keep.vdu"});
}

// `count` links, each named by its number.
QByteArray numberedLinks(int count)
{
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += encodeFavourite({QString::number(n), QStringLiteral("https://www.example.com/%1").arg(n)});
    return bytes;
}

// The grid expands its headings with a 16-bit walk: 32,767 rows, headings
// and links together. A heading file past that is left out when loading,
// with one box, and kept by the saves that follow.
TEST_F(FavouritesTest, HeadingsPastTheGridsRowsAreLeftOutWithOneBoxAndKept)
{
    // "Big.vdu" takes its links and 1 row; past the grid's rows alone, it is
    // left out whichever heading the folder lists first.
    for (const int bigLinks : {32'766, 32'767, 40'000}) {
        SCOPED_TRACE(bigLinks);
        // The previous pass leaves its files behind, Big.vdu above all, since saves keep a
        // left-out heading. They must go before new ones are written.
        for (const QString& name : files())
            QFile::remove(core().UrlPath + name);
        const QByteArray big = numberedLinks(bigLinks);
        writeFile(QStringLiteral("Data/URL/Big.vdu"), big);
        ModalScript script;
        // 32,766 links and their heading make 32,767 rows, the last size that fits, so no answer
        // is scripted and no box may appear.
        if (bigLinks == 32'766) { // the grid's rows exactly
            modBrowser::URL_Load();
            EXPECT_EQ(grid.Rows(), 32'767);
            EXPECT_TRUE(script.shown().empty());
            continue;
        }
        // One answer serves the whole pass: the load shows the box, and the save after it must
        // show none.
        script.answerMessageBox(1);
        writeFile(QStringLiteral("Data/URL/Small.vdu"), links({{"S", "https://www.example.com/s"}}));
        modBrowser::URL_Load();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Favourites Full"));
        EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral(": Big.vdu. They are not shown and are kept")))
            << script.shown().at(0).text.toStdString();
        EXPECT_EQ(rows(), (QStringList{"H Small icon 1", "  S https://www.example.com/s (hidden)"}));
        // The left-out heading is in no grid row, yet its name still counts as taken, in any
        // letter case. Otherwise a new heading "big" could claim the file that is being kept.
        EXPECT_TRUE(storedHeadingNameTaken(grid, QStringLiteral("big"), 0)) << "a new heading takes no left-out file";

        // Row 2 is the link S and column 2 its address. The change proves that the save really
        // wrote the folder and did not merely leave it alone.
        grid.setCellText(2, 2, QStringLiteral("https://www.example.com/changed"));
        modBrowser::URL_Save();
        EXPECT_EQ(files(), (QStringList{"Big.vdu", "Small.vdu"}));
        // All bytes are compared, because the left-out links exist nowhere but in this file.
        EXPECT_EQ(readFile(QStringLiteral("Data/URL/Big.vdu")), big) << "the left-out heading is kept whole";
        EXPECT_EQ(readFile(QStringLiteral("Data/URL/Small.vdu")),
                  links({{"S", "https://www.example.com/changed"}}));
        EXPECT_EQ(script.shown().size(), 1u);
    }
}

// A save of more rows than the grid shows after a reload is refused whole.
TEST_F(FavouritesTest, SavingMoreRowsThanTheGridHoldsSavesNothing)
{
    writeFile(QStringLiteral("Data/URL/Keep.vdu"), links({{"A", "https://www.example.com/a"}}));
    modBrowser::URL_Load();
    {
        // The batch covers just the adding of rows; the inner block ends it before the save reads
        // the grid.
        const platform::grid::Grid::RowBatch batch(grid);
        // The load gave 2 rows, so this adds rows 3 to 32,768, exactly one more than is allowed.
        for (int row = grid.Rows() + 1; row <= 32'768; ++row)
            grid.CellDetails(row, 1, QStringLiteral("L"), platform::grid::kTextSingleLineWordEllipsis, 7, QColor(),
                             QColor(), nullptr, 16);
    }
    ModalScript script;
    script.answerMessageBox(1);
    modBrowser::URL_Save();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Favourites Full"));
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("this would make it 32768")))
        << script.shown().at(0).text.toStdString();
    // The refusal has to come before the first file step, so the stored link is still there and
    // nothing was added.
    EXPECT_EQ(files(), QStringList{"Keep.vdu"});
    EXPECT_EQ(readFile(QStringLiteral("Data/URL/Keep.vdu")), links({{"A", "https://www.example.com/a"}}));
}

// A save that cannot write its files (a full disk) leaves the old
// favourites in place and tells the folder and the cause in one box.
TEST_F(FavouritesTest, FailedSaveKeepsTheOldFilesAndIsOneBox)
{
    writeFile(QStringLiteral("Data/URL/Keep.vdu"), links({{"A", "https://www.example.com/a"}}));
    modBrowser::URL_Load();
    grid.CellDetails(grid.Rows() + 1, 1, QStringLiteral("Blocked"), platform::grid::kTextSingleLineWordEllipsis, 2,
                     QColor(), QColor(), nullptr, 4);
    // The new heading's file cannot be written beside its place.
    seams().Files.writeFlushedIn = [real = FileSteps::real()](const GuardedFolder& folder, const QString& name,
                                                               const QByteArray& bytes) {
        // The other files go through the real step, so the temporary file for Keep can really be
        // written before the failure and has to be cleaned up afterwards.
        if (name != QStringLiteral("Blocked.vdu.saving"))
            return real.writeFlushedIn(folder, name, bytes);
        // The box takes its cause from errno, so it is set right before the step reports failure;
        // ENOSPC reads as "No space left on device".
        errno = ENOSPC;
        return false;
    };
    ModalScript script;
    script.answerMessageBox(1);
    modBrowser::URL_Save();
    // The steps are shared by the whole program. They are put back before the checks, since a
    // failed ASSERT would leave the test at once.
    seams().Files = FileSteps::real();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Unusable Folder"));
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("The folder %1 cannot be written: No space left on device. "
                                                        "The favourites were not saved.")
                                             .arg(path(QStringLiteral("Data/URL"))));
    EXPECT_EQ(readFile(QStringLiteral("Data/URL/Keep.vdu")), links({{"A", "https://www.example.com/a"}}));
    // No temporary file may be left from the part of the save that succeeded.
    EXPECT_FALSE(QFile::exists(core().UrlPath + QStringLiteral("Keep.vdu.saving")));
}

// The favourites' folder as a user or another program left it: a link to a
// folder elsewhere, a file at its name, a folder others may write. A save
// (as at every exit) is one box naming it and why; nothing is written
// through the link or in place of what stands there.
TEST_F(FavouritesTest, ASaveIntoAnUnusableFolderIsOneBoxAndWritesNothing)
{
    for (const Plant plant : {Plant::LinkToFolderOutside, Plant::FileAtFolderName, Plant::FolderOpenToOthers}) {
        SCOPED_TRACE(plantName(plant));
        // An earlier pass may have used this folder as a link target, so each one starts without
        // it.
        QDir(path(QStringLiteral("outside"))).removeRecursively();
        writeFile(QStringLiteral("Data/URL/News.vdu"), links({{"One", "https://www.example.com/1"}}));
        // The load comes before the planting: the grid then holds favourites worth saving, and the
        // save is the first to meet the unusable folder.
        modBrowser::URL_Load();
        // plantAt returns a reason when it could not set up the case, so an empty result means the
        // obstacle is in place.
        ASSERT_FALSE(plantAt(path(QStringLiteral("Data/URL")), plant, path(QStringLiteral("outside"))));
        // What stands at the folder's place is described before and after, so a replaced link,
        // file or mode would show as a difference.
        const QString before = standingAt(path(QStringLiteral("Data/URL")));
        ModalScript script;
        script.answerMessageBox(1);
        modBrowser::URL_Save();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().at(0).text, toldOfPlace(path(QStringLiteral("Data/URL")), plant, FileUse::Written)
                                                 + QStringLiteral(" The favourites were not saved."));
        EXPECT_EQ(standingAt(path(QStringLiteral("Data/URL"))), before);
        // With the link planted, the save could have written through it; an empty folder shows
        // that it did not.
        EXPECT_EQ(standingAt(path(QStringLiteral("outside"))), QStringLiteral("a folder of mode 755 holding []"));
        // Depending on the case a file, a link or a folder stands here: the first call removes a
        // file or the link itself, the second a folder.
        QFile::remove(path(QStringLiteral("Data/URL")));
        QDir(path(QStringLiteral("Data/URL"))).removeRecursively();
    }
}

// A heading file the load cannot read (a folder or a fifo is no heading
// file and is not listed) is told once, left out of the grid, and kept by
// the saves; the other headings are read. It is shown here to a user who
// may not read it.
TEST_F(FavouritesTest, AnUnreadableHeadingIsToldOnceLeftOutAndKept)
{
    writeFile(QStringLiteral("Data/URL/News.vdu"), links({{"One", "https://www.example.com/1"}}));
    const QString locked = path(QStringLiteral("Data/URL/Locked.vdu"));
    // Permission bits do not stop every user. When the file cannot be made unreadable for this
    // one, the test is skipped with the reason given.
    if (const auto skipped = plantAt(locked, Plant::Unreadable, path(QStringLiteral("outside"))))
        GTEST_SKIP() << skipped->toStdString();
    const QString before = standingAt(locked);
    ModalScript script;
    script.answerMessageBox(1);
    // Load, save and load again with a single scripted answer: the first load tells of the file,
    // and the two later steps must be silent about it.
    modBrowser::URL_Load();
    modBrowser::URL_Save();
    modBrowser::URL_Load();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("The file %1 cannot be opened and was not read: Permission "
                                                        "denied. It is left as it is; its links are not shown.")
                                             .arg(locked));
    // The News heading and its one link; nothing stands in the grid for the locked file.
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(standingAt(locked), before);
}

// A user's deletion reloads the favourites: a heading file it cannot read
// is told at each deletion, not only at the first load of the run. The
// superuser runs this as another user (its effective user), the
// installation that user's and the heading the superuser's, readable by no
// one else.
TEST_F(FavouritesTest, AnUnreadableHeadingIsToldAtEachDeletion)
{
    writeFile(QStringLiteral("Data/URL/News.vdu"), links({{"One", "https://www.example.com/1"},
                                                         {"Two", "https://www.example.com/2"}}));
    writeFile(QStringLiteral("Data/URL/Locked.vdu"), links({{"Kept", "https://www.example.com/3"}}));
    const QString locked = path(QStringLiteral("Data/URL/Locked.vdu"));
    constexpr uid_t kOtherUser = 65534;
    // The superuser can read a file whatever its mode, so the deletions have to run under another
    // effective user for the file to be unreadable at all.
    const bool superuser = ::geteuid() == 0;
    // The order matters: the installation is handed over first and the locked file taken back
    // afterwards, or it would belong to the other user as well.
    if (superuser)
        giveTo(kOtherUser);
    ::lchown(QFile::encodeName(locked).constData(), 0, 0);
    ::chmod(QFile::encodeName(locked).constData(), 0);
    ModalScript script;
    // The answers follow the expected boxes: 1 for the first load's message, then for each of the
    // two deletions 6 for Yes and 1 for the message of the reload.
    script.answerMessageBox(1).answerMessageBox(6).answerMessageBox(1).answerMessageBox(6).answerMessageBox(1);
    if (superuser)
        ASSERT_EQ(::seteuid(kOtherUser), 0);
    modBrowser::URL_Load();
    for (int deletion = 0; deletion < 2; ++deletion) {
        // Locked is left out of the grid, so News is row 1 and its first link row 2. Once One is
        // deleted, Two moves up to row 2, and the second pass removes it.
        grid.setSelectedRow(2);
        modBrowser::URL_Remove(2);
    }
    // The superuser's rights come back before the files are read and the installation is taken
    // down.
    if (superuser) {
        ASSERT_EQ(::seteuid(0), 0);
        giveTo(0);
    }
    QStringList told;
    for (const auto& box : script.shown())
        told << box.title;
    EXPECT_EQ(told, (QStringList{"Unusable File", "Delete Link", "Unusable File", "Delete Link", "Unusable File"}));
    EXPECT_TRUE(script.shown().back().text.contains(locked)) << script.shown().back().text.toStdString();
    // The file is empty but still exists: deleting the last link does not delete its heading.
    EXPECT_EQ(readFile(QStringLiteral("Data/URL/News.vdu")), QByteArray());
    EXPECT_EQ(readFile(QStringLiteral("Data/URL/Locked.vdu")), links({{"Kept", "https://www.example.com/3"}}));
}

TEST_F(FavouritesTest, RemoveAsksFirst)
{
    writeFile(QStringLiteral("Data/URL/News.vdu"), links({{"One", "https://www.example.com/1"},
                                                         {"Two", "https://www.example.com/2"}}));
    modBrowser::URL_Load();
    ModalScript script;
    // 7 is No and 6 is Yes: the first question is refused, then the link and finally the heading
    // are deleted.
    script.answerMessageBox(7).answerMessageBox(6).answerMessageBox(6);
    grid.setSelectedRow(2);
    modBrowser::URL_Remove(2);
    EXPECT_EQ(grid.Rows(), 3) << "No keeps the link";
    modBrowser::URL_Remove(2);
    EXPECT_EQ(readFile(QStringLiteral("Data/URL/News.vdu")), links({{"Two", "https://www.example.com/2"}}));
    grid.setSelectedRow(1);
    bool folderFlushedWithoutTheHeading = false;
    // The steps are the real ones except for the folder flush, which is watched instead of carried
    // out; the removal itself still happens on disk.
    FileSteps steps = FileSteps::real();
    steps.syncFolder = [&](const QString& folder) {
        // A flush counts only if it is for the favourites folder and comes when the heading's file
        // is already gone. One such flush is enough, and earlier ones do no harm.
        folderFlushedWithoutTheHeading |= QDir(folder) == QDir(core().UrlPath) && files().isEmpty();
        return true;
    };
    seams().Files = steps;
    modBrowser::URL_Remove(1);
    // Put back before the checks below, because the replaced step refers to a local variable of
    // this test.
    seams().Files = FileSteps::real();
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(folderFlushedWithoutTheHeading) << "the heading's removal is flushed to the disk";
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("Are you sure you want to delete the link 'One'?"));
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Delete Link"));
    EXPECT_EQ(script.shown().at(2).text, QStringLiteral("Are you sure you want to delete 'News' and all its links?"));
    EXPECT_EQ(script.shown().at(2).title, QStringLiteral("Delete Heading"));
}

// Each heading with its links, "name: link url, ...", in name order: the
// favourites whatever order the folder lists its files in.
QStringList headingsOf(const platform::grid::Grid& grid)
{
    QStringList headings;
    for (int row = 1; row <= grid.Rows(); ++row) {
        if (grid.CellIndent(row, 1) == 4)
            headings << grid.CellText(row, 1) + QLatin1Char(':');
        else if (!headings.isEmpty())
            headings.back() += QLatin1Char(' ') + grid.CellText(row, 1) + QLatin1Char(' ') + grid.CellText(row, 2);
    }
    // Sorting the headings is safe because each line already holds its links, whose own order is
    // kept and still compared.
    headings.sort();
    return headings;
}

// A save killed before any one of its file steps (writes, renames,
// removals, folder flushes) loads as the old favourites or the new ones,
// and leaves nothing behind once loaded.
TEST_F(FavouritesTest, SaveKilledAtEachStepKeepsTheOldOrTheNewFavourites)
{
    // Clears whatever the previous pass left, killed or complete, then writes three headings and
    // loads them, so each pass starts from the same folder and grid.
    auto writeOldFolder = [this] {
        for (const QString& name : QDir(core().UrlPath).entryList(QDir::Files))
            QFile::remove(core().UrlPath + name);
        writeFile(QStringLiteral("Data/URL/News.vdu"), links({{"One", "https://www.example.com/1"}}));
        writeFile(QStringLiteral("Data/URL/Gone.vdu"), links({{"Two", "https://www.example.com/2"}}));
        writeFile(QStringLiteral("Data/URL/Other.vdu"), links({{"Three", "https://www.example.com/3"}}));
        modBrowser::URL_Load();
    };
    // The new favourites: one heading changed, one removed, one added.
    auto changeGrid = [this] {
        // The walk goes from the bottom up, so removing rows does not shift those still to be
        // visited.
        for (int row = grid.Rows(); row >= 1; --row) {
            if (grid.CellText(row, 1) == QStringLiteral("Gone")) {
                // The link below goes first; removing the heading first would move the link into
                // its row, and row + 1 would then be something else.
                grid.RemoveRow(row + 1);
                grid.RemoveRow(row);
            } else if (grid.CellText(row, 1) == QStringLiteral("One")) {
                grid.setCellText(row, 2, QStringLiteral("https://www.example.com/changed"));
            }
        }
        grid.CellDetails(grid.Rows() + 1, 1, QStringLiteral("Added"), platform::grid::kTextSingleLineWordEllipsis, 2,
                         QColor(), QColor(), nullptr, 4);
    };
    writeOldFolder();
    const QStringList before = headingsOf(grid);
    changeGrid();
    int steps = 0;
    // A complete save is run once just to count its file steps. The count sets the range of the
    // loop below, which so follows any change in how saving works.
    seams().Files = testing_steps::beforeEachStep([&steps] { ++steps; });
    modBrowser::URL_Save();
    seams().Files = FileSteps::real();
    const int stepsOfOneSave = steps;
    // The loop proves little if the steps are not being counted, so a minimum is required.
    ASSERT_GE(stepsOfOneSave, 8);
    modBrowser::URL_Load();
    const QStringList after = headingsOf(grid);
    // If old and new looked alike, no mixture of the two could be told from either.
    ASSERT_NE(before, after);

    int seen[2] = {0, 0};
    // The range goes one past the last step. With 8 steps, passes 1 to 8 are killed before that
    // step, and pass 9 runs to its end as the complete save.
    for (int killAt = 1; killAt <= stepsOfOneSave + 1; ++killAt) {
        SCOPED_TRACE(testing::Message() << "killed before step " << killAt);
        writeOldFolder();
        changeGrid();
        // The save runs in a child process, so the kill ends the child and not the test; the files
        // it changed stay for the parent to load. The result says whether the child was killed,
        // which must hold for all passes but the last.
        EXPECT_EQ(testing_steps::killedBeforeStepInChild(killAt, [] { modBrowser::URL_Save(); }),
                  killAt <= stepsOfOneSave);
        // The load is part of what is tested: it has to settle an interrupted save, and the check
        // on names below shows that it also cleared the temporary files.
        modBrowser::URL_Load();
        const QStringList loaded = headingsOf(grid);
        EXPECT_TRUE(loaded == before || loaded == after) << loaded.join(QLatin1Char('|')).toStdString();
        // Index 0 counts passes that loaded the old favourites, index 1 those that loaded the new
        // ones.
        ++seen[loaded == after ? 1 : 0];
        for (const QString& name : files())
            EXPECT_TRUE(name.endsWith(QStringLiteral(".vdu"))) << name.toStdString();
    }
    // Both outcomes must occur. A save that never took effect, or one that was complete before its
    // first step, would otherwise pass the loop.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

// Starts from one heading, row 1, and one link, row 2, both named News, so that name checks for
// headings and for links can be told apart.
class FavouriteDialogsTest : public FavouritesTest {
protected:
    void SetUp() override
    {
        FavouritesTest::SetUp();
        writeFile(QStringLiteral("Data/URL/News.vdu"), links({{"News", "https://www.example.com/news"}}));
        modBrowser::URL_Load();
    }
    void TearDown() override
    {
        // The dialogs work on the shared grid, so any still open is unloaded before the base class
        // clears the grid pointer.
        if (auto* add = WEB_frmAddURL::current())
            add->Unload();
        if (auto* edit = WEB_frmEditURL::current())
            edit->Unload();
        FavouritesTest::TearDown();
    }
    WEB_frmAddURL& openAdd()
    {
        WEB_frmAddURL& dialog = WEB_frmAddURL::create();
        dialog.Show();
        return dialog;
    }
    // Gives "title: text" of the latest box, or an empty string if none was shown, so a missing
    // box fails a comparison instead of reading past the end.
    static QString lastMessage(const ModalScript& script)
    {
        return script.shown().empty() ? QString() : script.shown().back().title + QStringLiteral(": ") + script.shown().back().text;
    }
};

TEST_F(FavouriteDialogsTest, AddHeadingChecksNamesAndSwitchingKindsKeepsTheAddress)
{
    WEB_frmAddURL& dialog = openAdd();
    dialog.txtURL().setText(QStringLiteral("https://www.example.com/typed"));
    // Index 1 is the heading kind, which has neither address nor parent heading, so both fields
    // show N/A. Going back to index 0 must restore what was typed.
    dialog.cmbType().setCurrentIndex(1);
    EXPECT_EQ(dialog.txtURL().text(), QStringLiteral("N/A"));
    EXPECT_EQ(dialog.cmbHeader().currentText(), QStringLiteral("N/A"));
    dialog.cmbType().setCurrentIndex(0);
    EXPECT_EQ(dialog.txtURL().text(), QStringLiteral("https://www.example.com/typed"));
    EXPECT_EQ(dialog.cmbHeader().currentText(), QStringLiteral("News"));
    dialog.cmbType().setCurrentIndex(1);

    ModalScript script;
    // Three boxes are expected: for "news", for "NEWS " and for the semicolon key. The final save
    // must show none.
    script.answerMessageBox(1).answerMessageBox(1).answerMessageBox(1);
    // The heading News exists, so a name that differs just in its first letter's case is taken.
    dialog.txtName().setText(QStringLiteral("news"));
    dialog.lblSave_Click();
    EXPECT_EQ(lastMessage(script), QStringLiteral("Name Error: There appears to be an entry in the favourites that has the "
                                                  "same name as the one you proposed, please choose another."));
    // "N:ws" and "N;ws" differ, but would share the file "N%Cws.vdu"... and
    // a name whose file matches another's in any letter case is refused too.
    dialog.txtName().setText(QStringLiteral("NEWS "));
    dialog.lblSave_Click();
    EXPECT_EQ(script.shown().size(), 2u);

    QTest::keyClick(&dialog.txtName(), Qt::Key_Semicolon);
    EXPECT_EQ(script.shown().back().title, QStringLiteral("Error"));
    EXPECT_EQ(script.shown().back().text,
              QStringLiteral("You cannot include these characters in a header name * : ; ? / < > \\ | , . ~ ` \""));
    EXPECT_EQ(dialog.txtName().text(), QStringLiteral("NEWS "));
    // The cursor is still after the fifth character, the end of "NEWS ", so the refused key
    // neither added text nor moved it.
    EXPECT_EQ(dialog.txtName().cursorPosition(), 5);
    EXPECT_EQ(dialog.txtName().cursorPosition(), 5);

    dialog.txtName().setText(QStringLiteral("Markets"));
    dialog.lblSave_Click();
    EXPECT_EQ(rows().last(), QStringLiteral("H Markets icon 2"));
    EXPECT_TRUE(QFile::exists(core().UrlPath + QStringLiteral("Markets.vdu")));
    // The closed dialog is deleted by a deferred event. The test runs no event loop of its own, so
    // that event is delivered here before current() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WEB_frmAddURL::current(), nullptr) << "closed after saving";
}

// The heading name filter refuses the keys of reserved characters, in
// heading mode only.
TEST_F(FavouriteDialogsTest, HeadingNameKeyFilter)
{
    WEB_frmAddURL& dialog = openAdd();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool refused;
    } cases[] = {
        {Qt::Key_Semicolon, Qt::NoModifier, true}, {Qt::Key_Asterisk, Qt::ShiftModifier, true},
        {Qt::Key_Asterisk, Qt::KeypadModifier, true}, {Qt::Key_Slash, Qt::KeypadModifier, true},
        {Qt::Key_Bar, Qt::ShiftModifier, true},      {Qt::Key_QuoteDbl, Qt::ShiftModifier, true},
        {Qt::Key_QuoteLeft, Qt::NoModifier, true},   {Qt::Key_Minus, Qt::NoModifier, false},
        {Qt::Key_A, Qt::NoModifier, false},          {Qt::Key_8, Qt::NoModifier, false},
    };
    ModalScript script;
    // Each refused key shows one box, in heading mode, so one answer is scripted for each of the
    // seven; verify() at the end checks the script against the boxes that came.
    for (const Case& c : cases) {
        if (c.refused)
            script.answerMessageBox(1);
    }
    for (const Case& c : cases) {
        // Link mode first, then heading mode: the same key must pass in the first and may be
        // refused in the second.
        for (const int kind : {0, 1}) {
            dialog.cmbType().setCurrentIndex(kind);
            const auto before = script.shown().size();
            QTest::keyClick(&dialog.txtName(), c.key, c.modifiers);
            const bool boxed = script.shown().size() > before;
            // Key 8 without Shift is accepted even though it shares its key with the asterisk on
            // many keyboards, so the filter must look at the character and not the key position.
            EXPECT_EQ(boxed, kind == 1 && c.refused) << "key " << c.key << " kind " << kind;
        }
    }
    script.verify();
}

// Two headings whose names differ but whose files would be one are refused,
// by both dialogs.
TEST_F(FavouriteDialogsTest, HeadingsMustKeepFilesOfTheirOwn)
{
    // "%C" is the stored form of the colon, so this file loads as the heading "N:ws".
    writeFile(QStringLiteral("Data/URL/N%Cws.vdu"), QByteArray()); // the heading "N:ws"
    modBrowser::URL_Load();
    ModalScript script;
    script.answerMessageBox(1).answerMessageBox(1);

    WEB_frmAddURL& add = openAdd();
    add.cmbType().setCurrentIndex(1);
    // Typed literally, this name has no reserved character and differs from "N:ws", but its file
    // would match N%Cws.vdu except for letter case.
    add.txtName().setText(QStringLiteral("n%cWS"));
    add.lblSave_Click();
    EXPECT_EQ(script.shown().back().title, QStringLiteral("Name Error"));
    add.Unload();

    // The folder may list either heading first, so the row of News is looked up.
    const int news = rows().indexOf(QStringLiteral("H News icon 1")) + 1;
    WEB_frmEditURL& edit = WEB_frmEditURL::create();
    edit.Edit_Entry(news);
    // This name would give exactly the other heading's file, and saving it would overwrite that
    // heading.
    edit.txtName().setText(QStringLiteral("N%Cws"));
    edit.lblSave_Click();
    EXPECT_EQ(script.shown().back().title, QStringLiteral("Heading Rename Error"));
    EXPECT_EQ(files(), (QStringList{"N%Cws.vdu", "News.vdu"}));
}

// The rows of the headings add up: the second heading that fills the grid
// is left out, and the dialog adds no row past the grid's 32,767.
TEST_F(FavouriteDialogsTest, AddRefusesARowPastTheGridsRows)
{
    // Each heading fills the grid: the one listed second is left out.
    QFile::remove(core().UrlPath + QStringLiteral("News.vdu"));
    // 32,766 links and a heading make 32,767 rows, so either file fits alone and whichever is read
    // second finds no room.
    writeFile(QStringLiteral("Data/URL/Big.vdu"), numberedLinks(32'766));
    writeFile(QStringLiteral("Data/URL/Other.vdu"), numberedLinks(32'766));
    ModalScript script;
    // One box for the load, one for the refused heading and one for the refused link.
    script.answerMessageBox(1).answerMessageBox(1).answerMessageBox(1);
    modBrowser::URL_Load();
    ASSERT_EQ(script.shown().size(), 1u);
    ASSERT_EQ(grid.Rows(), 32'767);
    // Which file is read first is up to the folder, so the one left out is worked out from the
    // heading that did reach row 1.
    const QString leftOut = grid.CellText(1, 1) == QStringLiteral("Big") ? QStringLiteral("Other")
                                                                         : QStringLiteral("Big");

    EXPECT_TRUE(storedHeadingNameTaken(grid, leftOut, 0));

    WEB_frmAddURL& add = openAdd();
    add.cmbType().setCurrentIndex(1);
    add.txtName().setText(QStringLiteral("Markets"));
    add.lblSave_Click();
    EXPECT_EQ(lastMessage(script), QStringLiteral("Favourites Full: The favourites list holds at most 32767 rows, "
                                                  "headings and links together, and this would make it 32768. "
                                                  "Nothing was added or saved; the favourites are as they were."));
    // A link needs a row just as a heading does, so the same limit has to stop it.
    add.cmbType().setCurrentIndex(0);
    add.txtName().setText(QStringLiteral("Link"));
    add.txtURL().setText(QStringLiteral("https://www.example.com/link"));
    add.lblSave_Click();
    EXPECT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown().back().title, QStringLiteral("Favourites Full"));
    EXPECT_EQ(grid.Rows(), 32'767);
    // Both files remain, the left-out one included, and no Markets.vdu was created.
    EXPECT_EQ(files(), (QStringList{"Big.vdu", "Other.vdu"}));
}

TEST_F(FavouriteDialogsTest, NewLinkGoesDirectlyUnderItsHeadingHiddenWhenCollapsed)
{
    // The selected row is a link; the dialog offers the heading it belongs to.
    grid.setSelectedRow(2);
    WEB_frmAddURL& dialog = openAdd();
    EXPECT_EQ(dialog.cmbHeader().currentText(), QStringLiteral("News"));
    // A link may share its name with its heading and with another link, as only heading names
    // become file names.
    dialog.txtName().setText(QStringLiteral("News"));
    // The blanks around the address are removed on saving.
    dialog.txtURL().setText(QStringLiteral(" https://www.example.com/other "));
    dialog.lblSave_Click();
    // The new link takes row 2 and pushes the older one down. The heading is collapsed, so the new
    // row has to be hidden like its neighbour, and the file keeps the same order.
    EXPECT_EQ(rows(), (QStringList{"H News icon 1", "  News https://www.example.com/other (hidden)",
                                   "  News https://www.example.com/news (hidden)"}));
    EXPECT_EQ(readFile(QStringLiteral("Data/URL/News.vdu")),
              links({{"News", "https://www.example.com/other"}, {"News", "https://www.example.com/news"}}));
}

TEST_F(FavouriteDialogsTest, EditRefusesTakenNamesAndSavesAsTyped)
{
    ModalScript script;
    // Two boxes are expected: one for the unchanged heading name and one for the missing address.
    script.answerMessageBox(1).answerMessageBox(1);
    WEB_frmEditURL& heading = WEB_frmEditURL::create();
    heading.Edit_Entry(1);
    EXPECT_EQ(heading.txtURL().text(), QStringLiteral("N/A"));
    EXPECT_FALSE(heading.txtURL().isEnabled());
    // Saving without a change is refused too, since the name is found to be taken by the heading
    // itself.
    heading.lblSave_Click();
    EXPECT_EQ(script.shown().back().title, QStringLiteral("Heading Rename Error"));
    heading.txtName().setText(QStringLiteral("NEWS"));
    heading.lblSave_Click();
    EXPECT_EQ(script.shown().size(), 1u) << "a change of letter case only is accepted";
    // The file has to follow the new letter case as well, not just the grid.
    EXPECT_TRUE(QFile::exists(core().UrlPath + QStringLiteral("NEWS.vdu")));

    WEB_frmEditURL& link = WEB_frmEditURL::create();
    link.Edit_Entry(2);
    link.txtURL().clear();
    link.lblSave_Click();
    EXPECT_EQ(script.shown().back().text, QStringLiteral("Please complete all fields."));
    link.txtURL().setText(QStringLiteral("https://www.example.com/new"));
    // The trailing blank is kept in the grid as typed, while the stored record equals the one made
    // from "Renamed" without it.
    link.txtName().setText(QStringLiteral("Renamed "));
    link.lblSave_Click();
    EXPECT_EQ(grid.CellText(2, 1), QStringLiteral("Renamed "));
    EXPECT_EQ(readFile(QStringLiteral("Data/URL/NEWS.vdu")), links({{"Renamed", "https://www.example.com/new"}}));
}

} // namespace
} // namespace favourites_test
