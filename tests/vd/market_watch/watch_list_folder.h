// Test fixture: a temporary installation whose current market has a
// watch-list folder, an empty working watch list, a fatal error reporter
// that throws, and a message box hook that records what was shown.
#pragma once

#include "tests/support/program/temp_installation.h"

#include <QString>

#include <utility>
#include <vector>

class WatchListFolder : public TempInstallation {
protected:
    void SetUp() override;
    void TearDown() override;

    QString listFile(const QString& fileName) const { return path("Data/Watch Lists/ASX/" + fileName); }
    // Writes a watch-list file of the given symbols.
    void writeList(const QString& fileName, const QStringList& symbols) const;

    std::vector<std::pair<QString, QString>> messages; // text, title
};
