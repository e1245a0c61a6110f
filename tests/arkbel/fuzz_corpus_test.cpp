// The inputs that the fuzz target found interesting, kept as fixtures: every
// one of them must still open, extract, shrink and write back without a
// crash and without writing anything outside its work folder.
#include "tests/arkbel/fuzz/exercise_archive.h"
#include "tests/arkbel/zip_test_support.h"

#include <QDir>

#include <filesystem>
#include <fstream>
#include <iterator>

using FuzzCorpus = ZipTest;

TEST_F(FuzzCorpus, every_kept_input_runs_through_the_engine_cleanly)
{
    namespace fs = std::filesystem;
    const fs::path corpus = ARKBEL_FUZZ_CORPUS;
    QDir().mkpath(QString::fromStdString(at("work")));
    int inputs = 0;
    for (const auto& item : fs::directory_iterator(corpus)) {
        SCOPED_TRACE(item.path().filename().string());
        std::ifstream file(item.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        arkbel::fuzz::exerciseArchive(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), at("work"));
        ++inputs;
    }
    EXPECT_GT(inputs, 100);
    EXPECT_TRUE(tree("work").empty());
}
