// Conversions of the DOS date and time kept in zip headers.
// DOS time: bits 0-4 seconds / 2, 5-10 minutes, 11-15 hours.
// DOS date: bits 0-4 day, 5-8 month, 9-15 years since 1980.
// OLE date: days since 30 December 1899 as a double, time of day in the fraction.
#pragma once

#include <cstdint>
#include <ctime>

namespace arkbel {

struct DosDateTime {
    std::uint16_t time = 0;
    std::uint16_t date = 0;
};

// A file system time (seconds since 1970) as DOS date and time, read in UTC;
// times before 1980 become 1 January 1980, 00:00, times after 2107 the last
// representable moment.
DosDateTime dosDateTimeFromUnix(std::time_t seconds);

// The DOS date and time as an OLE date; 0 when the fields are not a valid date.
double oleDateFromDos(DosDateTime value);
// An OLE date as DOS date and time (to the even second below), clamped to the
// DOS range as above.
DosDateTime dosDateTimeFromOle(double value);

} // namespace arkbel
