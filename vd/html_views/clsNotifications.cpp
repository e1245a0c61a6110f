/*
 * Builds the desktop's notification records and turns them into table rows. NOTIFICATIONS_Build
 * empties the list, adds the incoming-file count, calls the modules and ends with the backup
 * reminder, so the file notice comes before the reminder. It runs in the constructor and again on
 * each ReturnHTML, which is why it has to start from an empty list. The functions that make a
 * single record take their input as arguments and return nothing when there is no reason to
 * notify.
 */
#include "vd/html_views/clsNotifications.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core_modules/modModules.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"
#include "vd/html_views/html_views_context.h"

#include <memory>

namespace vd::html_views {
namespace {

constexpr const char* kModule = "clsNotifications";
const QString kImage = QStringLiteral("arrow_neutral.jpg");
// The text after the bars must equal a tool name in openModule of desktop_link.cpp letter for
// letter; any other text is handed on as the name of a plug-in module.
const QString kBackupLink = QStringLiteral("#VD_MODULE|||Backup Wizard");
constexpr qint64 kReminderDays = 15;

} // namespace

std::optional<NotificationRecord> incomingFilesNotification(int count)
{
    if (count <= 0)
        return std::nullopt;
    return NotificationRecord{kImage,
                              QStringLiteral("There are <b>") + QString::number(count)
                                  + QStringLiteral("</b> unprocessed price data file(s) in your incoming price data "
                                                   "directory."),
                              QStringLiteral("#VD_MODULE|||Data Processor")};
}

std::optional<QDate> storedBackupDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QLocale& locale = RegionalSettings::current().locale();
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QDate date = locale.toDate(trimmed, format);
    // A two-digit year is read into the 1900s, so 24 arrives as 1924 and becomes 2024, while 85
    // stays 1985. A format with a four-digit year is left alone, since its year is already
    // complete.
    if (date.isValid() && !format.contains(QStringLiteral("yyyy")) && date.year() < 1930)
        date = date.addYears(100);
    if (!date.isValid())
        date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<NotificationRecord> backupReminder(const QString& backUpDate, const QDate& today)
{
    const auto last = storedBackupDate(backUpDate);
    if (!last)
        return NotificationRecord{kImage,
                                  QStringLiteral("You have <b> never </b> backed up your data. It is advisable to do "
                                                 "this now."),
                                  kBackupLink};
    const qint64 days = last->daysTo(today);
    // A backup on 1 March gives 14 days on 15 March and no reminder, then 15 days on 16 March and
    // the first one.
    if (days < kReminderDays)
        return std::nullopt;
    return NotificationRecord{kImage,
                              QStringLiteral("You have not backed up your data for <b>") + QString::number(days)
                                  + QStringLiteral("</b> days. It is advisable to do this now."),
                              kBackupLink};
}

// Image, text and link go in unescaped, so a record must hold finished HTML; an apostrophe in its
// link or picture name would end the quoted attribute. An empty list gives an empty string.
QString notificationRows(const QList<NotificationRecord>& records)
{
    QString html;
    for (const NotificationRecord& record : records) {
        html += QStringLiteral("<tr>");
        html += QStringLiteral("<td><img src='IMAGES_Desktop/") + record.Image
            + QStringLiteral("' width='10' height='10' border='0'></td>");
        html += QStringLiteral("<td>") + record.Text + QStringLiteral("</td>");
        html += QStringLiteral("<td><a href='") + record.Link
            + QStringLiteral("'><img src='IMAGES_Desktop/GoToNotification.gif' width='30' height='18' "
                             "border='0'></a></td>");
        html += QStringLiteral("</tr>");
    }
    return html;
}

clsNotifications::clsNotifications()
{
    guarded(kModule, "Class_Initialize", [&] { NOTIFICATIONS_Build(); });
}

QString clsNotifications::ReturnHTML()
{
    return guarded(kModule, "ReturnHTML", [&] {
        NOTIFICATIONS_Build();
        return notificationRows(m_records);
    });
}

void clsNotifications::NOTIFICATIONS_Build()
{
    m_records.clear();
    QStringList incoming;
    if (const auto files = incomingFilesNotification(modFileManip::FilesToArray(core().IncomingPath, false, false,
                                                                                incoming)))
        m_records.push_back(*files);
    modModules::callEveryModule(QStringLiteral("mNotifications"));
    if (const auto reminder =
            backupReminder(modSettings::record().General.BackUpDate, dateFromOle(currentDateTime())))
        m_records.push_back(*reminder);
}

void CreateDesktopNotifications()
{
    // The constructor calls every module before the pointer is assigned, so during that call
    // desktopNotifications() still returns null, or the former object on a restart.
    htmlViews().Notifications = std::make_unique<clsNotifications>();
}

clsNotifications* desktopNotifications()
{
    return htmlViews().Notifications.get();
}

} // namespace vd::html_views
