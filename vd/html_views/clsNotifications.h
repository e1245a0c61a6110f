// The desktop page's notifications: unprocessed files in the incoming folder
// and a backup reminder, each a sentence with a picture and a link that opens
// the tool dealing with it. Every build also calls each plug-in module's
// mNotifications. One object is made at start-up and kept for the run; the
// desktop page asks it for its rows on every refresh, which rebuilds them.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace vd::html_views {

struct NotificationRecord {
    QString Image; // a picture in Data/HTML/IMAGES_Desktop/
    QString Text;  // an HTML fragment
    QString Link;  // a desktop link token
    bool operator==(const NotificationRecord&) const = default;
};

// The notification for `count` files waiting in the incoming folder (none for 0).
std::optional<NotificationRecord> incomingFilesNotification(int count);
// The backup reminder for the stored last backup date on `today`: "never"
// for an empty text or one that is not a date, the day count from 15 days
// on, nothing before (a date in the future included).
std::optional<NotificationRecord> backupReminder(const QString& backUpDate, const QDate& today);
// The stored backup date as a date: the short date of the regional settings
// (two-digit years 30 to 99 in the 1900s) or an ISO date; nothing otherwise.
std::optional<QDate> storedBackupDate(const QString& text);
// The table rows of the notifications.
QString notificationRows(const QList<NotificationRecord>& records);

class clsNotifications {
public:
    // Class_Initialize: builds the list once.
    clsNotifications();

    // Rebuilds the list, then returns its rows.
    QString ReturnHTML();
    const QList<NotificationRecord>& records() const { return m_records; }

private:
    void NOTIFICATIONS_Build();

    QList<NotificationRecord> m_records;
};

// The start-up stage "Recieving Notifications from Modules...": makes the
// program's one notifications object (again, when the program restarts).
void CreateDesktopNotifications();
// That object; null before the start-up stage.
clsNotifications* desktopNotifications();

} // namespace vd::html_views
