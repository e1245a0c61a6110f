/*
 * Remembers the contents of files before an action changes them and restores them if it is
 * refused. Entries are added and never dropped, so one log serves one action.
 */
#include "vd/market_data_upkeep/file_undo_log.h"

#include "vd/core/file_replacement_batch.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/modFileManip.h"
#include "vd/core/unusable_place.h"
#include "vd/market_data/data_file_io.h"

#include <algorithm>
#include <cerrno>

namespace vd {

void FileUndoLog::keep(const QString& path, const QString& notDone)
{
    // A second keep must not replace the first copy, since the action may have changed the file in
    // between.
    if (std::any_of(m_kept.begin(), m_kept.end(), [&path](const Kept& kept) { return kept.path == path; }))
        return;
    QByteArray bytes;
    switch (readWholeFile(path, bytes)) {
    case FileRead::Ok:
        m_kept.push_back({path, bytes});
        return;
    case FileRead::Missing:
        m_kept.push_back({path, std::nullopt});
        return;
    case FileRead::Failed:
        failReading(path, errno, notDone);
    }
}

// A file that cannot be read counts as changed, so putBack tries to restore it.
bool FileUndoLog::standsAsKept(const Kept& kept)
{
    QByteArray bytes;
    const FileRead read = readWholeFile(kept.path, bytes);
    return kept.bytes ? read == FileRead::Ok && bytes == *kept.bytes : read == FileRead::Missing;
}

QStringList FileUndoLog::putBack() const
{
    QStringList notPutBack;
    for (auto kept = m_kept.rbegin(); kept != m_kept.rend(); ++kept) {
        // A file the refused step did not change is left alone: it may be
        // the file that refuses.
        if (standsAsKept(*kept))
            continue;
        // No kept bytes means the action made the file, so it is removed; a file that was empty
        // has zero bytes kept and is written back empty.
        const bool putBack =
            kept->bytes ? replaceFileDurably(kept->path, *kept->bytes) : modFileManip::removeFile(kept->path);
        if (!putBack)
            notPutBack << GuardedFolder::shownPathOf(kept->path);
    }
    return notPutBack;
}

} // namespace vd
