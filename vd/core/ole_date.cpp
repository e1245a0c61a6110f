#include "vd/core/ole_date.h"

#include <cmath>

namespace vd {

namespace {
constexpr qint64 kSecondsPerDay = 86400;
}

QDate oleEpoch() { return QDate(1899, 12, 30); }

OleDate toOleDate(const QDate& date)
{
    return static_cast<double>(oleEpoch().daysTo(date));
}

OleDate toOleDate(const QDateTime& dateTime)
{
    const double days = toOleDate(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / (1000.0 * kSecondsPerDay);
    // The fraction always counts forward from midnight, also before day zero.
    return days >= 0 ? days + fraction : days - fraction;
}

bool isDateValue(OleDate value)
{
    // Its whole day, the fraction cut off towards zero, lies in the range
    // (false for a value that is not a number at all).
    return value > kFirstOleDay - 1 && value < kLastOleDay + 1;
}

long long oleDayNumber(OleDate value)
{
    return static_cast<long long>(std::trunc(value));
}

QDate dateFromOle(OleDate value)
{
    return oleEpoch().addDays(oleDayNumber(value));
}

QDateTime dateTimeFromOle(OleDate value)
{
    long long day = oleDayNumber(value);
    qint64 seconds = std::llround(std::fabs(value - static_cast<double>(day)) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) { // rounding reached the next midnight
        seconds -= kSecondsPerDay;
        day += value >= 0 ? 1 : -1;
    }
    return QDateTime(oleEpoch().addDays(day), QTime(0, 0).addSecs(static_cast<int>(seconds)));
}

int oleWeekday(OleDate value)
{
    // Qt numbers Monday 1 ... Sunday 7.
    return dateFromOle(value).dayOfWeek() % 7 + 1;
}

} // namespace vd
