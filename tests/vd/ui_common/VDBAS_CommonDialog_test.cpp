/*
 * Checks how chosen paths become a FileDialogResult, and how ShowOpen and ShowSave work from the
 * shared settings. In most tests a ModalScript holds the answers in advance and records what each
 * dialog was given; the last test drives a real QFileDialog from a timer instead. Both the
 * settings and the current folder of the process outlive a call, so the fixture resets the one and
 * restores the other around each test. In a result, slot 0 of Names is an empty string and the
 * files start at index 1.
 */
#include "vd/ui_common/VDBAS_CommonDialog.h"

#include "interface_fixture.h"
#include "platform/ui/screen.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

namespace VDBAS_CommonDialog_test {
using namespace vd;
using namespace vd::VDBAS_CommonDialog;
using platform::ui::ModalBox;

namespace {

// Gives each test a temporary folder of its own and undoes the two lasting effects of a dialog:
// changed settings and a changed current folder.
class FileDialogs : public InterfaceTest {
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        // Remembered before the test body runs, because an accepted dialog makes the folder of the
        // chosen file current.
        m_workingFolder = QDir::currentPath();
        settings().reset();
    }
    void TearDown() override
    {
        settings().reset();
        // Leaves the temporary folder before m_folder is destroyed and deletes it; some platforms
        // cannot remove a folder that is still current.
        QDir::setCurrent(m_workingFolder);
        InterfaceTest::TearDown();
    }
    QString file(const QString& name) const { return m_folder.filePath(name); }
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QString m_workingFolder;
};

// The backup dialog's settings.
void presetArchiveSettings(const QString& title, const QString& start)
{
    // Each filter pairs the label on display with its pattern. FileName is not set here, so a test
    // that wants a proposed name has to set it itself.
    settings().Filters = {{"Archive Files (*.zip)", "*.zip"}, {"All Files (*.*)", "*.*"}};
    settings().Flags = OFN_HIDEREADONLY;
    settings().Title = title;
    settings().InitialDir = start;
}

} // namespace

TEST(FileDialogResultRule, one_file_keeps_the_folders_separator_and_several_do_not)
{
    // With one file the folder ends in a separator, so Folder followed by Names[1] is the full
    // path again.
    FileDialogResult one = fileDialogResult({"/data/Backup/Backup 2024.zip"});
    EXPECT_FALSE(one.Cancelled);
    EXPECT_EQ(one.Count, 1);
    EXPECT_EQ(one.Folder, "/data/Backup/");
    EXPECT_EQ(one.Names, QStringList({"", "Backup 2024.zip"}));

    // With several files the folder has no final separator, so a caller has to add one before each
    // name. The names keep the order of the choice and are not sorted.
    FileDialogResult three = fileDialogResult({"/data/Backup/c.zip", "/data/Backup/a.zip", "/data/Backup/b.zip"});
    EXPECT_FALSE(three.Cancelled);
    EXPECT_EQ(three.Count, 3);
    EXPECT_EQ(three.Folder, "/data/Backup");
    EXPECT_EQ(three.Names, QStringList({"", "c.zip", "a.zip", "b.zip"}));

    // An empty choice counts as a cancel, yet Names still holds its empty slot 0, so its size is
    // Count + 1 here too.
    FileDialogResult none = fileDialogResult({});
    EXPECT_TRUE(none.Cancelled);
    EXPECT_EQ(none.Count, 0);
    EXPECT_EQ(none.Folder, "");
    EXPECT_EQ(none.Names, QStringList({""}));
}

TEST(FileDialogResultRule, a_choice_of_more_than_200_files_keeps_the_first_200)
{
    QStringList paths;
    // Counting from 1 makes the number in a name equal its index in Names. Of 250 paths, 200 are
    // kept, and with slot 0 that makes 201 entries ending in f200.zip.
    for (int k = 1; k <= 250; ++k)
        paths << QStringLiteral("/data/f%1.zip").arg(k);
    const FileDialogResult result = fileDialogResult(paths);
    EXPECT_EQ(result.Count, 200);
    EXPECT_EQ(result.Names.size(), 201);
    EXPECT_EQ(result.Names.last(), "f200.zip");
}

TEST_F(FileDialogs, open_shows_the_shared_settings_with_the_open_flags_and_makes_the_folder_current)
{
    presetArchiveSettings("Select archive:", folder());
    settings().FileName = "Backup 2024.zip";
    ModalScript script;
    // The answer has to be queued before ShowOpen is called, as that call returns only when the
    // dialog has been answered.
    script.chooseFiles({file("one.zip")});
    const FileDialogResult result = ShowOpen(&mainWindow(), true);
    EXPECT_EQ(result.Folder, folder() + "/");
    EXPECT_EQ(result.Names.value(1), "one.zip");
    // The temporary path may run through a symbolic link, while the current path may be reported
    // resolved, so the comparison uses the canonical form.
    EXPECT_EQ(QDir::currentPath(), QDir(folder()).canonicalPath());

    const auto shown = script.shown(ModalBox::OpenFileDialog);
    // Stops the test if the count is wrong, because the lines below index the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Select archive:");
    EXPECT_EQ(shown[0].text, "Backup 2024.zip");
    // The preset had put OFN_HIDEREADONLY into Flags; opening replaces it with kOpenFlags, and
    // that value also stays in the settings afterwards.
    EXPECT_EQ(shown[0].type, kOpenFlags);
    EXPECT_TRUE(shown[0].details.value("allowMultiple").toBool());
    EXPECT_EQ(shown[0].details.value("initialDir").toString(), folder());
    EXPECT_EQ(shown[0].details.value("filters").toStringList(),
              QStringList({"Archive Files (*.zip)", "All Files (*.*)"}));
    // The settings keep their values, and the next dialog proposes the chosen file.
    EXPECT_EQ(settings().Title, "Select archive:");
    EXPECT_EQ(settings().Flags, kOpenFlags);
    EXPECT_EQ(settings().FileName, file("one.zip"));
}

