/*
 * Compares bytes with a stored file and turns the outcome into a GoogleTest assertion result. In
 * update mode nothing is compared: the bytes overwrite the stored file through writeAll, which the
 * mismatch path also uses to keep the actual output.
 */
#include "tests/support/golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool writeAll(const QString& path, const QByteArray& bytes)
{
    // Opening a file for writing does not create its folders, so a golden file in a new folder
    // needs them made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& goldenPath)
{
    if (qEnvironmentVariable("VD_UPDATE_GOLDEN") == QLatin1String("1")) {
        if (!writeAll(goldenPath, actual))
            return ::testing::AssertionFailure() << "cannot write " << goldenPath.toStdString();
        return ::testing::AssertionSuccess();
    }
    QFile file(goldenPath);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no golden file " << goldenPath.toStdString()
                                             << " (run with VD_UPDATE_GOLDEN=1 to create it)";
    const QByteArray expected = file.readAll();
    if (expected == actual)
        return ::testing::AssertionSuccess();
    // When one side is a prefix of the other, the loop stops at the shorter length: "abc" against
    // "abcd" reports byte 3.
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    writeAll(goldenPath + QStringLiteral(".actual"), actual);
    return ::testing::AssertionFailure() << "differs from " << goldenPath.toStdString() << " at byte " << at
                                         << " (golden " << expected.size() << " bytes, actual " << actual.size()
                                         << " bytes; actual kept as .actual)";
}
