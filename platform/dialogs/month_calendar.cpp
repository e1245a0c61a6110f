#include "platform/dialogs/month_calendar.h"

namespace platform::dialogs {

MonthCalendar::MonthCalendar(const QString& name, QWidget* parent)
    : QCalendarWidget(parent)
{
    setObjectName(name);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The picker is small: one letter for each day of the week.
    setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    setGridVisible(false);
    // The whole range of the program's dates.
    setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    connect(this, &QCalendarWidget::clicked, this, &MonthCalendar::Click);
}

void MonthCalendar::setValue(const QDate& date)
{
    setSelectedDate(date);
    setCurrentPage(date.year(), date.month());
}

} // namespace platform::dialogs
