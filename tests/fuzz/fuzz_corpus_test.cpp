// The inputs the fuzz targets found interesting, kept as fixtures: each one
// still runs through its reader cleanly, and nothing is written outside the
// scratch folder.
#include "tests/fuzz/fuzz_targets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

TEST(FuzzCorpus, every_kept_input_runs_through_its_reader_cleanly)
{
    QTemporaryDir outside;
    const QString scratch = outside.path() + QStringLiteral("/work");
    for (const vd_fuzz::FuzzTarget& target : vd_fuzz::fuzzTargets()) {
        const QString corpus = QStringLiteral(VD_FUZZ_CORPUS "/") + QLatin1String(target.name);
        const QStringList inputs = filesBelow(corpus);
        EXPECT_FALSE(inputs.isEmpty()) << "no kept inputs for " << target.name;
        for (const QString& input : inputs) {
            SCOPED_TRACE(input.toStdString());
            QFile file(input);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            target.exercise(file.readAll(), scratch);
        }
        // Only the scratch folder may have been written.
        for (const QString& written : filesBelow(outside.path()))
            EXPECT_TRUE(written.startsWith(scratch + QLatin1Char('/'))) << written.toStdString();
        QDir(scratch).removeRecursively();
    }
}
