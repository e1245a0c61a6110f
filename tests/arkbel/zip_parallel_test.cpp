// Work spread over several threads: compressing the matches of a wildcard
// ahead gives the very bytes of adding them one by one, failures included,
// and entries of one archive extract on several threads at once.
#include "arkbel/zip_archive.h"
#include "tests/arkbel/zip_test_support.h"

#include <QDir>

#include <atomic>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace zip_parallel_test {
using namespace arkbel;

namespace {

// Sets the number of workers while it lives.
class Workers {
public:
    explicit Workers(int count) { ::setenv("ARKBEL_WORKERS", std::to_string(count).c_str(), 1); }
    ~Workers() { ::unsetenv("ARKBEL_WORKERS"); }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
};

class ZipParallel : public ZipTest {
protected:
    // Makes `name` in the temporary folder from `src/*` with the number of
    // workers given; returns the status of the add.
    ZipStatus backUp(const std::string& name, int workers, int level)
    {
        const Workers limit(workers);
        const WorkingFolder folder(root().toStdString());
        ZipArchive archive;
        EXPECT_EQ(archive.create(at(name)), ZipStatus());
        const ZipStatus status = archive.files().addFileByName("src/*", level, true, false);
        EXPECT_EQ(archive.close(), ZipStatus());
        return status;
    }
    // The names in a folder in the order the file system lists them.
    std::vector<std::string> listing(const std::string& relative) const
    {
        std::vector<std::string> names;
        DIR* dir = ::opendir(at(relative).c_str());
        while (const dirent* item = dir ? ::readdir(dir) : nullptr) {
            if (std::string(item->d_name) != "." && std::string(item->d_name) != "..")
                names.emplace_back(item->d_name);
        }
        if (dir)
            ::closedir(dir);
        return names;
    }
    void checkWithTools(const std::string& name)
    {
        std::string output;
        EXPECT_EQ(run("unzip -tq " + name, &output), 0) << output;
        EXPECT_EQ(python("import sys, zipfile\nsys.exit(zipfile.ZipFile('" + name + "').testzip() is not None)\n",
                         &output), 0) << output;
    }
};

} // namespace

TEST_F(ZipParallel, several_workers_write_the_bytes_of_one)
{
    // More small files than the workers take ahead at once.
    for (int i = 0; i < 200; ++i)
        write("src/price" + std::to_string(i) + ".vdd", sampleBytes(static_cast<std::size_t>(i % 20) * 501, i));
    write("src/empty.txt", "");
    // A link counts as what it leads to: a file is taken, a folder is not.
    QDir().mkpath(QString::fromStdString(at("folder")));
    ASSERT_EQ(::symlink(at("src/price3.vdd").c_str(), at("src/link.vdd").c_str()), 0);
    ASSERT_EQ(::symlink(at("folder").c_str(), at("src/folder-link").c_str()), 0);
    write("src/Überblick €.txt", sampleBytes(70000, 99));
    // Over 64 MiB: written by the writer in its turn, not buffered ahead.
    const int fd = ::open(at("src/large.bin").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{65} << 20), 0);
    ASSERT_EQ(::pwrite(fd, "tail", 4, (off_t{65} << 20) - 4), 4);
    ::close(fd);

    for (const int level : {0, 1, 6, 9}) {
        SCOPED_TRACE(level);
        ASSERT_EQ(backUp("one.zip", 1, level), ZipStatus());
        ASSERT_EQ(backUp("many.zip", 4, level), ZipStatus());
        EXPECT_EQ(run("cmp one.zip many.zip"), 0);
        checkWithTools("many.zip");
    }
    ZipArchive archive;
    ASSERT_EQ(archive.open(at("many.zip")), ZipStatus());
    EXPECT_EQ(archive.files().count(), 204); // the files above and the link to one
    EXPECT_EQ(archive.files().findByName("src/folder-link"), -1);
    const int link = archive.files().findByName("src/link.vdd");
    ASSERT_GE(link, 0);
    std::string text;
    ASSERT_EQ(archive.files().item(link)->extractToString(text), ZipStatus());
    EXPECT_EQ(text, read("src/price3.vdd").substr(0, text.size()));
}

TEST_F(ZipParallel, a_file_that_cannot_be_read_ends_the_wildcard_where_it_stands)
{
    for (int i = 0; i < 16; ++i)
        write("src/f" + std::to_string(i) + ".vdd", sampleBytes(20000, i));
    // A socket is listed like a file but cannot be opened, even by root.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = at("src/f8.sock");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const std::vector<std::string> names = listing("src");
    const auto before = std::find(names.begin(), names.end(), "f8.sock") - names.begin();
    for (const int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        EXPECT_EQ(backUp(std::to_string(workers) + ".zip", workers, 6).message(), "Can't open file");
        ZipArchive archive;
        ASSERT_EQ(archive.open(at(std::to_string(workers) + ".zip")), ZipStatus());
        ASSERT_EQ(archive.files().count(), before);
        for (int i = 0; i < archive.files().count(); ++i)
            EXPECT_EQ(archive.files().item(i)->name(), "src/" + names[static_cast<std::size_t>(i)]);
        checkWithTools(std::to_string(workers) + ".zip");
    }
    EXPECT_EQ(run("cmp 1.zip 4.zip"), 0);
    ::close(sock);
}

TEST_F(ZipParallel, entries_of_one_archive_extract_on_several_threads_at_once)
{
    for (int i = 0; i < 120; ++i) {
        const std::string folder = "src/d" + std::to_string(i % 7) + "/e" + std::to_string(i % 3);
        write(folder + "/f" + std::to_string(i) + ".vdd", sampleBytes(static_cast<std::size_t>(i) * 517, i));
    }
    std::string output;
    ASSERT_EQ(run("cd src && zip -q -r -6 ../z.zip .", &output), 0) << output;
    QDir().mkpath(QString::fromStdString(at("out")));
    ZipArchive archive;
    ASSERT_EQ(archive.open(at("z.zip")), ZipStatus());
    std::atomic<int> next = 0;
    std::atomic<int> failures = 0;
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&] {
                for (int i = next++; i < archive.files().count(); i = next++) {
                    std::string written;
                    if (!archive.files().item(i)->extract(at("out"), written).ok())
                        ++failures;
                }
            });
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(tree("out"), tree("src"));
}
} // namespace zip_parallel_test
