// The stored date value: days since 30 December 1899 as a double, with the
// time of day in the fraction. Before that day the integer part counts back
// while the fraction still counts forward (-1.25 is 29 December 1899, 06:00).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace vd {

using OleDate = double;

// Day zero of the date value.
QDate oleEpoch();

OleDate toOleDate(const QDate& date);
OleDate toOleDate(const QDateTime& dateTime);
// The whole day of a date value (its fraction, the time of day, dropped).
QDate dateFromOle(OleDate value);
// Date and time, rounded to the nearest second.
QDateTime dateTimeFromOle(OleDate value);

// The whole-day part of a date value, towards day zero's side as stored.
long long oleDayNumber(OleDate value);
// Day of week with Sunday 1 ... Saturday 7, fixed, independent of the locale.
int oleWeekday(OleDate value);

} // namespace vd
