#include "platform/dialogs/file_dialog.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace file_dialog_test {
using namespace platform::dialogs;

TEST(FileDialog, filters_read_as_description_and_patterns)
{
    const QList<FileFilter> filters = {
        {"Archive Files (*.zip)", "*.zip"},
        {"All Files (*.*)", "*.*"},
        {"Price files", "*.txt;*.sez"},
        {"Plain", ""},
    };
    EXPECT_EQ(nameFilters(filters),
              QStringList({"Archive Files (*.zip)", "All Files (*.*)", "Price files (*.txt *.sez)", "Plain"}));
}

TEST(FileDialog, centring_takes_the_exact_middle_rounded_half_to_even)
{
    EXPECT_EQ(centredPosition(QRect(0, 0, 1024, 768), QSize(400, 300)), QPoint(312, 234));
    EXPECT_EQ(centredPosition(QRect(100, 50, 301, 201), QSize(100, 100)), QPoint(200, 100)); // 200.5, 100.5
    EXPECT_EQ(centredPosition(QRect(100, 50, 303, 203), QSize(100, 100)), QPoint(202, 102)); // 201.5, 101.5
    EXPECT_EQ(centredPosition(QRect(0, 0, 200, 100), QSize(400, 300)), QPoint(-100, -100));
}

// The real dialog, answered by a zero-delay timer.
TEST(FileDialog, the_dialog_stands_where_the_placement_puts_it_and_returns_the_chosen_paths)
{
    QTemporaryDir folder;
    QFile(folder.filePath("a.zip")).open(QIODevice::WriteOnly);
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.initialFolder = folder.path();
    request.title = "Select archive:";
    request.filters = {{"Archive Files (*.zip)", "*.zip"}};
    int placements = 0;
    QPoint shownAt;
    QString shownTitle;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog on display";
            return;
        }
        shownAt = dialog->pos();
        shownTitle = dialog->windowTitle();
        dialog->selectFile(folder.filePath("a.zip"));
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's own Open button
    });
    const QStringList chosen = runFileDialog(request, nullptr, [&](QSize) {
        ++placements;
        return QPoint(40, 30);
    });
    EXPECT_EQ(chosen, QStringList{folder.filePath("a.zip")});
    EXPECT_EQ(placements, 1);
    EXPECT_EQ(shownAt, QPoint(40, 30));
    EXPECT_EQ(shownTitle, "Select archive:");

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_TRUE(runFileDialog(request, nullptr, {}).isEmpty());
}

// A backup archive's row in the detail view: its size, type and date each
// fit their column once the folder is read.
TEST(FileDialog, the_detail_columns_fit_what_they_show)
{
    QTemporaryDir folder;
    QFile archive(folder.filePath("Backup 13-12-2026.zip"));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.write(QByteArray(9000, 'x'));
    archive.close();
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.initialFolder = folder.path();
    request.filters = {{"Archive Files (*.zip)", "*.zip"}};
    QList<int> cut;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = dialog ? dialog->findChild<QTreeView*>("treeView") : nullptr;
        if (!view) {
            ADD_FAILURE() << "no file dialog with a detail view on display";
            return;
        }
        view->show();
        if (!QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 1; }, 60000))
            ADD_FAILURE() << "the folder was not read";
        // The columns whose text is still missing or does not fit, with the
        // few pixels the style keeps on each side of a cell's text.
        const auto unfit = [&] {
            constexpr int kCellMargins = 6;
            QList<int> columns;
            for (int column = 1; column < 4; ++column) {
                const QString text = view->model()->index(0, column, view->rootIndex()).data().toString();
                if (text.isEmpty() || view->fontMetrics().horizontalAdvance(text) + kCellMargins > view->columnWidth(column))
                    columns << column;
            }
            return columns;
        };
        // A reading thread fills in the size, type and date, and the columns
        // follow on a later layout pass: wait for both.
        if (!QTest::qWaitFor([&] { return unfit().isEmpty(); }, 60000))
            cut = unfit();
        dialog->reject();
    });
    runFileDialog(request, nullptr, {});
    EXPECT_EQ(cut, QList<int>());
}
} // namespace file_dialog_test
