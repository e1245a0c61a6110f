#include "vd/core/modFileManip.h"

#include "vd/core/file_steps.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <fcntl.h>
#include <unistd.h>

namespace vd::modFileManip {

int FilesToArray(const QString& folder, bool includeHidden, bool /*includeSystem*/, QStringList& names)
{
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (includeHidden)
        filters |= QDir::Hidden;
    const QStringList found = QDir(folder).entryList(filters, QDir::NoSort);
    if (found.isEmpty())
        return 0;
    names = found;
    return static_cast<int>(found.size());
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.contains(u'*') || name.contains(u'?'))
        return !QDir(info.path(), name, QDir::NoSort, QDir::Files).entryList().isEmpty();
    return info.isFile() && !info.isHidden();
}

namespace {

// Makes the bytes of a copy reach the disk.
bool flushCopy(const QString& path)
{
    const int fd = posix_file::openRetrying(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool flushed = seams().Files.flushFile(fd);
    return ::close(fd) == 0 && flushed;
}

} // namespace

QString copyingPath(const QString& target)
{
    return target + QStringLiteral(".copying");
}

void copyReplacing(const QString& source, const QString& target)
{
    const FileSteps& steps = seams().Files;
    const QString temporary = copyingPath(target);
    steps.remove(temporary);
    if (!QFile::copy(source, temporary) || !flushCopy(temporary)) {
        steps.remove(temporary);
        throw std::runtime_error("Path/File access error: " + target.toStdString());
    }
    // Renamed over the old target in one step: the old file stands until
    // the new one is in place, and the rename reaches the disk before the
    // copy counts as done.
    if (!steps.rename(temporary, target)) {
        steps.remove(temporary);
        throw std::runtime_error("Permission denied: " + target.toStdString());
    }
    if (!steps.syncFolder(QFileInfo(target).absolutePath()))
        throw std::runtime_error("Path/File access error: " + target.toStdString());
}

void MOVE_File(const QString& source, const QString& target)
{
    if (!FileExists(source))
        return;
    copyReplacing(source, target);
    if (!QFile::remove(source))
        throw std::runtime_error("Permission denied: " + source.toStdString());
}

} // namespace vd::modFileManip
