// Applying the waiting patches: files of no series first, each series in
// strict revision order one patch a pass, a gap stopping its series, and the
// six commands on a small tree.
#include "updater/vendrel/modMain.h"
#include "updater/vendrel/modUpdate.h"
#include "updater/vendrel/picUpdates.h"

#include "tests/support/modal_script.h"
#include "tests/support/program/file_step_hook.h"
#include "tests/updater/launcher_fixture.h"
#include "platform/com/server_library.h"
#include "updater/update_registry.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/seams_context.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace apply_updates_test {
using namespace vendrel;

namespace {
const QString kDone = QStringLiteral("Updating complete, please restart Vendrel.");
}

class ApplyUpdates : public LauncherInstallation {
protected:
    // A patch that leaves "applied/<name>.txt" behind.
    void writeTracedPatch(const QString& name)
    {
        writePatch(name, std::vector<PatchStep>{{command::CopyNew, name + ".txt", QStringLiteral("applied\\")}},
                   {{name + ".txt", name.toUtf8()}});
    }
    bool applied(const QString& name) const { return QFileInfo::exists(path("applied/" + name + ".txt")); }
    // One start of the launcher; returns the texts of the boxes it showed.
    QStringList start(int boxes)
    {
        ModalScript script;
        for (int i = 0; i < boxes; ++i)
            script.answerMessageBox(1);
        modMain::StartLauncher();
        QStringList texts;
        for (const auto& record : script.shown())
            texts << record.text;
        return texts;
    }
};

TEST_F(ApplyUpdates, applies_a_series_in_order_over_passes_and_deletes_its_files)
{
    setRegistryText(updater::kVendrelKey, "Revision_P", "4");
    writeTracedPatch("_P_6.pmu");
    writeTracedPatch("_P_5.pmu");
    EXPECT_EQ(start(1), QStringList{kDone});
    EXPECT_TRUE(applied("_P_5.pmu") && applied("_P_6.pmu"));
    EXPECT_EQ(revision("Revision_P"), "6");
    EXPECT_FALSE(patchWaits("_P_5.pmu") || patchWaits("_P_6.pmu"));
    EXPECT_FALSE(mainProgramStarted(500));
}

// Nothing was applied, so the start needs no restart: the program starts.
TEST_F(ApplyUpdates, a_gap_in_a_series_keeps_its_patches_and_says_so_at_every_start)
{
    setRegistryText(updater::kVendrelKey, "Revision_P", "4");
    writeTracedPatch("_P_6.pmu");
    const QStringList expected{"Program patching cannot continue because you are missing update #5."};
    EXPECT_EQ(start(1), expected);
    EXPECT_EQ(start(1), expected);
    EXPECT_TRUE(QTest::qWaitFor([this] { return mainProgramStarts().size() == 2; }, 30000));
    EXPECT_TRUE(patchWaits("_P_6.pmu"));
    EXPECT_FALSE(applied("_P_6.pmu"));
    EXPECT_EQ(revision("Revision_P"), "4");
}

TEST_F(ApplyUpdates, both_series_advance_together_without_gap_messages)
{
    setRegistryText(updater::kVendrelKey, "Revision_P", "4");
    setRegistryText(updater::kVendrelKey, "Revision_H", "7");
    writeTracedPatch("_P_5.pmu");
    writeTracedPatch("_H_9.pmu");
    writeTracedPatch("_H_8.pmu");
    EXPECT_EQ(start(1), QStringList{kDone});
    EXPECT_TRUE(applied("_P_5.pmu") && applied("_H_8.pmu") && applied("_H_9.pmu"));
    EXPECT_EQ(revision("Revision_P"), "5");
    EXPECT_EQ(revision("Revision_H"), "9");
}

