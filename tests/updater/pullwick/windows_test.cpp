// The selection, status and connection windows.
#include "updater/pullwick/downloader_state.h"
#include "updater/pullwick/frmConnect.h"
#include "updater/pullwick/frmSelect.h"
#include "updater/pullwick/frmStatus.h"

#include "platform/browser/web_browser.h"
#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

using namespace pullwick;

// Drives the selection, status and connection windows of the downloader without a server. The
// windows share the state behind downloader(), which is reset before and after each test so that
// nothing carries over. A test offers entries, which fill the grid, the filter box and the page
// file in the work folder, then calls click handlers or closes windows and reads back cells, page
// text and whether the program was ended. Modal windows block in Invoke(), so the click or close
// that ends them is queued beforehand.
class UpdateWindows : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        resetDownloader();
        downloader().WorkFolder = vd::GuardedFolder::open(root(), path("Data/Update/Temp"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its work folder.
        ASSERT_TRUE(downloader().WorkFolder.isOpen());
    }
    void TearDown() override
    {
        resetDownloader();
        TempInstallation::TearDown();
    }
    void offer(std::vector<UpdateListEntry> entries)
    {
        // Entry 0 is a blank placeholder, so that the index of an entry equals its row in the
        // grid, which counts from 1. The tests rely on this when they compare Entries[2] with row
        // 2.
        downloader().Entries.assign(1, UpdateListEntry());
        for (auto& entry : entries)
            downloader().Entries.push_back(entry);
        selectForm().fillFromUpdateList();
    }
    QStringList filterItems() const
    {
        QStringList items;
        for (int i = 0; i < selectForm().cmbSelect->count(); ++i)
            items << selectForm().cmbSelect->itemText(i);
        return items;
    }
    // Grid rows count from 1 but the result from 0: element 0 tells of row 1.
    std::vector<bool> visibleRows() const
    {
        std::vector<bool> rows;
        for (int row = 1; row <= selectForm().lstUpdates->Rows(); ++row)
            rows.push_back(selectForm().lstUpdates->RowVisible(row));
        return rows;
    }
    // Runs the click handler directly after choosing the item, so the rows are already filtered
    // when this returns.
    void filter(const QString& item)
    {
        selectForm().cmbSelect->setCurrentText(item);
        selectForm().cmbSelect_Click();
    }
    // Reads the page from the work folder's file, not from the browser, so a check of its text
    // need not wait for a load.
    QString page() const { return QString::fromLatin1(readFile("Data/Update/Temp/tempUpdateInfo.html")); }
    QStringList statusRow(int row) const
    {
        QStringList cells;
        for (int column = 1; column <= 4; ++column)
            cells << statusForm().lstStatus->CellText(row, column);
        return cells;
    }
};

TEST_F(UpdateWindows, lists_one_filter_per_group_in_order_of_first_use)
{
    offer({{"_P_1.html", "One", "", "A", 1},
           {"_S_2.html", "Two", "", "B", 2},
           {"x.html", "Three", "", "A", 3},
           {"_P_4.html", "Four", "", "ALL", 1}});
    // The group "ALL" adds no filter of its own beside the item that shows everything, and the
    // second use of "A" adds none either.
    EXPECT_EQ(filterItems(), (QStringList{"View ALL Updates", "View A Updates", "View B Updates"}));
    EXPECT_EQ(selectForm().lstUpdates->CellText(3, 2), "Three");
    // The icon in column 1 is numbered like the entry's selection, here 2 for the second row.
    EXPECT_EQ(selectForm().lstUpdates->CellIcon(2, 1), 2);
    filter("View A Updates");
    // Rows 1 and 3 belong to A. Row 4, of the group "ALL", is hidden as well: that group is not
    // shown under the other filters.
    EXPECT_EQ(visibleRows(), (std::vector<bool>{true, false, true, false}));
    filter("View ALL Updates");
    EXPECT_EQ(visibleRows(), (std::vector<bool>{true, true, true, true}));
    // The summary counts 4, so the placeholder at index 0 is not counted as an update.
    EXPECT_TRUE(page().startsWith("<html><body><b>There are 4 update(s) available for download.</b>"));
    EXPECT_TRUE(page().endsWith("</body></html>\r\n"));
    ASSERT_TRUE(platform::browser::waitForLoad(*selectForm().webView));
    EXPECT_EQ(selectForm().webView->LocationURL(),
              QUrl::fromLocalFile(path("Data/Update/Temp/tempUpdateInfo.html")).toString());
}

TEST_F(UpdateWindows, shows_the_servers_information_page_without_running_its_scripts)
{
    // The script would change the title if it ran, so the title shown at the end tells whether it
    // did.
    offer({{"_P_1.html", "One",
            "<html><head><title>Static</title></head><body><script>document.title = 'Scripted';</script></body></html>",
            "A", 1}});
    // The summary page must finish loading first; otherwise the wait after the click could end on
    // that load instead of the clicked page's.
    ASSERT_TRUE(platform::browser::waitForLoad(*selectForm().webView));
    selectForm().lstUpdates_Click(1, 2);
    ASSERT_TRUE(platform::browser::waitForLoad(*selectForm().webView));
    EXPECT_EQ(selectForm().webView->LocationName(), "Static");
}

