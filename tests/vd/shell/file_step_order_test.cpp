// Every writer of the program's data files keeps one order of file steps:
// a file is flushed before it is renamed into place, no file is removed
// that a later rename of the same write replaces, and every folder whose
// entries the write changed is flushed before the write returns. The
// writers are listed in one table; a new writer is one more row.
#include "tests/support/program/temp_installation.h"

#include "platform/grid/grid.h"
#include "vd/core/core_context.h"
#include "vd/core/file_replacement_batch.h"
#include "vd/core/file_set.h"
#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/modMain.h"
#include "vd/core/seams_context.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/modBrowser.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <unistd.h>

using namespace vd;

namespace {

// One file step as it was asked for. Calls that name a path, a descriptor or an entry of a guarded
// folder all come down to these few kinds and plain path text, so the checks can compare steps of
// different calls. Only a rename fills target; the other kinds leave it empty.
struct Step {
    enum Kind { WriteFlushed, Rename, Remove, SyncFolder, FlushFile, FlushFileSystem } kind;
    QString path; // the file or folder; for a rename its source
    QString target;
};

// The flush steps get a descriptor and no name, so the name is read from the link that Linux keeps
// for each open descriptor under /proc/self/fd. The descriptor must still be open; for a closed
// one there is no link and the result is empty.
QString pathOfDescriptor(int fd)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

// The cleaned absolute folder that holds the path: "/t/Info/_BHP.vdi" gives "/t/Info". This is the
// form in which folder flushes are recorded too.
QString folderOf(const QString& path) { return QDir::cleanPath(QFileInfo(path).absolutePath()); }

// The real steps, each recorded before it is taken.
class StepRecorder {
public:
    // Puts a recording wrapper around the real steps and installs the set in seams(), where the
    // writers pick it up. The wrappers hold a copy of the real steps, so they outlive this
    // constructor's locals, but they hold the recorder itself by pointer: it must stay alive and
    // in place while the set is installed.
    StepRecorder()
    {
        const FileSteps real = FileSteps::real();
        // Starting from a copy keeps a working real step in a member that is not wrapped below.
        FileSteps recorded = real;
        // The comma runs add() first and then returns the real step's result, so the writer sees
        // the same success or failure as without the recorder, and a step that fails is recorded
        // as well.
        recorded.writeFlushed = [=, this](const QString& path, const QByteArray& bytes) {
            return add({Step::WriteFlushed, path, {}}), real.writeFlushed(path, bytes);
        };
        recorded.rename = [=, this](const QString& from, const QString& to) {
            return add({Step::Rename, from, to}), real.rename(from, to);
        };
        recorded.remove = [=, this](const QString& path) { return add({Step::Remove, path, {}}), real.remove(path); };
        // Cleaning drops a trailing slash, so a flush of "/t/Portfolio/" is kept as
        // "/t/Portfolio", as folderOf() would give it.
        recorded.syncFolder = [=, this](const QString& folder) {
            return add({Step::SyncFolder, QDir::cleanPath(folder), {}}), real.syncFolder(folder);
        };
        recorded.flushFile = [=, this](int fd) { return add({Step::FlushFile, pathOfDescriptor(fd), {}}), real.flushFile(fd); };
        recorded.flushFileSystem = [=, this](int fd) {
            return add({Step::FlushFileSystem, pathOfDescriptor(fd), {}}), real.flushFileSystem(fd);
        };
        // Steps inside a guarded folder get the folder and a bare name. Joining the two gives a
        // full path, so a file flushed through one kind of call is recognised when it is renamed
        // through the other.
        const auto entry = [](const GuardedFolder& folder, const QString& name) { return folder.shownPath() + '/' + name; };
        recorded.writeFlushedIn = [=, this](const GuardedFolder& folder, const QString& name, const QByteArray& bytes) {
            return add({Step::WriteFlushed, entry(folder, name), {}}), real.writeFlushedIn(folder, name, bytes);
        };
        recorded.renameBetween = [=, this](const GuardedFolder& from, const QString& name, const GuardedFolder& to,
                                           const QString& newName) {
            return add({Step::Rename, entry(from, name), entry(to, newName)}), real.renameBetween(from, name, to, newName);
        };
        recorded.removeIn = [=, this](const GuardedFolder& folder, const QString& name) {
            return add({Step::Remove, entry(folder, name), {}}), real.removeIn(folder, name);
        };
        recorded.flushFolder = [=, this](const GuardedFolder& folder) {
            return add({Step::SyncFolder, QDir::cleanPath(folder.shownPath()), {}}), real.flushFolder(folder);
        };
        seams().Files = recorded;
    }
    // Installs the real steps, not the set found by the constructor, so the lifetimes of two
    // recorders must not overlap: the end of one would also stop the recording of the other.
    ~StepRecorder() { seams().Files = FileSteps::real(); }

