#include "vd/core/modFileManip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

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

void copyReplacing(const QString& source, const QString& target)
{
    const QString temporary = target + QStringLiteral(".copying");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        throw std::runtime_error("Path/File access error: " + target.toStdString());
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        throw std::runtime_error("Permission denied: " + target.toStdString());
    }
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
