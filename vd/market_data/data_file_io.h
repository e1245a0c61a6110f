// Fast access to the store's files: whole-file and ranged reads without
// per-call buffering, and the symbol-to-file-name rule.
#pragma once

#include "vd/core/UTIL_modString.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace vd {

// The file of a symbol in `folder`: "_" + the symbol without surrounding
// blanks + `extension`, in the case in which the symbol is given. None for a
// symbol that cannot name a file there (empty, or holding "/" or a zero
// character), so that no symbol ever reaches outside its folder.
std::optional<QString> symbolFilePath(const QString& folder, QStringView symbol, QStringView extension);

// `name` inside `folder`, whether or not the folder ends with "/".
QString inFolder(const QString& folder, const QString& name);

enum class FileRead { Ok, Missing, Failed };

// Reads the whole file into `bytes`. Missing only when nothing stands at the
// name; a link (never followed), a folder, a fifo or a file that cannot be
// read is Failed, with errno set to the reason.
FileRead readWholeFile(const QString& path, QByteArray& bytes);
FileRead readWholeFile(const QString& path, std::vector<char>& bytes);

class GuardedFolder;
class HeldFile;

// A regular file opened for reading (and, when asked and allowed, for
// adding at its end), closed when it goes out of scope. Anything else (a
// link, a folder, a pipe, a device) is not opened, and opening never waits:
// a pipe without a writer does not block the program.
class DataFile {
public:
    enum class Access { Read, ReadAppend };
    // Opens the file at `path` for reading.
    explicit DataFile(const QString& path);
    // The path in the file system's own bytes.
    explicit DataFile(const QByteArray& nativePath);
    // The file `name` of the open folder `folder`, reached through it rather
    // than by a path, so that a link swapped in for the folder leads
    // nowhere: the only way a file is opened for adding records. Held files
    // are not consulted.
    DataFile(const GuardedFolder& folder, const QString& name, Access access);
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool isOpen() const { return m_fd >= 0 || m_held; }
    bool exists() const { return m_exists; }
    // Open for adding at the end as well as for reading.
    bool isWritable() const { return m_writable; }
    // Something exists at the path but it is not a regular file.
    bool isNotRegular() const { return m_notRegular; }
    // The system's error number when the open failed, else 0.
    int openError() const { return m_openError; }
    // The system's error number when the file could not be opened for
    // adding, else 0.
    int writeError() const { return m_writeError; }
    qint64 size() const { return m_size; }
    // Reads up to `length` bytes at `offset`; returns the count read, or -1.
    qint64 readAt(qint64 offset, char* out, qint64 length) const;
    // Adds `bytes` at `expectedSize`, the length the file had when opened.
    // When the write fails part way (a full disk), the file is cut back to
    // its old length; a kill can still stop it part way (at a page
    // boundary), which is why the import notes the old lengths first
    // (ImportJournal). False when the file was opened for reading alone
    // (write access refused). Used where a file only grows, so that a daily
    // import does not copy and replace every price file for one new record
    // each.
    bool append(qint64 expectedSize, QByteArrayView bytes) const;
    // Cuts a file open for adding back to `length` bytes, shorter than it
    // is. False when the file was opened for reading alone or the cut fails.
    bool cutBackTo(qint64 length);

private:
    // Opens the file through `open`, which takes the open flags;
    // `standsThere` tells whether an entry, a link to nowhere among them,
    // stands at the name.
    template <typename Open, typename Stands> void openWith(Open open, Stands standsThere, Access access);

    const HeldFile* m_held = nullptr; // a held file read through instead
    int m_fd = -1;
    bool m_exists = false;
    bool m_notRegular = false;
    bool m_writable = false;
    int m_openError = 0;
    int m_writeError = 0;
    qint64 m_size = 0;
};

// A file held open for the length of its life, with the parts read so far
// kept in memory: every DataFile opened for reading at the same path on
// this thread (and so readWholeFile) reads through it, so that screening a
// symbol with twenty conditions opens its files once and reads each part
// once, and only the parts its values ask for (mostly the newest records).
// Only the screening run holds files, and it writes none.
class HeldFile {
public:
    explicit HeldFile(const QString& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    friend class DataFile;
    // The held file of this thread at `nativePath`, if any.
    static const HeldFile* find(const QByteArray& nativePath);
    // As DataFile::readAt, from memory where that part was read before.
    qint64 readAt(qint64 offset, char* out, qint64 length) const;

    QByteArray m_path;
    DataFile m_file;
    // The file's bytes at their own offsets, filled in two parts as they
    // are read: the first m_headEnd bytes and those from m_tailStart on.
    // The buffer passes from one held file to the next on the thread.
    mutable std::vector<char> m_bytes;
    mutable qint64 m_headEnd = 0;
    mutable qint64 m_tailStart = 0;
    HeldFile* m_outer = nullptr; // the file held before this one
};

} // namespace vd