    // The faults in the order of the steps recorded, one line each.
    QStringList faults() const
    {
        // Each step is judged by the steps before and after it in the list. One step can give two
        // lines, for example a rename with neither a flush before it nor a folder flush after it.
        // The list write f.new, rename f.new to f, flush folder gives none.
        QStringList found;
        for (std::size_t i = 0; i < m_steps.size(); ++i) {
            const Step& step = m_steps[i];
            if (step.kind == Step::Rename && !flushedBefore(step.path, i))
                found << QStringLiteral("renamed before its flush: ") + step.path;
            // Removing a file that no later rename brings back is no fault here; only the gap in
            // which neither the old nor the new file would be in place counts.
            if (step.kind == Step::Remove && renamedOverLater(step.path, i))
                found << QStringLiteral("removed before its replacement is in place: ") + step.path;
            // Renames and removals change the entries of a folder, and such a change can be lost
            // in a crash until the folder itself is flushed. A flushed write alone is not held to
            // this.
            if ((step.kind == Step::Rename || step.kind == Step::Remove) && !folderFlushedAfter(step, i))
                found << QStringLiteral("folder not flushed after the change of ") + step.path;
        }
        return found;
    }
    // Lets a test tell a writer without faults from one whose steps never reached the recorder.
    std::size_t size() const { return m_steps.size(); }

private:
    void add(Step step)
    {
        // The lock keeps the list whole if a writer takes steps on several threads. The checks
        // read the list without it, so they belong after the write has returned.
        std::lock_guard lock(m_mutex);
        m_steps.push_back(std::move(step));
    }
    // Searches the steps before index at for a flush of this file, whether part of a flushed write
    // or through a descriptor. A flush of the whole file system counts for whichever file is asked
    // about. For the first step there is nothing to search, so a rename at index 0 is reported.
    bool flushedBefore(const QString& path, std::size_t at) const
    {
        for (std::size_t i = 0; i < at; ++i) {
            const Step& step = m_steps[i];
            if (((step.kind == Step::WriteFlushed || step.kind == Step::FlushFile) && QFileInfo(step.path) == QFileInfo(path))
                || step.kind == Step::FlushFileSystem)
                return true;
        }
        return false;
    }
    // Searches the steps after index at for a rename whose target is this path. With remove f at 1
    // and rename f.new to f at 2, the removal at 1 is found.
    bool renamedOverLater(const QString& path, std::size_t at) const
    {
        for (std::size_t i = at + 1; i < m_steps.size(); ++i)
            if (m_steps[i].kind == Step::Rename && QDir::cleanPath(m_steps[i].target) == QDir::cleanPath(path))
                return true;
        return false;
    }
    bool folderFlushedAfter(const Step& change, std::size_t at) const
    {
        // For a rename the folder looked for is that of the target, where the new name appears.
        // One later flush serves several changes in the same folder.
        const QString folder = folderOf(change.kind == Step::Rename ? change.target : change.path);
        for (std::size_t i = at + 1; i < m_steps.size(); ++i)
            if (m_steps[i].kind == Step::SyncFolder && QFileInfo(m_steps[i].path) == QFileInfo(folder))
                return true;
        return false;
    }

