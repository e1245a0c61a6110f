// Comparison of generated output with a golden file kept in the source tree.
// On a mismatch the actual output is written beside the golden file with
// ".actual" added and the first differing byte is reported. With the
// environment variable VD_UPDATE_GOLDEN=1 the golden file is rewritten
// instead, for review in git.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

// Compares `actual` with the golden file at `goldenPath` (absolute).
::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& goldenPath);
