/*
 * Converts between DOS fields, Unix seconds and OLE dates by way of a day count from 1 January
 * 1970. Both routes into DOS end in dosFromSecondsSince1970, which clamps before it packs the
 * bits, so callers may pass moments outside the DOS range. The route to an OLE date checks the
 * fields first, then shifts the count to the OLE epoch.
 */
#include "arkbel/dos_time.h"

#include <cmath>

namespace arkbel {
namespace {

constexpr long long kSecondsPerDay = 86400;

// Days from 1 January 1970 to the given day of the proleptic Gregorian calendar.
long long daysFromCivil(long long year, unsigned month, unsigned day)
{
    // Years start in March here, which puts the leap day last: January 1970 counts as month 10 of
    // 1969.
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // The months from March follow a 153-day, five-month pattern: April (1) gives 155 / 5 = 31
    // days before it.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

struct Civil {
    long long year;
    unsigned month;
    unsigned day;
};

Civil civilFromDays(long long days)
{
    // Undoes daysFromCivil, so both must use the same offset.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<long long>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

const long long kOleEpochDays = daysFromCivil(1899, 12, 30);
const long long kDosFirst = daysFromCivil(1980, 1, 1) * kSecondsPerDay;
// The last moment is 23:59:58, as seconds are stored in twos.
const long long kDosLast = daysFromCivil(2107, 12, 31) * kSecondsPerDay + kSecondsPerDay - 2;

DosDateTime dosFromSecondsSince1970(long long seconds)
{
    // Clamping first keeps the year offset within its seven bits (0 to 127) and the remainder
    // below non-negative.
    if (seconds < kDosFirst)
        seconds = kDosFirst;
    if (seconds > kDosLast)
        seconds = kDosLast;
    const long long days = seconds / kSecondsPerDay;
    const long long rest = seconds % kSecondsPerDay;
    const Civil c = civilFromDays(days);
    DosDateTime result;
    result.date = static_cast<std::uint16_t>((c.year - 1980) << 9 | c.month << 5 | c.day);
    // 13:45:31 packs as 26624 | 1440 | 15 = 28079; the odd second is lost.
    result.time = static_cast<std::uint16_t>((rest / 3600) << 11 | (rest / 60 % 60) << 5 | (rest % 60) / 2);
    return result;
}

} // namespace

DosDateTime dosDateTimeFromUnix(std::time_t seconds)
{
    return dosFromSecondsSince1970(static_cast<long long>(seconds));
}

double oleDateFromDos(DosDateTime value)
{
    const unsigned day = value.date & 0x1F;
    const unsigned month = (value.date >> 5) & 0x0F;
    const unsigned year = 1980 + (value.date >> 9);
    const unsigned seconds = (value.time & 0x1F) * 2;
    const unsigned minutes = (value.time >> 5) & 0x3F;
    const unsigned hours = value.time >> 11;
    // Five bits of seconds can reach 62, and a zeroed date has day 0; both give 0.
    if (day < 1 || month < 1 || month > 12 || hours > 23 || minutes > 59 || seconds > 59)
        return 0.0;
    const long long days = daysFromCivil(year, month, day) - kOleEpochDays;
    return static_cast<double>(days) + (hours * 3600.0 + minutes * 60.0 + seconds) / kSecondsPerDay;
}

DosDateTime dosDateTimeFromOle(double value)
{
    if (!std::isfinite(value))
        return dosFromSecondsSince1970(kDosFirst);
    // Before day zero the whole days count back while the fraction counts forward.
    const double wholeDays = std::trunc(value);
    const double fraction = std::fabs(value - wholeDays);
    // Rounding may give 86400, which the sum below carries into the next day.
    long long seconds = std::llround(fraction * kSecondsPerDay);
    const double days = wholeDays + static_cast<double>(kOleEpochDays);
    // Bounded before the cast, since a huge double does not fit a long long.
    if (days < -1e9)
        return dosFromSecondsSince1970(kDosFirst);
    if (days > 1e9)
        return dosFromSecondsSince1970(kDosLast);
    seconds += static_cast<long long>(days) * kSecondsPerDay;
    return dosFromSecondsSince1970(seconds);
}

} // namespace arkbel
