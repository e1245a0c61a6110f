// Files replaced whole, many at a time: each is old or new, never cut, the
// groups are placed as they fill, and what was never placed leaves nothing.
#include "vd/core/file_replacement_batch.h"

#include "tests/support/program/temp_installation.h"
#include "vd/core/file_steps.h"
#include "vd/core/seams_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <unistd.h>
#include <thread>
#include <vector>

using namespace vd;

using FileReplacement = TempInstallation;

namespace {
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// Puts the steps in for one scope.
struct StepsInUse {
    explicit StepsInUse(FileSteps steps) { seams().Files = std::move(steps); }
    ~StepsInUse() { seams().Files = FileSteps::real(); }
};
} // namespace

TEST_F(FileReplacement, a_group_is_placed_when_it_fills_and_the_rest_on_place)
{
    for (const char* name : {"a/1", "a/2", "a/3", "b/4", "b/5"})
        writeFile(name, "old");
    const QStringList names{"a/1", "a/2", "a/3", "b/4", "b/5"};
    FileReplacementBatch batch(2);
    for (qsizetype added = 1; added <= names.size(); ++added) {
        ASSERT_TRUE(batch.add(path(names[added - 1]), "new " + names[added - 1].toLatin1()));
        const qsizetype placed = added - added % 2; // whole groups of two
        for (qsizetype k = 0; k < names.size(); ++k)
            EXPECT_EQ(readFile(names[k]), k < placed ? "new " + names[k].toLatin1() : QByteArray("old"))
                << names[k].toStdString() << " after " << added << " added";
    }
    EXPECT_EQ(readFile("b/5"), "old") << "the last group waits for place()";
    ASSERT_TRUE(batch.place());
    for (const char* name : {"a/1", "a/2", "a/3", "b/4", "b/5"})
        EXPECT_EQ(readFile(name), QByteArray("new ") + name);
    EXPECT_EQ(filesIn(path("a")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(filesIn(path("b")), (QStringList{"4", "5"}));
}

TEST_F(FileReplacement, files_never_placed_leave_the_old_ones_and_nothing_else)
{
    writeFile("a/1", "old");
    {
        FileReplacementBatch batch;
        ASSERT_TRUE(batch.add(path("a/1"), "new"));
        ASSERT_TRUE(batch.add(path("a/2"), "new"));
    }
    EXPECT_EQ(readFile("a/1"), "old");
    EXPECT_EQ(filesIn(path("a")), QStringList{"1"});
}

TEST_F(FileReplacement, a_file_that_cannot_be_written_is_refused_and_the_others_go_on)
{
    writeFile("a/1", "old");
    FileReplacementBatch batch;
    EXPECT_FALSE(batch.add(path("missing/1"), "new"));
    ASSERT_TRUE(batch.add(path("a/1"), "new"));
    ASSERT_TRUE(batch.place());
    EXPECT_EQ(readFile("a/1"), "new");
    EXPECT_FALSE(QDir(path("missing")).exists());
}

TEST_F(FileReplacement, a_replaced_file_keeps_the_permissions_of_the_old_one)
{
    writeFile("private", "old");
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(path("private"), ownerOnly));
    ASSERT_TRUE(replaceFileDurably(path("private"), "new"));
    EXPECT_EQ(readFile("private"), "new");
    EXPECT_EQ(QFile::permissions(path("private")) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
}

// Whatever stands at a file's temporary name (left by a kill or planted)
// goes before the new file is made there: a link to a file elsewhere, or
// to a name elsewhere not yet made, is never followed, a folder is taken
// away, and the replaced file is a plain file of the new contents.
TEST_F(FileReplacement, a_temporary_name_never_follows_what_stands_there)
{
    const QTemporaryDir outside;
    const QString victim = outside.path() + "/victim";
    const QString unmade = outside.path() + "/unmade";
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("outside") == 7);
    file.close();
    const struct {
        const char* what;
        std::function<void(const QString& at)> plant;
    } planted[] = {
        {"a link to a file", [&](const QString& at) { ASSERT_EQ(::symlink(QFile::encodeName(victim), QFile::encodeName(at)), 0); }},
        {"a link to nothing yet", [&](const QString& at) { ASSERT_EQ(::symlink(QFile::encodeName(unmade), QFile::encodeName(at)), 0); }},
        {"a folder", [&](const QString& at) { ASSERT_TRUE(QDir().mkpath(at + "/inner")); }},
        {"a file", [&](const QString& at) { writeFile(QDir(root()).relativeFilePath(at), "stale"); }},
    };
    for (const auto& at : planted) {
        SCOPED_TRACE(at.what);
        writeFile("Data/journal.txt", "old");
        at.plant(path("Data/journal.txt.partial"));
        ASSERT_TRUE(replaceFileDurably(path("Data/journal.txt"), "new\n"));
        EXPECT_EQ(readFile("Data/journal.txt"), "new\n");
        EXPECT_TRUE(QFileInfo(path("Data/journal.txt")).isFile() && !QFileInfo(path("Data/journal.txt")).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(path("Data/journal.txt.partial")));
        EXPECT_FALSE(QFileInfo(path("Data/journal.txt.partial")).isSymLink());
    }
    QFile read(victim);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), "outside");
    EXPECT_FALSE(QFileInfo::exists(unmade));
}