// A download stopped between its copy and its rename leaves
// "<name>.pmu.copying" behind: never a whole patch, so the launcher neither
// applies it nor counts it as waiting, and the program starts. The copy is
// left for the downloader, which removes it at its next start.
TEST_F(ApplyUpdates, a_copy_left_by_a_stopped_download_is_never_taken_for_a_patch)
{
    const struct {
        const char* what;
        bool patchBeforeIt;
        QStringList firstStart;
    } cases[] = {
        {"alone", false, {}},
        {"beside the patch before it", true, {kDone}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRegistryText(updater::kVendrelKey, "Revision_P", "4");
        QFile::remove(path("vd-started.txt"));
        writeFile("Data/Update/_P_6.pmu.copying", "PK\x03\x04 cut short");
        if (c.patchBeforeIt)
            writeTracedPatch("_P_5.pmu");
        EXPECT_EQ(start(int(c.firstStart.size())), c.firstStart);
        if (!c.firstStart.isEmpty()) {
            EXPECT_EQ(start(0), QStringList());
        }
        EXPECT_TRUE(mainProgramStarted());
        EXPECT_EQ(applied("_P_5.pmu"), c.patchBeforeIt);
        EXPECT_EQ(revision("Revision_P"), c.patchBeforeIt ? "5" : "4");
        EXPECT_TRUE(patchWaits("_P_6.pmu.copying"));
    }
}

// The registry refuses the revision once the patch file is gone (its save
// fails): the patch does not count done. The record stays, nothing more is
// applied and one box names the registry file and why, instead of "Updating
// complete"; the next start records the revision and goes on with the next
// patch.
TEST_F(ApplyUpdates, a_revision_that_cannot_be_recorded_keeps_the_record_and_the_next_start_finishes_the_patch)
{
    setRegistryText(updater::kVendrelKey, "Revision_P", "4");
    writeTracedPatch("_P_5.pmu");
    writeTracedPatch("_P_6.pmu");
    // A folder at the registry's temporary name makes every save fail.
    const QString blocked = path("registry.reg.saving");
    const vd::FileSteps real = vd::FileSteps::real();
    vd::FileSteps failing = real;
    failing.removeIn = [&](const vd::GuardedFolder& folder, const QString& name) {
        if (name == "_P_5.pmu")
            QDir().mkpath(blocked + "/held");
        return real.removeIn(folder, name);
    };
    vd::seams().Files = failing;
    const QStringList shown = start(1);
    vd::seams().Files = real;
    ASSERT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
    EXPECT_EQ(shown[0], "The file " + path("registry.reg")
                            + " cannot be written: Is a directory. The update _P_5.pmu was applied, but its revision 5 "
                              "was not recorded; it will be recorded at the next start.");
    EXPECT_EQ(revision("Revision_P"), "4");
    EXPECT_TRUE(applied("_P_5.pmu"));
    EXPECT_FALSE(applied("_P_6.pmu"));
    EXPECT_TRUE(QFileInfo::exists(path("Data/Update/Undo/journal.txt")));
    // The program folder is whole: the program starts.
    EXPECT_TRUE(mainProgramStarted());

    ASSERT_TRUE(QDir(blocked).removeRecursively());
    EXPECT_EQ(start(1), QStringList{kDone});
    EXPECT_EQ(revision("Revision_P"), "6");
    EXPECT_TRUE(applied("_P_6.pmu"));
    EXPECT_EQ(start(0), QStringList());
    EXPECT_TRUE(QTest::qWaitFor([this] { return mainProgramStarts().size() == 2; }, 30000));
}

// One patch applied and the next one failing in the same start: the failure
// is the last word, never followed by the word that the update is complete;
// the program starts with the first patch in place, and the failed one waits.
TEST_F(ApplyUpdates, a_patch_that_fails_after_another_was_applied_is_not_followed_by_the_word_of_success)
{
    writeTracedPatch("_P_1.pmu");
    writePatch("_P_2.pmu", std::vector<PatchStep>{{command::CopyNew, "two.txt", "applied\\"}, {command::Run, "fail.sh", ""}},
               {{"two.txt", "two"}, {"fail.sh", "#!/bin/sh\nexit 3\n"}});
    const QStringList shown = start(1);
    ASSERT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
    EXPECT_TRUE(shown[0].startsWith("Update _P_2.pmu, instruction 2 of 2 (run fail.sh): fail.sh ended with exit status 3"))
        << shown[0].toStdString();
    EXPECT_TRUE(applied("_P_1.pmu"));
    EXPECT_FALSE(QFileInfo::exists(path("applied/two.txt")));
    EXPECT_EQ(revision("Revision_P"), "1");
    EXPECT_TRUE(patchWaits("_P_2.pmu"));
    EXPECT_TRUE(mainProgramStarted());
}

// A program file or folder that the system refuses while a patch runs (a
// read-only file system, a failing disk) is one "Update Error" box naming
// it, the system's reason and the patch put back, and no word that the
// update is complete: the installation is as it was, the program starts and
// the patch waits for the next start.
TEST_F(ApplyUpdates, a_program_file_the_system_refuses_is_one_box_naming_it_and_the_patch_is_put_back)
{
    writeFile("old.txt", "old");
    writePatch("_P_1.pmu", std::vector<PatchStep>{{command::Delete, "old.txt", ""}}, {});
    const auto before = installationSnapshot();
    const vd::FileSteps real = vd::FileSteps::real();
    vd::FileSteps readOnly = real;
    readOnly.removeIn = [&real](const vd::GuardedFolder& folder, const QString& name) {
        if (name != "old.txt")
            return real.removeIn(folder, name);
        errno = EROFS;
        return false;
    };
    vd::seams().Files = readOnly;
    const QStringList shown = start(1);
    vd::seams().Files = real;
    EXPECT_EQ(shown, QStringList{"The file " + path("old.txt") + " cannot be written: Read-only file system. The "
                                 "update _P_1.pmu was not applied (instruction 1 of 1, delete old.txt): what it had "
                                 "changed was put back."});
    EXPECT_EQ(installationSnapshot(), before);
    EXPECT_TRUE(patchWaits("_P_1.pmu"));
    EXPECT_TRUE(mainProgramStarted());
}

// The undo record cannot reach the disk (its flush fails) at each of its
// writes for a one-instruction patch: the empty record, before anything
// changed; the kept copy of the file the instruction replaces; the
// completion, after the instruction ran. One box names the record's file and
// the system's reason, whatever the patch changed is put back, the program
// starts, and the patch waits for the next start.
TEST_F(ApplyUpdates, an_undo_record_that_cannot_reach_the_disk_is_told_as_its_file_and_the_patch_is_put_back)
{
    const QString journal = path("Data/Update/Undo/journal.txt");
    const QString told = "The file " + journal + " cannot be written: Input/output error. The update _P_1.pmu was not "
                         "applied";
    const struct {
        const char* write;
        QByteArray firstLine;
        QString notDone;
    } rows[] = {
        {"the empty record", "\n", "; nothing of it was changed."},
        {"the kept copy", "K\t", " (instruction 1 of 1, replace old.txt new.txt): what it had changed was put back."},
        {"the completion", "D\t", ": what it had changed was put back."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.write);
        QFile::remove(path("vd-started.txt"));
        writeFile("old.txt", "old");
        writePatch("_P_1.pmu", std::vector<PatchStep>{{command::Replace, "old.txt", "new.txt"}}, {{"new.txt", "new"}});
        const auto before = installationSnapshot();
        const vd::FileSteps real = vd::FileSteps::real();
        vd::FileSteps failing = real;
        // The record's write whose last line (with its line end) begins as the row's.
        failing.flushFile = [&](int fd) {
            QFile file(QStringLiteral("/proc/self/fd/%1").arg(fd));
            const bool record = file.symLinkTarget().endsWith("/journal.txt.partial");
            const QList<QByteArray> lines = record && file.open(QIODevice::ReadOnly) ? file.readAll().split('\n')
                                                                                     : QList<QByteArray>();
            const QByteArray last = lines.size() > 1 ? lines[lines.size() - 2] + '\n' : QByteArray();
            if (record && last.startsWith(row.firstLine)) {
                errno = EIO;
                return false;
            }
            return real.flushFile(fd);
        };
        vd::seams().Files = failing;
        const QStringList shown = start(1);
        vd::seams().Files = real;
        EXPECT_EQ(shown, QStringList{told + row.notDone});
        EXPECT_TRUE(mainProgramStarted());
        EXPECT_EQ(installationSnapshot(), before);
        EXPECT_TRUE(patchWaits("_P_1.pmu"));
        EXPECT_FALSE(QFileInfo::exists(journal));
        EXPECT_EQ(revision("Revision_P"), "<missing>");
    }
}

// The copy of the file a patch replaces, kept to put it back, cannot be made:
// the undo folder's disk is full as the copy is flushed, or a fifo stands at
// the file's name. One box names the file that failed and the system's
// reason; nothing changed, the program starts, and the patch waits for the
// next start.
TEST_F(ApplyUpdates, a_kept_copy_that_cannot_be_made_is_told_as_the_file_that_failed)
{
    const QString notDone = ". The update _P_1.pmu was not applied (instruction 1 of 1, replace old.txt new.txt): "
                            "what it had changed was put back.";
    const vd::FileSteps real = vd::FileSteps::real();
    vd::FileSteps fullUndoFolder = real;
    fullUndoFolder.flushFile = [&](int fd) {
        if (QFile(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget().endsWith("/Undo/kept0.copying")) {
            errno = ENOSPC;
            return false;
        }
        return real.flushFile(fd);
    };
    const struct {
        const char* what;
        std::function<void()> plant;
        vd::FileSteps steps;
        QString told;
    } rows[] = {
        {"a full undo folder", [&] { writeFile("old.txt", "old"); }, fullUndoFolder,
         "The file " + path("Data/Update/Undo/kept0") + " cannot be written: No space left on device"},
        {"a fifo at the replaced file's name",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path("old.txt")).constData(), 0600), 0); }, real,
         "The file " + path("old.txt") + " cannot be opened and was not read: it is not a plain file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QFile::remove(path("old.txt"));
        QFile::remove(path("vd-started.txt"));
        row.plant();
        writePatch("_P_1.pmu", std::vector<PatchStep>{{command::Replace, "old.txt", "new.txt"}}, {{"new.txt", "new"}});
        const auto before = installationSnapshot();
        vd::seams().Files = row.steps;
        const QStringList shown = start(1);
        vd::seams().Files = real;
        EXPECT_EQ(shown, QStringList{row.told + notDone});
        EXPECT_TRUE(mainProgramStarted());
        EXPECT_EQ(installationSnapshot(), before);
        EXPECT_TRUE(patchWaits("_P_1.pmu"));
        EXPECT_EQ(revision("Revision_P"), "<missing>");
    }
}