TEST_F(FileDialogs, several_chosen_files_come_back_in_order_without_the_folders_separator)
{
    ModalScript script;
    script.chooseFiles({file("c.zip"), file("a.zip"), file("b.zip")});
    // A null owner is accepted as well.
    const FileDialogResult result = ShowOpen(nullptr, false);
    EXPECT_EQ(result.Count, 3);
    EXPECT_EQ(result.Folder, folder());
    EXPECT_EQ(result.Names, QStringList({"", "c.zip", "a.zip", "b.zip"}));
    // With several files there is no single name to propose next time, so the settings keep only
    // the folder.
    EXPECT_EQ(settings().FileName, folder());
}

TEST_F(FileDialogs, save_asks_before_overwriting_only_when_its_flags_say_so)
{
    ModalScript script;
    // Answers are used up in order: the first save gets a.zip and the second b.zip.
    script.chooseSaveFile(file("a.zip")).chooseSaveFile(file("b.zip"));
    ShowSave(&mainWindow(), true); // flags left at 0: the default save flags
    EXPECT_EQ(settings().Flags, kDefaultSaveFlags);
    // Flags are now nonzero, so the save dialog keeps them and does not fall back to its defaults.
    // They hold no overwrite flag, which is why the second dialog does not ask.
    presetArchiveSettings("Choose archive location:", folder());
    settings().FileName = "Backup 12-3-2024.zip";
    const FileDialogResult result = ShowSave(&mainWindow(), true);
    EXPECT_EQ(result.Count, 1);
    EXPECT_EQ(result.Names.value(1), "b.zip");

    const auto shown = script.shown(ModalBox::SaveFileDialog);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, kDefaultSaveFlags);
    EXPECT_TRUE(shown[0].details.value("confirmOverwrite").toBool());
    EXPECT_EQ(shown[1].type, OFN_HIDEREADONLY);
    EXPECT_FALSE(shown[1].details.value("confirmOverwrite").toBool());
    EXPECT_FALSE(shown[1].details.value("allowMultiple").toBool());
    EXPECT_EQ(shown[1].text, "Backup 12-3-2024.zip");
}

TEST_F(FileDialogs, cancel_gives_cancelled_and_count_0_and_changes_nothing)
{
    settings().FileName = "keep.zip";
    const QString before = QDir::currentPath();
    ModalScript script;
    // Each kind of dialog takes its own cancel, one for open and one for save.
    script.cancelFileDialog(ModalBox::OpenFileDialog).cancelFileDialog(ModalBox::SaveFileDialog);
    for (const FileDialogResult& result : {ShowOpen(&mainWindow(), true), ShowSave(&mainWindow(), true)}) {
        EXPECT_TRUE(result.Cancelled);
        EXPECT_EQ(result.Count, 0);
        EXPECT_EQ(result.Folder, "");
        EXPECT_EQ(result.Names, QStringList({""}));
    }
    EXPECT_EQ(settings().FileName, "keep.zip");
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(FileDialogs, dialogs_centre_on_their_owner_or_on_the_screen)
{
    auto owner = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // The odd size is chosen to give halves: 100 + (401 - 200) / 2 = 200.5 and 60 + (301 - 100) /
    // 2 = 160.5. Without a window frame, the outer rectangle equals the one set here.
    owner->setGeometry(100, 60, 401, 301);
    EXPECT_EQ(WinProcCenterForm(QSize(200, 100), *owner), QPoint(200, 160)); // 200.5 and 160.5, halves to even
    // The screen's origin is added because it need not be at 0, 0; the centred offset itself is
    // (312, 234).
    EXPECT_EQ(WinProcCenterScreen(QSize(400, 300)),
              platform::ui::screenOrigin() + QPoint((1024 - 400) / 2, (768 - 300) / 2));
}

// The real dialog, answered by a zero-delay timer.
TEST_F(FileDialogs, the_real_open_dialog_stands_centred_on_its_owner)
{
    QFile(file("one.zip")).open(QIODevice::WriteOnly);
    presetArchiveSettings("Select archive:", folder());
    auto owner = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    owner->setGeometry(100, 60, 700, 500);
    owner->show();
    QPoint expected, actual;
    // Has to be armed before ShowOpen, which blocks in the dialog's own event loop; the timer
    // fires inside that loop, when the dialog is already up.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog on display";
            return;
        }
        // Measured while the dialog is still on display, since it is gone once ShowOpen returns.
        // Both points are stored outside the lambda and compared afterwards.
        expected = WinProcCenterForm(dialog->frameGeometry().size(), *owner);
        actual = dialog->frameGeometry().topLeft();
        dialog->selectFile(file("one.zip"));
        // QFileDialog declares accept() protected while QDialog has it public, hence the cast. The
        // call is virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's own Open button
    });
    const FileDialogResult result = ShowOpen(owner.get(), true);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(result.Names.value(1), "one.zip");
}
} // namespace VDBAS_CommonDialog_test