// A file below the installation is written and placed through its folder,
// opened once through its guard: a folder that is a link is refused, and a
// link swapped in for the folder while the group waits leads nowhere.
TEST_F(FileReplacement, files_go_through_their_guarded_folder_never_through_a_link)
{
    const QTemporaryDir outside;
    const auto outsideFile = [&] {
        QFile file(outside.path() + "/a");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QFile planted(outside.path() + "/a");
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly) && planted.write("outside") == 7);
    planted.close();

    ASSERT_TRUE(QFile::link(outside.path(), path("Linked")));
    EXPECT_FALSE(replaceFileDurably(path("Linked/a"), "new"));
    EXPECT_EQ(outsideFile(), "outside");

    writeFile("Data/Prices/a", "old");
    FileReplacementBatch batch;
    ASSERT_TRUE(batch.add(path("Data/Prices/a"), "new"));
    ASSERT_TRUE(QDir().rename(path("Data/Prices"), path("Data/Moved")));
    ASSERT_TRUE(QFile::link(outside.path(), path("Data/Prices")));
    ASSERT_TRUE(batch.place());
    EXPECT_EQ(readFile("Data/Moved/a"), "new");
    EXPECT_EQ(outsideFile(), "outside");
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"a"});

    // Leftovers are cleared only in the folder itself, never through a link.
    QFile left(outside.path() + "/b.partial");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    writeFile("Data/Moved/c.partial", "left");
    FileReplacementBatch::removeLeftovers(path("Data/Prices"));
    FileReplacementBatch::removeLeftovers(path("Data/Moved"));
    EXPECT_TRUE(QFile::exists(outside.path() + "/b.partial"));
    EXPECT_FALSE(QFile::exists(path("Data/Moved/c.partial")));
}

