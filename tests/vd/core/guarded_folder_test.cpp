// A guarded folder is checked once, level by level, and then worked through
// its open descriptor: links planted before the check are refused with their
// reason, and a link swapped in after it leads nowhere.
#include "vd/core/guarded_folder.h"

#include "tests/support/program/temp_installation.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using vd::GuardedFolder;

using GuardedFolders = TempInstallation;

namespace {
void plantLink(const QString& target, const QString& link) { ASSERT_EQ(::symlink(QFile::encodeName(target), QFile::encodeName(link)), 0); }
} // namespace

TEST_F(GuardedFolders, are_made_level_by_level_and_refuse_links_other_writers_and_non_folders)
{
    const QTemporaryDir outside;
    writeFile("Data/Plain/file", "x");
    plantLink(outside.path(), path("Data/Linked"));
    writeFile("Data/NotAFolder", "x");
    QDir().mkpath(path("Data/Open"));
    ::chmod(QFile::encodeName(path("Data/Open")), 0777);

    const GuardedFolder made = GuardedFolder::open(root(), path("Data/New/Deeper/"));
    ASSERT_TRUE(made.isOpen()) << made.refusal().toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path("Data/New/Deeper")), &info), 0);
    EXPECT_EQ(info.st_mode & 022, 0u);

    const struct {
        const char* folder;
        const char* reason;
    } refusals[] = {
        {"Data/Linked/Below", "is a symbolic link or not a folder"},
        {"Data/NotAFolder", "is a symbolic link or not a folder"},
        {"Data/Open/Below", "may be written by other users"},
    };
    for (const auto& refusal : refusals) {
        const GuardedFolder folder = GuardedFolder::open(root(), path(refusal.folder));
        EXPECT_FALSE(folder.isOpen()) << refusal.folder;
        EXPECT_TRUE(folder.refusal().contains(QLatin1String(refusal.reason))) << folder.refusal().toStdString();
    }
    EXPECT_FALSE(GuardedFolder::open(root(), outside.path()).isOpen());
    EXPECT_FALSE(QFileInfo::exists(outside.path() + "/Below"));

    // Opened as existing only, a missing level is refused and nothing is made.
    EXPECT_TRUE(GuardedFolder::openExisting(root(), path("Data/Plain")).isOpen());
    const GuardedFolder missing = GuardedFolder::openExisting(root(), path("Data/Absent/Deeper"));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_TRUE(missing.refusal().contains(QLatin1String("does not exist"))) << missing.refusal().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("Data/Absent")));
    EXPECT_FALSE(GuardedFolder::openExisting(root(), path("Data/Linked/Below")).isOpen());
}

TEST_F(GuardedFolders, work_through_the_folder_opened_even_when_a_link_replaces_its_path)
{
    const QTemporaryDir outside;
    QFile keep(outside.path() + "/keep");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    writeFile("Data/Temp/staged", "s");
    writeFile("Data/Temp/Sub/deeper", "d");
    const GuardedFolder temp = GuardedFolder::open(root(), path("Data/Temp"));
    const GuardedFolder target = GuardedFolder::open(root(), path("Data/Target"));
    ASSERT_TRUE(temp.isOpen() && target.isOpen());

    // The folder is swapped for a link to the outside after the check.
    ASSERT_TRUE(QDir().rename(path("Data/Temp"), path("Data/Moved")));
    plantLink(outside.path(), path("Data/Temp"));

    EXPECT_TRUE(temp.renameInto("staged", target, "placed"));
    EXPECT_EQ(readFile("Data/Target/placed"), "s");
    const int fd = temp.openFile("written", O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_TRUE(QFileInfo::exists(path("Data/Moved/written")));
    EXPECT_TRUE(QFileInfo::exists(temp.handlePath() + "written"));
    EXPECT_TRUE(temp.empty());
    EXPECT_TRUE(QDir(path("Data/Moved")).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside.path() + "/keep"));
    EXPECT_FALSE(QFileInfo::exists(outside.path() + "/written"));
}

TEST_F(GuardedFolders, take_only_single_names_and_remove_links_without_following_them)
{
    const QTemporaryDir outside;
    QFile keep(outside.path() + "/keep");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    const GuardedFolder folder = GuardedFolder::open(root(), path("Data/Temp"));
    ASSERT_TRUE(folder.isOpen());
    plantLink(outside.path(), path("Data/Temp/link"));
    for (const char* name : {"", ".", "..", "../escape", "a/b"})
        EXPECT_LT(folder.openFile(name, O_WRONLY | O_CREAT), 0) << name;
    EXPECT_LT(folder.openFile("link", O_RDONLY), 0);
    EXPECT_FALSE(folder.subfolder("link").isOpen());
    EXPECT_TRUE(folder.removeSubfolder("missing"));
    EXPECT_TRUE(folder.empty());
    EXPECT_TRUE(QFileInfo::exists(outside.path() + "/keep"));
    EXPECT_FALSE(QFileInfo::exists(path("Data/Temp/link")));
}