TEST_F(UpdateWindows, icon_clicks_follow_the_selection_rules_and_title_clicks_change_only_the_page)
{
    offer({{"_P_1.html", "One", "<p>compulsory</p>", "A", 1}, {"_S_2.html", "Two", "<p>suggested</p>", "A", 2}});
    ModalScript script;
    script.answerMessageBox(1);
    auto& form = selectForm();
    // Column 2 holds the title: the click there writes the entry's information to the page and
    // leaves the icon at 2.
    form.lstUpdates_Click(2, 2);
    EXPECT_EQ(form.lstUpdates->CellIcon(2, 1), 2);
    EXPECT_EQ(page(), "<p>suggested</p>\r\n");
    // Clicks on the icon take the suggested entry from 2 to 4, and the next one from 4 to 3; grid
    // icon and entry agree on that last value.
    form.lstUpdates_Click(2, 1);
    EXPECT_EQ(downloader().Entries[2].Selection, 4);
    form.lstUpdates_Click(2, 1);
    EXPECT_EQ(form.lstUpdates->CellIcon(2, 1), 3);
    EXPECT_EQ(downloader().Entries[2].Selection, 3);
    // A compulsory entry keeps its 1 even when its icon is clicked, yet the page still changes to
    // its information.
    form.lstUpdates_Click(1, 1);
    EXPECT_EQ(form.lstUpdates->CellIcon(1, 1), 1);
    EXPECT_EQ(page(), "<p>compulsory</p>\r\n");
    // The four clicks together raise a single box, so the ordinary changes of selection ask
    // nothing.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "Status Change");
}

TEST_F(UpdateWindows, without_updates_the_summary_says_0_and_the_button_ends_the_program)
{
    ModalScript script;
    script.answerMessageBox(1);
    // Must be queued before Invoke(), which returns only once the window has ended; the timer
    // fires inside its event loop.
    QTimer::singleShot(0, [] { selectForm().btnDownload->click(); });
    selectForm().Invoke();
    EXPECT_TRUE(page().startsWith("<html><body><b>There are 0 update(s)"));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "There are no updates to download, exiting.");
    EXPECT_EQ(script.shown()[0].title, "Nothing to download");
    EXPECT_TRUE(programEnded());
}

TEST_F(UpdateWindows, the_download_button_ends_the_modal_window_with_the_choice_made)
{
    offer({{"_P_1.html", "One", "", "A", 1}});
    QTimer::singleShot(0, [] { selectForm().btnDownload->click(); });
    selectForm().Invoke();
    EXPECT_TRUE(downloader().DownloadChosen);
    EXPECT_FALSE(selectForm().isVisible());
    // Unlike the case without updates, the button here only leaves the window, and the program
    // goes on to the download.
    EXPECT_FALSE(programEnded());
}

TEST_F(UpdateWindows, closing_the_selection_window_closes_the_others_and_ends_the_program)
{
    // Both other windows are shown first, so that finding them hidden afterwards proves that the
    // close reached them.
    connectForm().Show();
    statusForm().STATUS_Update("UpdateList", 10, 100);
    statusForm().Show();
    QTimer::singleShot(0, [] { selectForm().close(); });
    selectForm().Invoke();
    EXPECT_FALSE(connectForm().isVisible());
    EXPECT_FALSE(statusForm().isVisible());
    EXPECT_FALSE(downloader().DownloadChosen);
    EXPECT_TRUE(programEnded());
}

TEST_F(UpdateWindows, the_status_window_keeps_one_row_per_download_and_closing_it_ends_the_program)
{
    auto& status = statusForm();
    status.STATUS_Update("_P_1.html", 512, 2048);
    status.STATUS_Update("_S_2.html", 10, 0);
    // The spaces around the name are ignored, so this updates row 1 instead of adding a third row.
    status.STATUS_Update(" _P_1.html ", 1024, 2048);
    EXPECT_EQ(selectForm().NumberOfFilesToDownload, 2);
    EXPECT_EQ(statusRow(1), (QStringList{"_P_1.html", "1024 bytes", "2048 bytes", "50%"}));
    // A maximum of 0 leaves the percentage empty, as there is nothing to divide by.
    EXPECT_EQ(statusRow(2), (QStringList{"_S_2.html", "10 bytes", "0 bytes", ""}));
    // Removing a name without a row changes nothing: after both removals the count has gone from 2
    // to 1, not to 0.
    status.STATUS_Remove("unknown");
    status.STATUS_Remove("_P_1.html");
    EXPECT_EQ(selectForm().NumberOfFilesToDownload, 1);
    EXPECT_EQ(status.lstStatus->Rows(), 1);
    EXPECT_EQ(status.lstStatus->ColumnHeader(4), "Percentage");
    EXPECT_FALSE(programEnded());
    status.close();
    EXPECT_TRUE(programEnded());
}

TEST_F(UpdateWindows, the_connection_window_closes_only_when_the_program_closes_it)
{
    auto& band = connectForm();
    band.Show();
    // close() returns false when the window refuses the close event, so it stays visible until
    // ForceUnload() takes it down, which does not end the program.
    EXPECT_FALSE(band.close());
    EXPECT_TRUE(band.isVisible());
    band.ForceUnload();
    EXPECT_FALSE(band.isVisible());
    EXPECT_FALSE(programEnded());
    band.Show();
    // The cancel button, in contrast to a plain close, ends the program.
    band.btnCancel->click();
    EXPECT_TRUE(programEnded());
}
