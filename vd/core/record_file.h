// Access to fixed-length record files: records numbered from 1, the count is
// the file length divided by the record length. Whole-file rewrites are
// atomic and durable: the new contents go to a temporary file in the same
// folder, which reaches the disk before it replaces the old file, so a
// failure, a kill or a power cut at any point leaves the user's file either
// as it was or wholly new (file_replacement_batch.h).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vd {

// Number of whole records in the file; 0 when it does not exist or is no
// plain file at its name (a link is not followed).
qint64 recordCount(const QString& path, int recordLength);
// The same count, rounded to the nearest whole number of records.
qint64 recordCountRounded(const QString& path, int recordLength);
// The same for a file of `bytes` bytes.
qint64 recordCountRounded(qint64 bytes, int recordLength);

// Reads record `number` (from 1). A record that the file holds only in part
// is zero-filled beyond the end of the file; a record wholly beyond the end
// reads empty (an empty array).
QByteArray readRecord(QIODevice& file, qint64 number, int recordLength);

// The most records a reader takes from one file: no user's file comes near
// it, so a file with more is damaged and is refused unread.
inline constexpr qint64 kMostRecords = 1'000'000;

// Reads every whole record of a file; a partial last record comes zero-filled.
// The file is opened as openForUpdate opens it, for reading alone: never
// through a link, at its name or at any level of its folder. Returns false,
// with errno set, when something stands at the name but cannot be read as a
// plain file (a link, a folder, a fifo, no right to read it: opening never
// waits) or holds more than kMostRecords records (errno EFBIG).
bool readAllRecords(const QString& path, int recordLength, QList<QByteArray>& records);

// Reads the whole plain file `path` into `bytes`, opened as readAllRecords
// opens it; `bytes` holds none when nothing stands at the name. False, with
// errno set, when something stands there that cannot be read as a plain file.
bool readWholePlainFile(const QString& path, std::optional<QByteArray>& bytes);

// Opens `file` on the record file `path` for reading and writing, creating
// it empty when it is missing. A link at the name is never followed, and
// anything but a plain file is refused; below the installation folder the
// file is opened through its folder's guard (guarded_folder.h), so that a
// folder that is a link, or writable by others, refuses it. False, with
// errno set, when it cannot be opened.
bool openForUpdate(QFile& file, const QString& path);

// Writes one record in place at `number` (from 1), creating the file when it
// is missing; writing past the end extends the file.
bool writeRecordAt(const QString& path, qint64 number, const QByteArray& record);

// Replaces the whole file atomically with what `write` writes. When `write`
// returns false or throws, or any write fails, the old file is left untouched
// and the function returns false (an exception is passed on).
bool rewriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);
bool rewriteFileAtomically(const QString& path, const QByteArray& contents);

// Replaces the plain file at `path` (empty when missing) atomically with
// what `change` makes of its contents. A link or a folder at the name is
// neither read nor replaced (openForUpdate). False, with errno set, when the
// file cannot be opened, read or replaced; it is then as it was.
bool updatePlainFile(const QString& path, const std::function<QByteArray(QByteArray contents)>& change);

} // namespace vd
