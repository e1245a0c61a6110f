// Files replaced whole so that neither a killed process nor a power cut can
// leave one half written: each new file is written beside the old one, made
// to reach the disk, renamed over the old one in one step, and then its
// folder is made to reach the disk, so that the rename itself survives.
//
// Many files changed at once (the alert check rewrites every information
// file, the import every price file it reshapes) are flushed together: a
// group of many files by one flush of their file system (syncfs), which
// costs about what one file's flush costs; a group of a few files by the
// flushes of the files themselves, side by side, so that the file system
// joins them into a few journal commits, and other programs' unwritten
// data on the same file system does not delay them. Each file is set to be
// written out as soon as it is written, so that by the flush little is left.
//
// Only the first few files of a group and the first file of the group on
// each file system stay open until the flush; the others are closed once
// written. The flush of a file system goes through its first file, opened
// before any of the group's files on it was written, and so reports a
// write-back error of any of them.
//
// A file whose folder lies below the installation folder is written, renamed
// and its folder flushed through that folder opened once per group through
// its guard (never through a link, never a folder others may write), so that
// a link swapped in for the folder while the group is written leads nowhere;
// a folder refused so refuses the file. A file in a folder this process
// holds open is reached by its handle path; any other file is refused.
//
// Several threads may add files at once (the import writes the price files
// of different symbols side by side); a group that fills is placed once the
// files being written have been added.
#pragma once

#include "vd/core/guarded_folder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace vd {

// Writes a file's new contents into the open new file `fd` (at its start,
// in any order); false when it cannot.
using ContentsWriter = std::function<bool(int fd)>;

class FileReplacementBatch {
public:
    // Files written before their group is flushed and placed: a whole
    // import of a market of a few thousand symbols takes one flush, and the
    // files waiting beside their old ones stay bounded.
    static constexpr std::size_t kDefaultGroupSize = 8192;
    // Groups of at least this many files are flushed by their file system:
    // from here on one flush of the file system took a third or less of the
    // time of the files' own flushes; below it the two cost about the same,
    // and the files' own flushes never wait for other programs' data.
    static constexpr std::size_t kFileSystemFlushFrom = 8;

    explicit FileReplacementBatch(std::size_t groupSize = kDefaultGroupSize);
    // Files written but not yet placed are removed: their old files stand.
    ~FileReplacementBatch();
    FileReplacementBatch(const FileReplacementBatch&) = delete;
    FileReplacementBatch& operator=(const FileReplacementBatch&) = delete;

    // Writes the new contents of `path` beside it ("<path>.partial"). Once
    // the group is full it is placed (as by place()). False when the file
    // cannot be written or placed; the old file is then as it was. May be
    // called from several threads at once.
    bool add(const QString& path, QByteArrayView bytes);
    // The same with the contents written by `write`.
    bool add(const QString& path, const ContentsWriter& write);
    // Flushes the files written so far, renames each over its old file and
    // flushes their folders. False when any step fails; the files whose
    // rename failed keep their old contents. Waits for adds in progress.
    bool place();

    // Removes the files a batch stopped by a kill left beside their old
    // ones in `folder`; no batch may be writing there meanwhile.
    static void removeLeftovers(const QString& folder);
    // A file written beside another by a batch, not data of its own.
    static bool isLeftover(const QString& fileName);
    // The name of the file written beside `fileName` before it replaces it:
    // what a kill leaves under it is removed as above.
    static QString temporaryName(const QString& fileName);

private:
    struct Pending {
        QByteArray target;
        QByteArray temporary;
        dev_t fileSystem;
        int fd; // -1 once closed
        bool first; // the group's first file on its file system
    };
    std::optional<Pending> write(const QString& path, const ContentsWriter& writeContents);
    std::optional<QString> reachable(const QString& path);
    bool keepsOpen(Pending& file);
    void forget(const Pending& file);
    bool placeWritten();
    bool flushPending() const;
    bool flushEach() const;
    bool flushFileSystems() const;
    void discard();

    std::size_t m_groupSize;
    // Guards what follows while adds run side by side. A group is placed
    // once no file is being written, and no file is begun meanwhile, so
    // that a group holds only whole files.
    std::mutex m_lists;
    std::condition_variable m_gate;
    std::size_t m_writing = 0;
    bool m_placing = false;
    std::vector<Pending> m_pending;
    // The files of the group begun so far, written or being written.
    std::size_t m_begun = 0;
    // The file systems holding the group's files, each once, in the order
    // their first file was opened.
    std::vector<dev_t> m_fileSystems;
    // The guarded folders of the group's files, by their paths.
    std::map<QString, GuardedFolder> m_folders;
};

// One file replaced as above.
bool replaceFileDurably(const QString& path, QByteArrayView bytes);
// One file replaced as above, its contents written by `write`: a large file
// that differs little from the old one can be copied from it within the
// kernel.
bool replaceFileDurablyWith(const QString& path, const ContentsWriter& write);

} // namespace vd
