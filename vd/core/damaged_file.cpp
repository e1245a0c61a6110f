#include "vd/core/damaged_file.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/ole_date.h"

#include "platform/ui/platform_message_box.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <sys/stat.h>

namespace vd::damaged_file {

namespace {
// What stands at `path` when it is no plain file: "a link", "a folder",
// "not a plain file", or "missing"; empty for a plain file.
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
    return {};
}
} // namespace

QString openRefusal(const QString& path, int error)
{
    const QString file = standingThere(path);
    if (!file.isEmpty() && file != QLatin1String("missing"))
        return QStringLiteral("it is ") + file;
    // A file is opened through its folder, which must be a plain folder.
    const QString folder = standingThere(QFileInfo(path).path());
    if (folder == QLatin1String("missing"))
        return QStringLiteral("its folder does not exist");
    if (folder != QLatin1String("a folder"))
        return QStringLiteral("its folder is ") + folder;
    return QString::fromLocal8Bit(std::strerror(error));
}

namespace {
void reportUnusable(const QString& path, const QString& what, int error, const QString& consequence)
{
    // A page brought up to date again and again, a list read again, is
    // told once a run.
    if (!firstRefusal(path, what))
        return;
    platform::ui::platformMessageBox(QStringLiteral("The file %1 %2: %3. It is left as it is. %4")
                                         .arg(path, what, openRefusal(path, error), consequence),
                                     QStringLiteral("Unusable File"));
}
} // namespace

void reportUnopened(const QString& path, int error, const QString& consequence)
{
    reportUnusable(path, QStringLiteral("cannot be opened and was not read"), error, consequence);
}

void reportUnwritten(const QString& path, int error, const QString& consequence)
{
    reportUnusable(path, QStringLiteral("cannot be written"), error, consequence);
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

bool firstRefusal(const QString& file, const QString& value)
{
    return core().ShownRefusedValues.insert(file + u'\n' + value).second;
}

void reportRefusedValue(const QString& file, const QString& value, const QString& stored, const QString& used)
{
    if (!firstRefusal(file, value))
        return;
    platform::ui::platformMessageBox(
        QStringLiteral("The value %1 in %2 holds \"%3\", which is not allowed; %4 is used instead.")
            .arg(value, file, stored, used),
        QStringLiteral("Refused Setting"));
}

} // namespace vd::damaged_file
