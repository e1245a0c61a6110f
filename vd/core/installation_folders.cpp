/*
 * Joins folder names to the installation path; the paths built end in "/", so a file name can
 * follow directly.
 */
#include "vd/core/installation_folders.h"

#include "vd/core/installation.h"

namespace vd::folders {

QString pathBelow(const QString& installation, const char* folder)
{
    return installation + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/');
}

QString pathOf(const char* folder) { return pathBelow(installationFolder(), folder); }

QString marketPathOf(const char* perMarketFolder, const QString& code, const char* below)
{
    QString path = pathOf(perMarketFolder) + code + QLatin1Char('/');
    if (below)
        path += QLatin1String(below) + QLatin1Char('/');
    return path;
}

QString lastLevel(const char* folder)
{
    const QString path = QLatin1String(folder);
    // Without a slash, lastIndexOf gives -1 and mid(0) keeps the whole name: "Modules" stays,
    // "Data/Update/Temp" gives "Temp".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace vd::folders
