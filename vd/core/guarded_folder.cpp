#include "vd/core/guarded_folder.h"

#include "vd/core/posix_file.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace vd::guarded_folder {

namespace {
using posix_file::Descriptor;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

QString refusal(const QString& folder, const QString& why)
{
    return QStringLiteral("The folder %1 %2; it is not used.").arg(QDir::toNativeSeparators(folder), why);
}

std::vector<std::string> entryNames(int folderFd)
{
    std::vector<std::string> names;
    const int listFd = ::dup(folderFd);
    DIR* listing = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!listing) {
        if (listFd >= 0)
            ::close(listFd);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

bool emptyAt(int folderFd)
{
    bool whole = true;
    for (const std::string& name : entryNames(folderFd)) {
        struct stat info {};
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            whole = false;
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            const Descriptor sub(::openat(folderFd, name.c_str(), kFolderFlags));
            whole = sub.get() >= 0 && emptyAt(sub.get()) && whole;
            whole = ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0 && whole;
        } else {
            whole = ::unlinkat(folderFd, name.c_str(), 0) == 0 && whole;
        }
    }
    return whole;
}

QString withoutTrailingSlash(const QString& path)
{
    QString cleaned = QDir::cleanPath(path);
    while (cleaned.size() > 1 && cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    return cleaned;
}
} // namespace

std::optional<QString> prepare(const QString& base, const QString& folder)
{
    const QString top = withoutTrailingSlash(base);
    const QString target = withoutTrailingSlash(folder);
    if (!target.startsWith(top + QLatin1Char('/')))
        return refusal(folder, QStringLiteral("is not inside the installation folder ") + top);
    Descriptor current(::open(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (current.get() < 0)
        return refusal(folder, QStringLiteral("cannot be reached"));
    QString reached = top;
    for (const QString& part : target.mid(top.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        reached += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(part);
        if (::mkdirat(current.get(), name.constData(), 0777) != 0 && errno != EEXIST)
            return refusal(reached, QStringLiteral("cannot be created"));
        Descriptor next(::openat(current.get(), name.constData(), kFolderFlags));
        if (next.get() < 0)
            return refusal(reached, errno == ELOOP || errno == ENOTDIR
                                        ? QStringLiteral("is a symbolic link or not a folder")
                                        : QStringLiteral("cannot be opened"));
        struct stat info {};
        if (::fstat(next.get(), &info) != 0 || info.st_uid != ::geteuid())
            return refusal(reached, QStringLiteral("belongs to another user"));
        current = std::move(next);
    }
    return std::nullopt;
}

bool empty(const QString& folder)
{
    const Descriptor root(::open(QFile::encodeName(withoutTrailingSlash(folder)).constData(), kFolderFlags));
    return root.get() >= 0 && emptyAt(root.get());
}

bool remove(const QString& folder)
{
    const QByteArray path = QFile::encodeName(withoutTrailingSlash(folder));
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return false;
    return empty(folder) && ::rmdir(path.constData()) == 0;
}

} // namespace vd::guarded_folder
