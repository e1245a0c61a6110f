#include "vd/core/modFileManip.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace vd::modFileManip