TEST_F(ApplyUpdates, a_file_of_no_series_goes_first_and_a_missing_revision_expects_number_1)
{
    // setup.pmu writes the file first; _P_1 then replaces it.
    writePatch("setup.pmu", std::vector<PatchStep>{{command::CopyNew, "settings.txt", ""}},
               {{"settings.txt", "from setup"}});
    writePatch("_P_1.pmu", std::vector<PatchStep>{{command::Replace, "settings.txt", "new.txt"}},
               {{"new.txt", "from _P_1"}});
    EXPECT_EQ(start(1), QStringList{kDone});
    EXPECT_EQ(readFile("settings.txt"), "from _P_1");
    EXPECT_EQ(revision("Revision_P"), "1");
    EXPECT_EQ(revision("Revision_H"), "<missing>");
}

TEST_F(ApplyUpdates, revisions_are_wide_numbers)
{
    setRegistryText(updater::kVendrelKey, "Revision_H", "4294967296");
    writeTracedPatch("_H_4294967297.pmu");
    EXPECT_EQ(start(1), QStringList{kDone});
    EXPECT_EQ(revision("Revision_H"), "4294967297");
}

TEST_F(ApplyUpdates, carries_out_the_commands_on_a_small_tree)
{
    writeFile("Help/old.html", "old");
    writeFile("Help/page.html", "page");
    writeFile("notes.txt", "notes");
    writeFile("vd.cfg", "version 1");
    writePatch("_P_1.pmu",
               std::vector<PatchStep>{{command::CopyNew, "intro.html", "Help\\Guides\\any name"},
                                      {command::Delete, "Help\\old.html", ""},
                                      {command::Rename, "Help\\page.html", "renamed.html"},
                                      {command::Move, "notes.txt", "Help"},
                                      {command::Replace, "vd.cfg", "vd.cfg.new"},
                                      {9, "ignored", "ignored"}},
               {{"intro.html", "intro"}, {"vd.cfg.new", "version 2"}});
    EXPECT_EQ(start(1), QStringList{kDone});
    const std::map<QString, QByteArray> expected{{"Help/", ""},
                                                 {"Help/Guides/", ""},
                                                 {"Help/Guides/intro.html", "intro"},
                                                 {"Help/renamed.html", "page"},
                                                 {"Help/notes.txt", "notes"},
                                                 {"vd.cfg", "version 2"}};
    auto tree = installationSnapshot();
    std::erase_if(tree, [](const auto& entry) {
        return entry.first == "vd" || entry.first == "Arkbel.so" || entry.first == "Data/";
    });
    EXPECT_EQ(tree, expected);
}

