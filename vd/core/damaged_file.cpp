#include "vd/core/damaged_file.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/ole_date.h"

#include "platform/ui/platform_message_box.h"

#include <QFile>
#include <QFileInfo>

namespace vd::damaged_file {

namespace {

// "<path>.damaged-<date and time>", with a counter when that name is taken.
QString asideName(const QString& path)
{
    const QString stamp = dateTimeFromOle(currentDateTime()).toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString base = path + QStringLiteral(".damaged-") + stamp;
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

} // namespace

QString setAside(const QString& path, const QString& reason)
{
    const QString aside = asideName(path);
    const bool moved = QFile::rename(path, aside);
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
