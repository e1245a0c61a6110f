// The rules of the data restore that need no window: the rows that an
// archive's entry names give, and which entries a marked row writes where.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vd::shell {

// One row of the restore list. `key` is the "Ext" cell: a group key
// ("LIST", "PORTFOLIO", "PRICEDATA", "INFO") or an entry's last four
// characters as stored; `name` the entry's name without them.
struct RestoreRow {
    QString description;
    int image = -1; // -1: no picture
    QString key;
    QString name;
    bool group = false;

    bool operator==(const RestoreRow&) const = default;
};

// The file row of one entry; an entry of fewer than four characters is an
// other entry (blank, nothing to restore).
RestoreRow fileRow(const QString& storedName);

// Every row of an archive, in list order: the information, price-data,
// portfolio and column-arrangement rows that exist, then the file rows in
// archive order.
std::vector<RestoreRow> restoreRows(const QStringList& entryNames);

// Whether a row of that kind writes anything, and where: the folder of the
// current market (or the shared settings or URL folder), empty for none.
QString restoreFolder(const RestoreRow& row);

// The indexes of the entries that the row restores, in the order written.
std::vector<qint64> restoreEntries(const RestoreRow& row, const QStringList& entryNames);

} // namespace vd::shell
