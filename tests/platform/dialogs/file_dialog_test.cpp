#include "platform/dialogs/file_dialog.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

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
