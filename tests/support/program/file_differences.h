// What a test finds changed in the files a program left: two sets of files,
// each by its path, compared file by file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

// What differs in `found` from `expected` (each a file's contents, or a hash
// of them, by its path), a line for each file: one that is gone, one whose
// contents differ and one left that was not expected. Empty when they match.
QStringList fileDifferences(const std::map<QString, QByteArray>& expected, const std::map<QString, QByteArray>& found);
