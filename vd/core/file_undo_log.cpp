/*
 * Holds earlier contents of files in memory and writes them back when an action cannot be
 * completed. keep() records a path once, putBack() walks the records from the latest to the first,
 * and append() joins the records of two logs. All of them work on m_kept, whose order is the order
 * of keeping.
 */
#include "vd/core/file_undo_log.h"

#include "vd/core/file_replacement_batch.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/modFileManip.h"
#include "vd/core/record_file.h"
#include "vd/core/unusable_place.h"

#include <algorithm>
#include <cerrno>

namespace vd {

void FileUndoLog::keep(const QString& path, const QString& notDone)
{
    if (std::any_of(m_kept.begin(), m_kept.end(), [&path](const Kept& kept) { return kept.path == path; }))
        return;
    std::optional<QByteArray> bytes;
    if (!readWholePlainFile(path, bytes))
        failReading(path, errno, notDone);
    m_kept.push_back({path, std::move(bytes)});
}

bool FileUndoLog::standsAsKept(const Kept& kept)
{
    std::optional<QByteArray> bytes;
    // A file that cannot be read counts as changed, so putBack() tries to restore it.
    return readWholePlainFile(kept.path, bytes) && bytes == kept.bytes;
}

QStringList FileUndoLog::putBack()
{
    std::vector<Kept> kept = std::move(m_kept);
    m_kept.clear();
    QStringList notPutBack;
    for (auto file = kept.rbegin(); file != kept.rend(); ++file) {
        // A file the refused step did not change is left alone: it may be
        // the file that refuses.
        if (standsAsKept(*file))
            continue;
        const bool putBack = file->bytes ? replaceFileDurably(file->path, *file->bytes)
                                         : modFileManip::removeFile(file->path);
        if (putBack)
            continue;
        notPutBack << GuardedFolder::shownPathOf(file->path);
        // Inserted at the front, failures found walking backwards keep their order: C, then B
        // before it, gives B, C.
        m_kept.insert(m_kept.begin(), std::move(*file));
    }
    return notPutBack;
}

void FileUndoLog::append(FileUndoLog&& later)
{
    for (Kept& file : later.m_kept)
        if (std::none_of(m_kept.begin(), m_kept.end(), [&file](const Kept& kept) { return kept.path == file.path; }))
            m_kept.push_back(std::move(file));
    later.m_kept.clear();
}

} // namespace vd
