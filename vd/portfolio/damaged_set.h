// What a load found wrong with the portfolio files, and what it does about
// it before anything is written over them: the whole set is kept as it was
// found, beside it under a dated suffix, and the user is told once which
// file was damaged and what was set aside.
#pragma once

#include "vd/core/ole_date.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace vd::damaged_set {

// A file whose records could not all be read as written.
struct FileFinding {
    enum class Kind {
        PartialRecord, // its length is not a whole number of records
        TooLarge,      // more records than any investor's history: not read
        Unreadable,    // reading it failed: not read
    };
    QString fileName;
    Kind kind = Kind::PartialRecord;
    qint64 records = 0;
};

// Records that named a portfolio or holding the files do not hold.
struct Dropped {
    std::size_t holdings = 0;
    std::size_t transactions = 0;
};

struct Findings {
    std::vector<FileFinding> files;
    Dropped dropped;
    bool any() const { return !files.empty() || dropped.holdings != 0 || dropped.transactions != 0; }
};

// Keeps each existing file of `names` in `folder` as it is, under its name
// followed by a suffix dated `now`, and returns that suffix. A file is never
// written in place (a save renames new files over the old), so a second link
// to it keeps its bytes; where links are not possible it is copied. False
// (and an empty suffix) when a copy could not be made.
bool keepCopy(const QString& folder, const QStringList& names, OleDate now, QString& suffix);

// The one message that tells the user what was found and where the copy is.
QString message(const QString& folder, const QString& suffix, const Findings& findings);

} // namespace vd::damaged_set