    std::mutex m_mutex;
    std::vector<Step> m_steps;
};

// The table's functions are not members of the fixture, so the protected helpers they need are
// made public here. The grid is a member so that it lives from a writer's preparation, through its
// write, until TearDown has cleared the pointer to it.
class FileStepOrder : public TempInstallation {
public:
    // For the writers of the table.
    using TempInstallation::path;
    using TempInstallation::root;
    using TempInstallation::writeFile;
    platform::grid::Grid favouritesGrid{QStringLiteral("lstURLs")};

protected:
    void TearDown() override
    {
        // The program's contexts outlive the fixture. The pointer must go before the grid is
        // destroyed, and the path before the temporary installation is taken down.
        htmlViews().FavouritesGrid = nullptr;
        core().UrlPath.clear();
        TempInstallation::TearDown();
    }
};

// One row of the table. The preparation runs before the recorder exists, so its file steps are not
// judged; the write runs under it and must take at least three steps.
struct Writer {
    const char* name;
    // Makes the old files, then writes new ones over them.
    std::function<void(FileStepOrder&)> prepare;
    std::function<void(FileStepOrder&)> write;
};

const std::vector<Writer>& writers()
{
    // Built once and shared, which works because the functions capture nothing and get the fixture
    // as their argument. The rows run one after another in the same installation, so each keeps to
    // folders of its own.
    static const std::vector<Writer> table = {
        {"favourites",
         [](FileStepOrder& test) {
             core().UrlPath = test.path(QStringLiteral("Data/URL/"));
             QDir().mkpath(core().UrlPath);
             test.writeFile(QStringLiteral("Data/URL/Kept.vdu"), QByteArray(350, 'k'));
             test.writeFile(QStringLiteral("Data/URL/Gone.vdu"), QByteArray(350, 'g'));
             htmlViews().FavouritesGrid = &test.favouritesGrid;
             modBrowser::URL_Load();
             // The last heading goes with its link.
             test.favouritesGrid.RemoveRow(test.favouritesGrid.Rows());
             // Rows() is read again, so this takes the row that became the last one through the
             // removal above.
             test.favouritesGrid.RemoveRow(test.favouritesGrid.Rows());
         },
         [](FileStepOrder&) { modBrowser::URL_Save(); }},
        {"portfolio set",
         [](FileStepOrder& test) {
             test.writeFile(QStringLiteral("Portfolio/a"), "old a");
             test.writeFile(QStringLiteral("Portfolio/b"), "old b");
         },
         [](FileStepOrder& test) {
             // One entry for each name in the same order: new bytes for a, no bytes for b. Both
             // files exist beforehand.
             FileSet(test.path(QStringLiteral("Portfolio/")), {"a", "b"}, QStringLiteral("Portfolio.commit"))
                 .replace({QByteArray("new a"), std::nullopt});
         }},
        {"staged set (restore)",
         [](FileStepOrder& test) {
             // _A.vdd is in both places and _B.vdd in the staging folder alone, so the move has
             // one file to replace and one to add.
             test.writeFile(QStringLiteral("Data/Prices/_A.vdd"), "old a");
             test.writeFile(QStringLiteral("Data/Staging/1/_A.vdd"), "new a");
             test.writeFile(QStringLiteral("Data/Staging/1/_B.vdd"), "new b");
         },
         [](FileStepOrder& test) {
             const GuardedFolder staging = GuardedFolder::open(test.root(), test.path(QStringLiteral("Data/Staging")));
             const GuardedFolder prices = GuardedFolder::open(test.root(), test.path(QStringLiteral("Data/Prices")));
             // The staged files were made before the recording began, so no flush of them is in
             // the list. This one flush of the file system stands for both, and flushedBefore()
             // accepts it for the renames that follow.
             seams().Files.flushFileSystem(staging.descriptor());
             FileSet(staging, test.root(), QStringLiteral("Restore.commit"))
                 .moveIn({{test.path(QStringLiteral("Data/Prices")), &prices}});
         }},
        {"placed copy (backup archive, patch file)",
         [](FileStepOrder& test) {
             test.writeFile(QStringLiteral("Backup/archive.zip"), "old");
             test.writeFile(QStringLiteral("Backup/new.zip"), "new");
         },
         [](FileStepOrder& test) {
             // new.zip was written before the recording began, so the check passes only if the
             // call flushes it itself before the rename.
             modMain::RENAME_File(test.path(QStringLiteral("Backup/new.zip")), test.path(QStringLiteral("Backup/archive.zip")));
         }},
        {"files replaced whole (alert check, import, settings)",
         [](FileStepOrder& test) { test.writeFile(QStringLiteral("Info/_BHP.vdi"), "old"); },
         [](FileStepOrder& test) { replaceFileDurably(test.path(QStringLiteral("Info/_BHP.vdi")), "new"); }},
    };
    return table;
}

} // namespace

TEST_F(FileStepOrder, every_writer_flushes_before_it_renames_never_removes_first_and_flushes_its_folders)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        writer.prepare(*this);
        // Made after the preparation and gone at the end of the round, so each writer is judged on
        // its own steps, starting from an empty list.
        StepRecorder recorder;
        writer.write(*this);
        // A replacement needs at least a flush, a rename and a folder flush. Without this line a
        // writer that went round the recorded steps would pass with an empty list of faults.
        EXPECT_GE(recorder.size(), 3u);
        EXPECT_EQ(recorder.faults(), QStringList());
    }
}

// The check itself finds each fault.
TEST_F(FileStepOrder, the_check_finds_each_fault)
{
    writeFile(QStringLiteral("f"), "old");
    const QString file = path(QStringLiteral("f")), temporary = path(QStringLiteral("f.new"));
    // Each row breaks one rule and keeps the others. The key is the beginning of the line that
    // faults() should give.
    const std::vector<std::pair<const char*, std::function<void(const FileSteps&)>>> faulty = {
        {"renamed before its flush",
         [&](const FileSteps& steps) {
             // Written by the fixture and not through the steps handed in, so the rename comes
             // first in the list with no flush before it.
             writeFile(QStringLiteral("f.new"), "new");
             steps.rename(temporary, file);
             steps.syncFolder(root());
         }},
        {"removed before its replacement is in place",
         [&](const FileSteps& steps) {
             steps.writeFlushed(temporary, "new");
             // The removal is step 1 and the rename over the same path step 2. The folder flush at
             // step 3 serves both changes, so the early removal is the one fault left.
             steps.remove(file);
             steps.rename(temporary, file);
             steps.syncFolder(root());
         }},
        {"folder not flushed",
         [&](const FileSteps& steps) {
             steps.writeFlushed(temporary, "new");
             steps.rename(temporary, file);
         }},
    };
    for (const auto& [fault, write] : faulty) {
        SCOPED_TRACE(fault);
        StepRecorder recorder;
        // Read after the recorder was made, so these are the recording steps.
        write(seams().Files);
        // Exactly one line shows that the broken rule is found and that the other rules raise no
        // false alarm. The size is asserted because first() needs a line to return.
        ASSERT_EQ(recorder.faults().size(), 1);
        EXPECT_TRUE(recorder.faults().first().startsWith(QLatin1String(fault))) << recorder.faults().first().toStdString();
    }
}