TEST_F(ApplyUpdates, a_missing_file_is_reported_and_the_later_instructions_still_run)
{
    writeFile("keep.txt", "keep");
    writePatch("_P_1.pmu",
               std::vector<PatchStep>{{command::Delete, "gone.txt", ""},
                                      {command::Rename, "Help\\gone.html", "x.html"},
                                      {command::Move, "gone.txt", "Help"},
                                      {command::CopyNew, "added.txt", ""}},
               {{"added.txt", "added"}});
    EXPECT_EQ(start(4), (QStringList{"Update: Attempting to delete non-existant file: " + root() + "/gone.txt",
                                     "Update: Attempting to rename non-existant file: /Help/gone.html",
                                     "Update: Attempting to move non-existant file: " + root() + "/gone.txt",
                                     kDone}));
    EXPECT_EQ(readFile("added.txt"), "added");
    EXPECT_EQ(revision("Revision_P"), "1");
}

TEST_F(ApplyUpdates, a_patch_without_instructions_is_dropped_with_its_mark_and_raises_no_revision)
{
    writePatch("_P_1.pmu", std::nullopt, {{"payload.txt", "x"}});
    writePatch("_H_1.pmu", std::vector<PatchStep>{});
    setRegistryText(updater::kDownloadMarksKey, "_P_1.pmu", "DOWNLOADED");
    setRegistryText(updater::kDownloadMarksKey, "_H_1.pmu", "DOWNLOADED");
    ModalScript script;
    for (int i = 0; i < 5; ++i)
        script.answerMessageBox(1);
    modMain::StartLauncher();
    std::vector<std::pair<QString, QString>> boxes;
    for (const auto& record : script.shown())
        boxes.emplace_back(record.title, record.text);
    const QString none = "This update contains no instructions as to what should be done, it is an invalid update file.";
    const std::vector<std::pair<QString, QString>> expected{
        {"Update Error", none},
        {"Error with Update", none},
        {"Update Error", "This update does not contain a valid instruction file, this update cannot be applied."},
        {"Error with Update", none},
        {"Update Complete", kDone}};
    EXPECT_EQ(boxes, expected);
    EXPECT_FALSE(patchWaits("_P_1.pmu") || patchWaits("_H_1.pmu"));
    EXPECT_EQ(revision("Revision_P"), "<missing>");
    EXPECT_EQ(revision("Revision_H"), "<missing>");
    EXPECT_EQ(mark("_P_1.pmu"), "<missing>");
    EXPECT_EQ(mark("_H_1.pmu"), "<missing>");
}