// A new file at a name takes the place of whatever stood there, a link
// removed unfollowed, a folder with what it held; a plain file it is.
TEST_F(GuardedFolders, create_a_new_file_in_place_of_whatever_stands_at_its_name)
{
    const QTemporaryDir outside;
    const GuardedFolder folder = GuardedFolder::open(root(), path("Data/Temp"));
    ASSERT_TRUE(folder.isOpen());
    plantLink(outside.path() + "/made", path("Data/Temp/link"));
    writeFile("Data/Temp/tree/inner/file", "x");
    writeFile("Data/Temp/file", "old");
    for (const char* name : {"link", "tree", "file"}) {
        const int fd = folder.createFile(name, O_WRONLY);
        ASSERT_GE(fd, 0) << name;
        EXPECT_EQ(::write(fd, "new", 3), 3);
        ::close(fd);
        EXPECT_TRUE(folder.isFile(name)) << name;
        EXPECT_EQ(readFile(QStringLiteral("Data/Temp/") + name), "new");
    }
    EXPECT_FALSE(QFileInfo::exists(outside.path() + "/made"));
    EXPECT_LT(folder.createFile("../escape", O_WRONLY), 0);
    plantLink(outside.path(), path("Data/Temp/again"));
    EXPECT_FALSE(folder.isFile("again"));
}

// Folders named inside a file read back are taken only as names below the
// folder that owns the file; a refusal says which rule the name breaks.
TEST(RelativePaths, are_plain_names_below_a_folder_and_nothing_else)
{
    for (const char* taken : {"Data/Price Data/ASX", "Data", "a/b c/d"})
        EXPECT_EQ(GuardedFolder::relativePathRefusal(taken), QString()) << taken;
    const QString tooLong(256, u'x');
    const struct {
        QString path;
        const char* why;
    } refused[] = {
        {"", "is empty"},
        {"/Data", "is an absolute path"},
        {"Data/", "has a part that is empty"},
        {"Data//ASX", "has a part that is empty"},
        {"./Data", "has a part that is \".\""},
        {"Data/./ASX", "has a part that is \".\""},
        {"Data/../..", "leads out of its folder through \"..\""},
        {"..", "leads out of its folder"},
        {"Data\nASX", "has a part that holds a control character"},
        {"Data\tASX", "has a part that holds a control character"},
        {"Data/" + tooLong, "has a part that is longer than the 255 bytes a file name may have"},
    };
    for (const auto& c : refused) {
        EXPECT_THAT(GuardedFolder::relativePathRefusal(c.path).toStdString(), ::testing::StartsWith(c.why))
            << c.path.toStdString();
        EXPECT_FALSE(GuardedFolder::isRelativePath(c.path)) << c.path.toStdString();
    }
    const struct {
        QString name;
        const char* why;
    } names[] = {
        {"", "is empty"},
        {"..", "is \"..\", which names no entry of its own"},
        {"../../../out", "holds the folder separator \"/\""},
        {"A\x7f", "holds a control character"},
        {tooLong, "is longer than the 255 bytes a file name may have"},
    };
    for (const auto& c : names)
        EXPECT_EQ(GuardedFolder::nameRefusal(c.name).toStdString(), c.why) << c.name.toStdString();
    EXPECT_EQ(GuardedFolder::nameRefusal(QString(255, u'x')), QString());
}

// A folder not opened (a holder's folder before its run opens it) reaches
// nothing: no step in it, and no write through its path, lands anywhere.
TEST_F(GuardedFolders, that_were_never_opened_reach_nothing)
{
    const GuardedFolder none;
    EXPECT_FALSE(none.isOpen());
    EXPECT_TRUE(none.refusal().isEmpty());
    EXPECT_LT(none.openFile("file", O_WRONLY | O_CREAT), 0);
    EXPECT_FALSE(none.removeFile("file"));
    EXPECT_FALSE(none.empty());
    EXPECT_FALSE(none.subfolder("sub").isOpen());
    QFile throughPath(none.handlePath() + "file");
    EXPECT_FALSE(throughPath.open(QIODevice::WriteOnly));
}

