// The stored date value: days since 30 December 1899 as a double, with the
// time of day in the fraction. Before that day the integer part counts back
// while the fraction still counts forward (-1.25 is 29 December 1899, 06:00).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace vd {

using OleDate = double;

// The whole days of the date type: 1 January 100 to 31 December 9999.
inline constexpr double kFirstOleDay = -657434.0;
inline constexpr double kLastOleDay = 2958465.0;

// Day zero of the date value.
QDate oleEpoch();

OleDate toOleDate(const QDate& date);
OleDate toOleDate(const QDateTime& dateTime);
// The whole day of a date value (its fraction, the time of day, dropped).
QDate dateFromOle(OleDate value);
// Date and time, rounded to the nearest second.
QDateTime dateTimeFromOle(OleDate value);

// True for a value that stands for a day of the date type's range; a
// damaged record may hold any other number, which is no date.
bool isDateValue(OleDate value);

// The whole-day part of a date value, towards day zero's side as stored.
long long oleDayNumber(OleDate value);
// Day of week with Sunday 1 ... Saturday 7, fixed, independent of the locale.
int oleWeekday(OleDate value);

} // namespace vd
