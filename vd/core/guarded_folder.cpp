/*
 * Opens folders one level at a time, checks each level below the base, and then acts on entries
 * relative to the open descriptor, so the path is not walked again after the checks. The public
 * ways of opening lead to openBelow(), which walks and checks, or to top(), which opens a place
 * directly. A folder that fails comes back closed with the reason in its refusal, and file
 * operations on it do nothing. Open folders also enter their readable path in a table shared by
 * the whole process, from which shownPathOf() translates handle paths for messages.
 */
#include "vd/core/guarded_folder.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vd {

namespace {
using posix_file::Descriptor;

// O_NOFOLLOW looks at the last component of a path alone. It covers every level below the base
// because descend() opens one name at a time. O_CLOEXEC keeps the descriptor out of programs
// started later, which can still use handlePath() while this process holds the folder.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Folders made here are never writable by anyone but their owner.
constexpr mode_t kFolderMode = 0755;
// The longest name of an entry, in bytes.
constexpr qsizetype kLongestName = 255;

QString refusalText(const QString& folder, const QString& why)
{
    return QStringLiteral("The folder %1 %2; it is not used.").arg(QDir::toNativeSeparators(folder), why);
}

// One component of a path: no slash, not empty, not "." or "..".
bool isSingleName(const QByteArray& name)
{
    // The system calls take C strings, so a name with a zero byte inside would be cut there:
    // "a\0b" would act on "a".
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

QString withoutTrailingSlash(const QString& path)
{
    QString cleaned = QDir::cleanPath(path);
    while (cleaned.size() > 1 && cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    return cleaned;
}

// The paths the open guarded folders are shown by, by their descriptors:
// a handle path names its folder by the descriptor alone.
struct ShownPaths {
    std::mutex lock;
    std::map<int, QString> byDescriptor;
};

ShownPaths& shownPaths()
{
    // Never destroyed: a folder kept until the process ends forgets its
    // path after every static object has gone.
    static auto* paths = new ShownPaths;
    return *paths;
}

// The descriptor a handle path of this process begins with, and the rest
// of the path after it; none for any other path.
std::optional<std::pair<int, QString>> heldDescriptor(const QString& path)
{
    const QString held = QStringLiteral("/proc/%1/fd/").arg(::getpid());
    if (!path.startsWith(held))
        return std::nullopt;
    qsizetype end = held.size();
    while (end < path.size() && path.at(end).isDigit())
        ++end;
    // At least one digit must follow, and then the end or a slash. In process 41,
    // "/proc/41/fd/7/a.txt" gives 7 and "/a.txt", while "/proc/41/fd/7x" gives none.
    if (end == held.size() || (end < path.size() && path.at(end) != QLatin1Char('/')))
        return std::nullopt;
    return std::pair(path.mid(held.size(), end - held.size()).toInt(), path.mid(end));
}

// Why the opened level `fd` may not be used; empty when it may.
QString unfitness(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return QStringLiteral("cannot be examined");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("belongs to another user");
    // The user's own group may write where it is the user's private group;
    // any other group or everyone may not.
    const bool othersWrite = (info.st_mode & S_IWOTH) || ((info.st_mode & S_IWGRP) && info.st_gid != ::getegid());
    // Mode 0775 passes when the folder's group is the process's effective group and is refused for
    // another group; 0777 is refused in both cases.
    if (othersWrite)
        return QStringLiteral("may be written by other users");
    return {};
}
} // namespace

GuardedFolder::GuardedFolder(Descriptor fd, QString path, QString refusal)
    : m_fd(std::move(fd)), m_path(std::move(path)), m_refusal(std::move(refusal))
{
    noteShownPath();
}

GuardedFolder::~GuardedFolder() { forgetShownPath(); }

GuardedFolder& GuardedFolder::operator=(GuardedFolder&& other) noexcept
{
    // The descriptor held until now closes here, not at the destructor.
    if (this != &other)
        forgetShownPath();
    // The table needs no new note: it is keyed by the descriptor number, which moves over
    // unchanged together with the path already noted for it.
    m_fd = std::move(other.m_fd);
    m_path = std::move(other.m_path);
    m_refusal = std::move(other.m_refusal);
    return *this;
}

void GuardedFolder::forgetShownPath() const
{
    // The descriptor closes with the folder; a number used again belongs
    // to another.
    if (isOpen()) {
        const std::lock_guard guard(shownPaths().lock);
        shownPaths().byDescriptor.erase(descriptor());
    }
}

void GuardedFolder::noteShownPath() const
{
    if (!isOpen())
        return;
    const std::lock_guard guard(shownPaths().lock);
    // Assigning replaces an earlier note for the same number, which reach() relies on when it
    // corrects the path of a folder opened by its handle.
    shownPaths().byDescriptor[descriptor()] = m_path;
}

QString GuardedFolder::shownPathOf(const QString& path)
{
    const auto held = heldDescriptor(path);
    if (!held)
        return path;
    const auto& [descriptor, rest] = *held;
    QString folder;
    {
        const std::lock_guard guard(shownPaths().lock);
        if (const auto found = shownPaths().byDescriptor.find(descriptor); found != shownPaths().byDescriptor.end())
            folder = found->second;
    }
    // A descriptor no guarded folder holds is named by where it leads.
    if (folder.isEmpty())
        folder = QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(descriptor));
    // With descriptor 7 noted as "/data/set", the handle path "/proc/41/fd/7/a.txt" is shown as
    // "/data/set/a.txt". When neither the table nor the link gives a folder, the path is returned
    // as it came.
    return folder.isEmpty() ? path : QDir::cleanPath(folder + rest);
}

GuardedFolder GuardedFolder::refused(const QString& path, const QString& why)
{
    return GuardedFolder(Descriptor(), path, refusalText(path, why));
}

GuardedFolder GuardedFolder::open(const QString& base, const QString& folder)
{
    return openBelow(base, folder, Missing::Make);
}

GuardedFolder GuardedFolder::openExisting(const QString& base, const QString& folder)
{
    return openBelow(base, folder, Missing::Refuse);
}

GuardedFolder GuardedFolder::openIfPresent(const QString& base, const QString& folder)
{
    return openBelow(base, folder, Missing::Skip);
}

GuardedFolder GuardedFolder::openBelow(const QString& base, const QString& folder, Missing missing)
{
    const QString top = withoutTrailingSlash(base);
    const QString target = withoutTrailingSlash(folder);
    // The added slash keeps siblings out: "/data/set2" is not inside "/data/set", and neither is
    // the base itself. Any ".." was resolved in the text before, so "/data/set/../x" is compared
    // as "/data/x" and refused.
    if (!target.startsWith(top + QLatin1Char('/')))
        return refused(folder, QStringLiteral("is not inside the installation folder ") + top);
    GuardedFolder current = GuardedFolder::top(top);
    if (!current.isOpen())
        return refused(folder, QStringLiteral("cannot be reached"));
    for (const QString& part : target.mid(top.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A missing level yields a closed folder without a refusal text, so the caller can tell
        // absence from a refusal. A link at the name counts as present, even a dangling one, and
        // descend() then refuses it.
        if (missing == Missing::Skip && !current.exists(part))
            return GuardedFolder();
        // The next level is open before the assignment closes the one above, so the walk holds two
        // descriptors at most for a moment and ends with one.
        current = current.descend(part, missing == Missing::Make);
        if (!current.isOpen())
            return current;
    }
    return current;
}

GuardedFolder GuardedFolder::top(const QString& base)
{
    const QString top = withoutTrailingSlash(base);
    // O_NOFOLLOW is left out because reach() also opens handle paths here, and an entry of
    // /proc/<pid>/fd is itself a link. The owner and mode checks begin at the first level below.
    GuardedFolder folder(Descriptor(posix_file::openRetrying(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY)),
                         top, QString());
    return folder.isOpen() ? std::move(folder) : refused(top, QStringLiteral("cannot be reached"));
}

bool GuardedFolder::liesBelow(const QString& base, const QString& path)
{
    const QString top = withoutTrailingSlash(base);
    return !top.isEmpty() && withoutTrailingSlash(path).startsWith(top + QLatin1Char('/'));
}

bool GuardedFolder::isHeldOpen(const QString& path)
{
    // "/proc/<this process>/fd/<number>", as handlePath() makes it.
    const auto held = heldDescriptor(withoutTrailingSlash(path));
    // Something after the number means a path inside the held folder, not the folder:
    // "/proc/41/fd/7/" counts, "/proc/41/fd/7/sub" does not.
    return held && held->second.isEmpty();
}

// The order of the cases matters: a folder below the base takes the checked walk even when `place`
// is Chosen. A handle path comes next, then the base itself or a chosen place, both opened
// directly. None of the cases creates a folder.
GuardedFolder GuardedFolder::reach(const QString& base, const QString& folder, Place place)
{
    const QString top = withoutTrailingSlash(base);
    const QString cleaned = withoutTrailingSlash(folder);
    if (liesBelow(top, cleaned))
        return openExisting(top, cleaned);
    if (isHeldOpen(cleaned)) {
        // Named as the folder it reaches is, never by its handle.
        const QString shown = shownPathOf(cleaned);
        // This opens a second descriptor for the same folder, so closing the result leaves the one
        // named by the handle open.
        GuardedFolder held = GuardedFolder::top(cleaned);
        if (!held.isOpen())
            return refused(shown, QStringLiteral("cannot be reached"));
        held.m_path = shown;
        // The constructor noted the handle path for this descriptor; noting again puts the
        // readable path in its place.
        held.noteShownPath();
        return held;
    }
    if (cleaned == top || place == Place::Chosen)
        return GuardedFolder::top(cleaned);
    return refused(folder, QStringLiteral("is not inside the installation folder ") + top);
}

GuardedFolder GuardedFolder::holding(const QString& base, const QString& path, Place place)
{
    const QString cleaned = withoutTrailingSlash(path);
    const qsizetype slash = cleaned.lastIndexOf(QLatin1Char('/'));
    // "a.txt" is held by ".", "/a" by "/", and "/data/set/a.txt" by "/data/set".
    return reach(base, slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : cleaned.left(slash), place);
}

GuardedFolder GuardedFolder::subfolder(const QString& name) const { return descend(name, true); }

GuardedFolder GuardedFolder::existingSubfolder(const QString& name) const { return descend(name, false); }

GuardedFolder GuardedFolder::descend(const QString& name, bool make) const
{
    const QString path = m_path + QLatin1Char('/') + name;
    const QByteArray encoded = QFile::encodeName(name);
    if (!isOpen()) // the refusal of a level above stands for all below
        return GuardedFolder(Descriptor(), m_path, m_refusal.isEmpty() ? refusalText(path, QStringLiteral("cannot be reached")) : m_refusal);
    if (!isSingleName(encoded))
        return refused(path, QStringLiteral("is not a folder name"));
    // An entry already there is accepted whatever it is, since the open that follows rejects a
    // link or a plain file and unfitness() examines the rest.
    if (make && ::mkdirat(descriptor(), encoded.constData(), kFolderMode) != 0 && errno != EEXIST)
        return refused(path, QStringLiteral("cannot be created"));
    Descriptor next(::openat(descriptor(), encoded.constData(), kFolderFlags));
    // Linux may report a link opened with both O_DIRECTORY and O_NOFOLLOW as ENOTDIR rather than
    // ELOOP, so the two share one message.
    if (next.get() < 0)
        return refused(path, errno == ELOOP || errno == ENOTDIR ? QStringLiteral("is a symbolic link or not a folder")
                             : errno == ENOENT                 ? QStringLiteral("does not exist")
                                                               : QStringLiteral("cannot be opened"));
    // The open descriptor is examined, not the name, so the folder checked is the folder used even
    // if the name is given to another meanwhile.
    if (const QString why = unfitness(next.get()); !why.isEmpty())
        return refused(path, why);
    return GuardedFolder(std::move(next), path, QString());
}

QString GuardedFolder::handlePath() const
{
    // By the process number rather than "self", so that a program this
    // process starts reaches the folder through the same descriptor.
    return QStringLiteral("/proc/%1/fd/%2/").arg(::getpid()).arg(descriptor());
}

int GuardedFolder::openFile(const QString& name, int flags, mode_t mode) const
{
    const QByteArray encoded = QFile::encodeName(name);
    if (!isOpen() || !isSingleName(encoded)) {
        // No system call has run at this point, so errno is set by hand for callers that report
        // it.
        errno = EINVAL;
        return -1;
    }
    int fd;
    do {
        fd = ::openat(descriptor(), encoded.constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int GuardedFolder::createFile(const QString& name, int flags, mode_t mode) const
{
    const QByteArray encoded = QFile::encodeName(name);
    if (!isOpen() || !isSingleName(encoded)) {
        errno = EINVAL;
        return -1;
    }
    return posix_file::createFresh(descriptor(), encoded.constData(), flags, mode);
}

std::optional<mode_t> GuardedFolder::entryType(const QString& name) const
{
    struct stat info {};
    const QByteArray encoded = QFile::encodeName(name);
    // A link is reported as a link, not as what it leads to. None means a missing entry, but also
    // a closed folder, an unfit name or a failed look.
    if (!isOpen() || !isSingleName(encoded) || ::fstatat(descriptor(), encoded.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return info.st_mode & S_IFMT;
}

bool GuardedFolder::isFile(const QString& name) const
{
    const std::optional<mode_t> type = entryType(name);
    return type && S_ISREG(*type);
}

bool GuardedFolder::isSubfolder(const QString& name) const
{
    const std::optional<mode_t> type = entryType(name);
    return type && S_ISDIR(*type);
}

QString GuardedFolder::nameRefusal(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("is empty");
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QStringLiteral("is \"%1\", which names no entry of its own").arg(name);
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("holds the folder separator \"/\"");
    // A FileSet marker holds one name a line, so a name with a line feed would be read back as two
    // entries.
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }))
        return QStringLiteral("holds a control character");
    // The limit counts encoded bytes, not characters: in UTF-8, 128 times "é" makes 256 bytes and
    // is refused.
    if (QFile::encodeName(name).size() > kLongestName)
        return QStringLiteral("is longer than the %1 bytes a file name may have").arg(kLongestName);
    return {};
}

QString GuardedFolder::relativePathRefusal(const QString& relative)
{
    if (relative.isEmpty())
        return QStringLiteral("is empty");
    if (relative.startsWith(QLatin1Char('/')))
        return QStringLiteral("is an absolute path, not one below its folder");
    // Empty parts are kept by this split, so "a//b" and "a/" are refused too. A part "." is left
    // to nameRefusal().
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        if (part == QStringLiteral(".."))
            return QStringLiteral("leads out of its folder through \"..\"");
        if (const QString why = nameRefusal(part); !why.isEmpty())
            return QStringLiteral("has a part that ") + why;
    }
    return {};
}

QStringList GuardedFolder::fileNames() const
{
    QStringList names;
    // A closed folder gives the same empty list as one without files; callers that must tell them
    // apart ask isOpen() first, as FileSet::moveIn() does.
    if (!isOpen())
        return names;
    for (const std::string& name : posix_file::fileEntryNames(descriptor()))
        names.push_back(QFile::decodeName(QByteArray::fromStdString(name)));
    return names;
}

bool GuardedFolder::exists(const QString& name) const { return entryType(name).has_value(); }

bool GuardedFolder::removeFile(const QString& name) const
{
    const QByteArray encoded = QFile::encodeName(name);
    if (!isOpen() || !isSingleName(encoded))
        return false;
    // A file already gone counts as removed, so a roll forward that was interrupted can repeat its
    // removals. A link is removed itself, not its target, and a folder is not removed.
    return ::unlinkat(descriptor(), encoded.constData(), 0) == 0 || errno == ENOENT;
}

bool GuardedFolder::removeSubfolder(const QString& name) const
{
    const QByteArray encoded = QFile::encodeName(name);
    if (!isOpen() || !isSingleName(encoded))
        return false;
    const Descriptor sub(::openat(descriptor(), encoded.constData(), kFolderFlags));
    // A subfolder already gone counts as removed, so settling a set again gets past this step. A
    // link at the name fails here and its target is not emptied.
    if (sub.get() < 0)
        return errno == ENOENT;
    return posix_file::emptyFolder(sub.get()) && (::unlinkat(descriptor(), encoded.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT);
}

bool GuardedFolder::empty() const
{
    return isOpen() && posix_file::emptyFolder(descriptor());
}

bool GuardedFolder::renameInto(const QString& name, const GuardedFolder& target, const QString& newName) const
{
    const QByteArray from = QFile::encodeName(name);
    const QByteArray to = QFile::encodeName(newName);
    if (!isOpen() || !target.isOpen() || !isSingleName(from) || !isSingleName(to))
        return false;
    // An existing file at the new name is replaced in one step, so an interrupted roll forward
    // finds the staged file either still waiting or already moved. Between two file systems the
    // call fails.
    return ::renameat(descriptor(), from.constData(), target.descriptor(), to.constData()) == 0;
}

bool GuardedFolder::flush() const
{
    // Flushing the folder puts its names on disk (created, renamed, removed), not the contents of
    // its files, which have to be flushed through their own descriptors.
    return isOpen() && ::fsync(descriptor()) == 0;
}

} // namespace vd