// A fresh file takes the place of whatever stands at its name (a link, a
// folder and what it holds, an old file) without following a link; a
// subfolder that must exist is never made.
TEST_F(GuardedFolders, make_new_files_over_whatever_stands_at_the_name_and_open_only_existing_subfolders)
{
    const QTemporaryDir outside;
    QFile victim(outside.path() + "/victim");
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("outside");
    victim.close();
    writeFile("Data/Temp/Folder/inside", "i");
    writeFile("Data/Temp/old", "old");
    plantLink(outside.path() + "/victim", path("Data/Temp/link"));
    plantLink(outside.path() + "/missing", path("Data/Temp/dangling"));
    const GuardedFolder folder = GuardedFolder::open(root(), path("Data/Temp"));
    ASSERT_TRUE(folder.isOpen());
    EXPECT_TRUE(folder.isFile("old"));
    for (const char* name : {"link", "dangling", "Folder", "Folder/inside", "none"})
        EXPECT_FALSE(folder.isFile(name)) << name;

    for (const char* name : {"link", "dangling", "Folder", "old", "none"}) {
        SCOPED_TRACE(name);
        const int fd = folder.createFile(name, O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::write(fd, "new", 3), 3);
        ::close(fd);
        EXPECT_TRUE(folder.isFile(name));
        EXPECT_EQ(readFile(QString("Data/Temp/") + name), "new");
    }
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "outside");
    EXPECT_FALSE(QFileInfo::exists(outside.path() + "/missing"));
    EXPECT_LT(folder.createFile("../escape", O_WRONLY), 0);

    const GuardedFolder top = GuardedFolder::top(root());
    ASSERT_TRUE(top.isOpen());
    EXPECT_TRUE(top.existingSubfolder("Data").isOpen());
    const GuardedFolder missing = top.existingSubfolder("Missing");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_TRUE(missing.refusal().contains("does not exist")) << missing.refusal().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("Missing")));
    plantLink(outside.path(), path("Linked"));
    EXPECT_TRUE(top.existingSubfolder("Linked").refusal().contains("is a symbolic link or not a folder"));
}

// A place lies below the installation only by whole folder names, after
// "." and ".." are taken out; a file's folder below it is opened through
// its guard; one elsewhere is refused unless the user chose it.
TEST_F(GuardedFolders, reach_places_below_the_installation_through_the_guard_and_refuse_others_unless_chosen)
{
    const struct {
        QString path;
        bool below;
    } cases[] = {{root() + "/Data/a", true},         {root() + "/a", true},
                 {root(), false},                    {root() + "/", false},
                 {root() + "x/a", false},            {root() + "/Data/../../a", false},
                 {root() + "/./Data/../a", true},    {"Data/a", false}};
    for (const auto& c : cases)
        EXPECT_EQ(GuardedFolder::liesBelow(root(), c.path), c.below) << c.path.toStdString();

    const QTemporaryDir outside;
    ASSERT_TRUE(QDir().mkpath(path("Data/Real")));
    ASSERT_TRUE(QFile::link(outside.path(), path("Data/Linked")));
    EXPECT_TRUE(GuardedFolder::holding(root(), path("Data/Real/a")).isOpen());
    EXPECT_TRUE(GuardedFolder::holding(root(), path("a")).isOpen());
    EXPECT_FALSE(GuardedFolder::holding(root(), path("Data/Linked/a")).isOpen());
    EXPECT_FALSE(GuardedFolder::reach(root(), path("Data/Linked")).isOpen());
    EXPECT_FALSE(GuardedFolder::holding(root(), path("Data/Missing/a")).isOpen());
    // Outside the installation only a place the user chose, or a folder
    // this process holds open, is taken as it stands.
    EXPECT_FALSE(GuardedFolder::holding(root(), outside.path() + "/a").isOpen());
    EXPECT_FALSE(GuardedFolder::reach(root(), outside.path()).isOpen());
    EXPECT_THAT(GuardedFolder::reach(root(), outside.path()).refusal().toStdString(),
                ::testing::HasSubstr("is not inside the installation folder"));
    EXPECT_TRUE(GuardedFolder::holding(root(), outside.path() + "/a", GuardedFolder::Place::Chosen).isOpen());
    EXPECT_TRUE(GuardedFolder::reach(root(), outside.path(), GuardedFolder::Place::Chosen).isOpen());
    EXPECT_TRUE(GuardedFolder::reach(root(), root()).isOpen());
    const GuardedFolder held = GuardedFolder::reach(root(), path("Data/Real"));
    EXPECT_TRUE(GuardedFolder::holding(root(), held.handlePath() + "a").isOpen());
    EXPECT_FALSE(GuardedFolder::reach(root(), held.handlePath() + "..").isOpen());
}

// A place reached through an open folder's handle is shown by the path the
// folder was opened by, even where that path leads elsewhere now; a folder
// reached through the handle is shown so as well. Other paths stay as they are.
TEST_F(GuardedFolders, a_handle_path_is_shown_by_the_path_its_folder_was_opened_by)
{
    const GuardedFolder held = GuardedFolder::open(root(), path("Data/Held"));
    ASSERT_TRUE(held.isOpen());
    const QString handle = held.handlePath();
    ASSERT_TRUE(QDir().rename(path("Data/Held"), path("Data/Moved")));
    EXPECT_EQ(GuardedFolder::shownPathOf(handle + "a.txt"), path("Data/Held/a.txt"));
    EXPECT_EQ(GuardedFolder::shownPathOf(handle), path("Data/Held"));
    EXPECT_EQ(GuardedFolder::reach(root(), handle).shownPath(), path("Data/Held"));
    EXPECT_EQ(GuardedFolder::holding(root(), handle + "a.txt").shownPath(), path("Data/Held"));
    for (const QString& other : {path("Data/a.txt"), QStringLiteral("/proc/1/fd/3/a.txt")})
        EXPECT_EQ(GuardedFolder::shownPathOf(other), other) << other.toStdString();
}