TEST_F(ApplyUpdates, fills_the_bars_and_shows_the_unzip_status)
{
    writeTracedPatch("_P_1.pmu");
    launcher().UpdateFiles = {{"_P_1.pmu", false}};
    picUpdates window;
    launcher().Window = &window;
    EXPECT_EQ(window.updateBarWidth(), 15);
    modUpdate::APPLY_Updates();
    EXPECT_EQ(window.updateBarWidth(), 5415);
    EXPECT_EQ(window.instructionBarWidth(), 5415);
    EXPECT_EQ(window.statusText(), "");
    window.Progress_UPDATE(0, 3);
    window.Progress_INSTRUCTIONS(1, 4);
    EXPECT_EQ(window.updateBarWidth(), 1353);
    EXPECT_EQ(window.instructionBarWidth(), 1353);
    EXPECT_EQ(window.Width(), 5655);
    EXPECT_EQ(window.Height(), 2295);
}

// Every change a patch makes in the program folder, and the removal of its
// undo record after it, reach the disk in that order: a power cut never
// leaves a record that rolls back a patch whose changes were lost, nor one
// that comes back after the patch went through.
TEST_F(ApplyUpdates, the_program_folders_are_flushed_before_the_undo_record_goes_and_its_removal_is_flushed)
{
    writeFile("Help/old.html", "old");
    writeFile("Help/page.html", "page");
    writeFile("vd.cfg", "version 1");
    writePatch("_P_1.pmu",
               std::vector<PatchStep>{{command::CopyNew, "intro.html", "Guides\\any name"},
                                      {command::Delete, "Help\\old.html", ""},
                                      {command::Rename, "Help\\page.html", "renamed.html"},
                                      {command::Replace, "vd.cfg", "vd.cfg.new"}},
               {{"intro.html", "intro"}, {"vd.cfg.new", "version 2"}});
    struct Step {
        char kind; // 'c' a change of a folder's entries, 's' a flush of a folder's entries
        QString folder;
        QString name;
    };
    std::vector<Step> steps;
    const auto record = [&steps](char kind, const QString& path) {
        const QFileInfo info(QDir::cleanPath(path));
        steps.push_back({kind, kind == 's' ? info.absoluteFilePath() : info.absolutePath(), info.fileName()});
    };
    vd::FileSteps recording = vd::FileSteps::real();
    const vd::FileSteps real = vd::FileSteps::real();
    recording.rename = [&](const QString& from, const QString& to) { return record('c', to), real.rename(from, to); };
    recording.remove = [&](const QString& path) { return record('c', path), real.remove(path); };
    recording.syncFolder = [&](const QString& folder) { return record('s', folder), real.syncFolder(folder); };
    const auto entry = [](const vd::GuardedFolder& folder, const QString& name) { return folder.shownPath() + '/' + name; };
    recording.renameBetween = [&](const vd::GuardedFolder& from, const QString& name, const vd::GuardedFolder& to,
                                  const QString& newName) {
        return record('c', entry(to, newName)), real.renameBetween(from, name, to, newName);
    };
    recording.removeIn = [&](const vd::GuardedFolder& folder, const QString& name) {
        return record('c', entry(folder, name)), real.removeIn(folder, name);
    };
    recording.flushFolder = [&](const vd::GuardedFolder& folder) {
        return record('s', folder.shownPath()), real.flushFolder(folder);
    };
    vd::seams().Files = recording;
    const QStringList shown = start(1);
    vd::seams().Files = real;
    EXPECT_EQ(shown, QStringList{kDone});
    EXPECT_EQ(readFile("Help/renamed.html"), "page");
    EXPECT_FALSE(QFileInfo::exists(path("Help/old.html")));

    std::size_t journalGone = steps.size();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == 'c' && steps[i].name == "journal.txt")
            journalGone = i; // the last change of the record: its removal
    ASSERT_LT(journalGone, steps.size()) << "the undo record was never removed";
    const QString undoFolder = steps[journalGone].folder;
    const auto flushedBetween = [&](const QString& folder, std::size_t from, std::size_t to) {
        return std::any_of(steps.begin() + std::ptrdiff_t(from), steps.begin() + std::ptrdiff_t(to),
                           [&](const Step& s) { return s.kind == 's' && s.folder == folder; });
    };
    for (std::size_t i = 0; i < journalGone; ++i) {
        const Step& s = steps[i];
        if (s.kind == 'c' && s.folder != undoFolder) {
            EXPECT_TRUE(flushedBetween(s.folder, i + 1, journalGone)) << "unflushed before the record went: " << s.folder.toStdString() << "/" << s.name.toStdString();
        }
    }
    EXPECT_TRUE(flushedBetween(undoFolder, journalGone + 1, steps.size())) << "the removal of the undo record is never flushed";
    // The removals go through the file steps, so the check above saw them.
    for (const QString name : {"old.html", "page.html"})
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const Step& s) { return s.kind == 'c' && s.name == name; }))
            << name.toStdString();
    // The new folder's name is flushed in the program folder.
    EXPECT_TRUE(flushedBetween(QFileInfo(path("Guides")).absolutePath(), 0, journalGone));
}