// A few files are flushed one by one, a larger group by one flush of its
// file system; when that flush fails nothing is renamed, every old file
// stands and nothing is left beside them.
TEST_F(FileReplacement, a_group_whose_flush_fails_places_nothing)
{
    const int many = int(FileReplacementBatch::kFileSystemFlushFrom);
    struct Case {
        int files;
        bool flushFails;
    };
    for (const Case c : {Case{1, false}, Case{1, true}, Case{many - 1, false}, Case{many - 1, true},
                         Case{many, false}, Case{many, true}, Case{3 * many, true}}) {
        const bool fileSystemFlush = c.files >= many;
        const QString folder = QStringLiteral("case%1%2/").arg(c.files).arg(c.flushFails);
        std::atomic<int> fileFlushes = 0, fileSystemFlushes = 0;
        FileSteps steps = FileSteps::real();
        steps.flushFile = [&, real = steps.flushFile](int fd) {
            ++fileFlushes;
            return !c.flushFails && real(fd);
        };
        steps.flushFileSystem = [&, real = steps.flushFileSystem](int fd) {
            ++fileSystemFlushes;
            return !c.flushFails && real(fd);
        };
        const StepsInUse inUse(steps);
        FileReplacementBatch batch;
        QStringList names;
        for (int i = 0; i < c.files; ++i) {
            // Two folders on one file system: still one flush.
            names << folder + (i % 2 ? "a/" : "b/") + QString::number(i);
            writeFile(names.back(), "old");
            ASSERT_TRUE(batch.add(path(names.back()), "new"));
        }
        const std::string label = folder.toStdString();
        EXPECT_EQ(batch.place(), !c.flushFails) << label;
        EXPECT_EQ(fileFlushes, fileSystemFlush ? 0 : c.files) << label;
        EXPECT_EQ(fileSystemFlushes, fileSystemFlush ? 1 : 0) << label;
        for (const QString& name : names)
            EXPECT_EQ(readFile(name), c.flushFails ? "old" : "new") << name.toStdString();
        EXPECT_EQ(filesIn(path(folder + "a")).size() + filesIn(path(folder + "b")).size(), c.files) << label;
    }
}

// A large group keeps only a few files open, and its one flush goes through
// its first file, opened before the others were written: a flush through a
// file opened later would miss their write-back errors.
TEST_F(FileReplacement, a_large_group_is_flushed_through_its_first_file_and_keeps_few_open)
{
    const auto openFiles = [] { return QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size(); };
    QStringList flushedThrough;
    FileSteps steps = FileSteps::real();
    steps.flushFileSystem = [&, real = steps.flushFileSystem](int fd) {
        flushedThrough << QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
        return real(fd);
    };
    const StepsInUse inUse(steps);
    const int files = 300;
    ASSERT_TRUE(QDir().mkpath(path("many")));
    const qsizetype openBefore = openFiles();
    FileReplacementBatch batch;
    for (int i = 0; i < files; ++i)
        ASSERT_TRUE(batch.add(path(QStringLiteral("many/%1").arg(i, 3, 10, QLatin1Char('0'))), "new"));
    EXPECT_LE(openFiles() - openBefore, qsizetype(FileReplacementBatch::kFileSystemFlushFrom));
    ASSERT_TRUE(batch.place());
    EXPECT_EQ(flushedThrough, QStringList{path("many/000") + ".partial"});
    EXPECT_EQ(filesIn(path("many")).size(), files);
    EXPECT_EQ(openFiles(), openBefore);
}

// Threads adding at once to a batch whose groups fill meanwhile: every
// group is placed whole and flushed, whichever thread's file was begun first.
TEST_F(FileReplacement, files_added_from_several_threads_are_all_placed)
{
    const int threads = 4, each = 40;
    for (int i = 0; i < threads * each; ++i)
        writeFile(QStringLiteral("many/%1").arg(i), "old");
    FileReplacementBatch batch(3 * int(FileReplacementBatch::kFileSystemFlushFrom));
    std::atomic<int> refused = 0;
    {
        std::vector<std::jthread> adding;
        for (int t = 0; t < threads; ++t)
            adding.emplace_back([&, t] {
                for (int i = t; i < threads * each; i += threads)
                    if (!batch.add(path(QStringLiteral("many/%1").arg(i)), QByteArray::number(i)))
                        ++refused;
            });
    }
    EXPECT_EQ(refused, 0);
    ASSERT_TRUE(batch.place());
    for (int i = 0; i < threads * each; ++i)
        ASSERT_EQ(readFile(QStringLiteral("many/%1").arg(i)), QByteArray::number(i)) << i;
    EXPECT_EQ(filesIn(path("many")).size(), threads * each);
}
