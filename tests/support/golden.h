// Compares generated output with a golden file kept in the source tree.
//
//   EXPECT_GOLDEN(pageBytes, "tests/vd/reports/golden/by_symbol.html");
//
// On a mismatch the test fails with the first differing line of each side
// and keeps the actual output beside the build's golden output folder. With
// VD_UPDATE_GOLDEN=1 in the environment the golden file is rewritten instead
// (review the change in git); pin the date, market, locale and paths first.
#pragma once

#include "tests/support/temp_installation.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <string>

inline ::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& relativeGolden)
{
    const QString golden = sourceTree() + QLatin1Char('/') + relativeGolden;
    if (qEnvironmentVariableIntValue("VD_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(golden).absolutePath());
        QFile file(golden);
        if (!file.open(QIODevice::WriteOnly) || file.write(actual) != actual.size())
            return ::testing::AssertionFailure() << "could not rewrite " << golden.toStdString();
        return ::testing::AssertionSuccess();
    }
    QFile file(golden);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no golden file " << golden.toStdString()
                                             << " (VD_UPDATE_GOLDEN=1 writes it)";
    const QByteArray expected = file.readAll();
    if (expected == actual)
        return ::testing::AssertionSuccess();

    const QString kept = buildTree() + QStringLiteral("/golden-actual/") + relativeGolden;
    QDir().mkpath(QFileInfo(kept).absolutePath());
    QFile keep(kept);
    if (keep.open(QIODevice::WriteOnly))
        keep.write(actual);
    // The first line (or, for a page on one line, the first 120 bytes) that differs.
    const QList<QByteArray> expectedLines = expected.split('\n');
    const QList<QByteArray> actualLines = actual.split('\n');
    qsizetype line = 0;
    while (line < expectedLines.size() && line < actualLines.size() && expectedLines[line] == actualLines[line])
        ++line;
    const QByteArray want = line < expectedLines.size() ? expectedLines[line] : QByteArray("<end>");
    const QByteArray got = line < actualLines.size() ? actualLines[line] : QByteArray("<end>");
    qsizetype at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 40);
    return ::testing::AssertionFailure() << "differs from " << golden.toStdString() << " at line " << line + 1
                                         << ", byte " << at << "\n  golden: ..." << want.mid(from, 120).toStdString()
                                         << "\n  actual: ..." << got.mid(from, 120).toStdString()
                                         << "\n  actual output kept in " << kept.toStdString();
}

#define EXPECT_GOLDEN(actual, relativeGolden) EXPECT_TRUE(matchesGolden((actual), QStringLiteral(relativeGolden)))