// A launcher killed before any one of the file steps of a patch with a run
// step: the next start finishes the patch (once its completion is recorded)
// or rolls it back (before), silently, so that the files, the revision and
// the patch file agree, and nothing of the patch or its record is left in
// the temporary and undo folders; the start after applies a rolled-back
// patch once more, and the program starts after at most that one box. A
// patch is never applied twice: its rename would then find its file gone.
TEST_F(ApplyUpdates, a_launcher_killed_at_each_file_step_leaves_a_patch_finished_or_rolled_back_never_applied_twice)
{
    const auto prepare = [this] {
        setRegistryText(updater::kVendrelKey, "Revision_P", "4");
        writeFile("vd.cfg", "version 1");
        writeFile("Help/page.html", "page");
        QFile::remove(path("Help/renamed.html"));
        writePatch("_P_5.pmu",
                   std::vector<PatchStep>{{command::Replace, "vd.cfg", "vd.cfg.new"},
                                          {command::Run, "note.sh", ""},
                                          {command::Rename, "Help\\page.html", "renamed.html"}},
                   {{"vd.cfg.new", "version 2"}, {"note.sh", "#!/bin/sh\nexit 0\n"}});
    };
    // What the patch and its undo record leave in their folders.
    const auto leftovers = [this] {
        QStringList left;
        for (const char* folder : {"Data/Update/Temp", "Data/Update/Undo"})
            for (const QString& name : QDir(path(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System))
                left << QString(folder) + "/" + name;
        return left;
    };
    const auto state = [this] {
        const bool old = readFile("vd.cfg") == "version 1" && readFile("Help/page.html") == "page"
                         && !QFileInfo::exists(path("Help/renamed.html")) && patchWaits("_P_5.pmu")
                         && revision("Revision_P") == "4";
        const bool patched = readFile("vd.cfg") == "version 2" && readFile("Help/renamed.html") == "page"
                             && !QFileInfo::exists(path("Help/page.html")) && !patchWaits("_P_5.pmu")
                             && revision("Revision_P") == "5";
        return old ? QString("old") : patched ? QString("patched") : QString("mixed");
    };
    // The patch applied as the launcher applies it, without its window.
    const auto apply = [] {
        platform::com::registerServerLibrary(launcher().ProgramFolder + "/Arkbel.so");
        launcher().UpdateFiles = {{"_P_5.pmu", false}};
        modUpdate::APPLY_Updates();
    };
    prepare();
    int steps = 0;
    vd::seams().Files = vd::testing_steps::beforeEachStep([&steps] { ++steps; });
    apply();
    vd::seams().Files = vd::FileSteps::real();
    ASSERT_EQ(state(), "patched");

    int seen[2] = {0, 0};
    for (int killAt = 1; killAt <= steps; ++killAt) {
        SCOPED_TRACE(testing::Message() << "killed before step " << killAt << " of " << steps);
        QDir(path("Data/Update/Undo")).removeRecursively();
        prepare();
        ASSERT_TRUE(vd::testing_steps::killedBeforeStepInChild(killAt, apply));

        ModalScript script;
        modUpdate::settleInterruptedPatch();
        const QString settled = state();
        ASSERT_NE(settled, "mixed");
        ++seen[settled == "patched" ? 1 : 0];
        EXPECT_TRUE(script.shown().empty());
        // What a kill left beside it goes when the next patch begins.
        EXPECT_FALSE(QFileInfo::exists(path("Data/Update/Undo/journal.txt")));

        // The program starts after at most one box.
        EXPECT_EQ(start(settled == "old" ? 1 : 0), settled == "old" ? QStringList{kDone} : QStringList());
        EXPECT_EQ(state(), "patched");
        EXPECT_EQ(leftovers(), QStringList());
        QFile::remove(path("vd-started.txt"));
        EXPECT_EQ(start(0), QStringList());
        EXPECT_TRUE(mainProgramStarted());
        EXPECT_EQ(QDir(path("Help")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"renamed.html"});
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}
} // namespace apply_updates_test
