// The month calendar of the date picker: it shows a month, can be set to a
// date, and reports the day the user clicks. Built on QCalendarWidget.
#pragma once

#include <QCalendarWidget>
#include <QDate>

namespace platform::dialogs {

class MonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    MonthCalendar(const QString& name, QWidget* parent);

    // The date shown selected; setting it turns the calendar to its month.
    QDate value() const { return selectedDate(); }
    void setValue(const QDate& date);

signals:
    // A day was clicked with the mouse.
    void Click(const QDate& day);
};

} // namespace platform::dialogs
