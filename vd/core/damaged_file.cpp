#include "vd/core/damaged_file.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/file_set.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/ole_date.h"
#include "vd/core/seams_context.h"
#include "vd/core/unusable_place.h"

#include "platform/ui/platform_message_box.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <sys/stat.h>

namespace vd::damaged_file {

namespace {
// What stands at `path`: "a file", "a link", "a folder", "not a plain file",
// or "missing".
QString standingThere(const QString& path)
{
    struct stat standing {};
    if (::lstat(QFile::encodeName(path).constData(), &standing) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(standing.st_mode))
        return QStringLiteral("a link");
    if (S_ISDIR(standing.st_mode))
        return QStringLiteral("a folder");
    if (!S_ISREG(standing.st_mode))
        return QStringLiteral("not a plain file");
    return QStringLiteral("a file");
}
} // namespace

QString openRefusal(const QString& path, int error)
{
    const QString file = standingThere(path);
    if (file != QLatin1String("a file") && file != QLatin1String("missing"))
        return QStringLiteral("it is ") + file;
    return QString::fromLocal8Bit(std::strerror(error));
}

namespace {
QString leftAsItIs(const QString& consequence) { return QStringLiteral("It is left as it is. ") + consequence; }

QString unusableText(const QString& path, const QString& what, int error)
{
    return QStringLiteral("The file %1 %2: %3.").arg(path, what, openRefusal(path, error));
}
} // namespace

void reportUnusableFolder(const GuardedFolder& folder, const QString& consequence)
{
    tellUnusablePlaceOnce(refusedFolderPlace(folder, leftAsItIs(consequence)));
}

QString unopenedText(const QString& path, int error)
{
    return unusableText(path, QStringLiteral("cannot be opened and was not read"), error);
}

QString unwrittenText(const QString& path, int error)
{
    return unusableText(path, QStringLiteral("cannot be written"), error);
}

void reportUnopened(const QString& path, int error, const QString& consequence)
{
    tellUnusablePlaceOnce(unreadablePlace(path, error, leftAsItIs(consequence)));
}

void reportUnwritten(const QString& path, int error, const QString& consequence)
{
    tellUnusablePlaceOnce(unwritablePlace(path, error, leftAsItIs(consequence)));
}

QString freeSuffix(const QString& folder, const QStringList& names, OleDate now)
{
    const QString dated = QStringLiteral(".damaged-") + dateTimeFromOle(now).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? dated : dated + QLatin1Char('-') + QString::number(n);
        bool taken = false;
        for (const QString& name : names)
            taken = taken || QFile::exists(folder + name + suffix);
        if (!taken)
            return suffix;
    }
}

QString setAside(const QString& path, const QString& reason)
{
    const QFileInfo file(path);
    const QString suffix = freeSuffix(file.path() + QLatin1Char('/'), {file.fileName()}, currentDateTime());
    const QString aside = path + suffix;
    // Renamed and flushed through its folder's guard: a link put in place of
    // the folder (or a level above) moves nothing outside it.
    const GuardedFolder folder = GuardedFolder::holding(installationFolder(), path);
    const bool moved = folder.renameInto(file.fileName(), folder, file.fileName() + suffix) && folder.flush();
    const QString where = moved ? QStringLiteral("It has been set aside as %1.").arg(aside)
                                : QStringLiteral("It could not be set aside and stays where it is.");
    platform::ui::platformMessageBox(
        QStringLiteral("The file %1 is damaged and was not read: %2. %3").arg(path, reason, where),
        QStringLiteral("Damaged File"));
    return moved ? aside : QString();
}

bool settleSettingAsideMarker(const FileSet& set, const QString& marker)
{
    if (set.settle())
        return true;
    return standingThere(marker) == QLatin1String("a folder")
           && !setAside(marker, QStringLiteral("it is a folder")).isEmpty() && set.settle();
}

namespace {
// True the first time in a run that the refusal `key` is met.
bool firstInRun(const QString& key) { return core().ShownRefusedValues.insert(key).second; }

QString refusalKey(const QString& file, const QString& value) { return file + u'\n' + value; }
} // namespace

bool firstRefusal(const QString& file, const QString& value)
{
    const QString key = refusalKey(file, value);
    // Kept for the run even within an action, so that later work the user
    // did not ask for does not tell it again.
    const bool first = firstInRun(key);
    auto& toldInAction = seams().ToldInAction;
    if (!toldInAction)
        return first;
    const qsizetype before = toldInAction->size();
    toldInAction->insert(key);
    return toldInAction->size() != before;
}

void reportRefusedValue(const QString& file, const QString& value, const QString& stored, const QString& used)
{
    // The value used instead is what the next save of the settings stores:
    // an action that reads the settings again and saves them mends the
    // refusal, so it is told once a run, not at each such action.
    if (!firstInRun(refusalKey(file, value)))
        return;
    platform::ui::platformMessageBox(
        QStringLiteral("The value %1 in %2 holds \"%3\", which is not allowed; %4 is used instead.")
            .arg(value, file, stored, used),
        QStringLiteral("Refused Setting"));
}

} // namespace vd::damaged_file
