#include "vd/shell/archive_placing.h"

#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/modFileManip.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"
#include "vd/core/unusable_place.h"
#include "vd/shell/backup_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace vd::shell {

namespace {
// Hidden, so that no backup takes it into an archive or clears it as a
// staged file.
const QString kNoteName = QStringLiteral(".placing");
// A path is far shorter.
constexpr qint64 kLongestNote = 64 * 1024;

// The noted archive, when the note holds what notePlacing writes: a whole
// path of an archive name, on one line.
QString notedTarget(const GuardedFolder& staging)
{
    const posix_file::Descriptor fd(staging.openFile(kNoteName, O_RDONLY | O_NONBLOCK));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLongestNote)
        return {};
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {};
    const QString target = QString::fromUtf8(file.readAll());
    const bool plain = target.startsWith(QLatin1Char('/')) && !target.contains(QLatin1Char('\n'))
                       && !target.contains(QChar(0)) && withZipExtension(target) == target;
    return plain ? target : QString();
}
} // namespace

void notePlacing(const GuardedFolder& staging, const QString& target, const QString& notDone)
{
    const FileSteps& steps = seams().Files;
    if (!steps.writeFlushedIn(staging, kNoteName, target.toUtf8()) || !steps.flushFolder(staging))
        failWriting(staging.shownPath() + QLatin1Char('/') + kNoteName, errno, notDone);
}

void forgetPlacing(const GuardedFolder& staging)
{
    staging.removeFile(kNoteName);
}

void removeStrayCopy(const GuardedFolder& staging)
{
    if (!staging.exists(kNoteName))
        return;
    const QString target = notedTarget(staging);
    if (!target.isEmpty()) {
        // The copy is found through its folder and removed only when it is
        // a plain file; a link or a folder at its name is left alone.
        const QString copy = modFileManip::copyingPath(target);
        // The user chose the archive's place, inside the installation or not.
        const GuardedFolder folder = GuardedFolder::holding(installationFolder(), copy, GuardedFolder::Place::Chosen);
        const QString name = QFileInfo(copy).fileName();
        if (folder.isFile(name))
            folder.removeFile(name);
    }
    forgetPlacing(staging);
}

} // namespace vd::shell
