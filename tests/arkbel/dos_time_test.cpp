// DOS date and time against file times and OLE dates.
#include "arkbel/dos_time.h"

#include <gtest/gtest.h>

namespace dos_time_test {
using namespace arkbel;

TEST(DosTime, converts_both_ways_and_clamps_to_the_dos_range)
{
    struct Case {
        double ole;
        std::uint16_t date;
        std::uint16_t time;
    };
    const Case cases[] = {
        {29221.0, 0x0021, 0},                           // 1 January 1980, the first DOS day
        {38053.5, (24 << 9) | (3 << 5) | 7, 12 << 11},  // 7 March 2004, noon
        {36585.999976851852, (20 << 9) | (2 << 5) | 29, (23 << 11) | (59 << 5) | 29}, // 29 Feb 2000 23:59:58
    };
    for (const Case& c : cases) {
        const DosDateTime dos = dosDateTimeFromOle(c.ole);
        EXPECT_EQ(dos.date, c.date) << c.ole;
        EXPECT_EQ(dos.time, c.time) << c.ole;
        EXPECT_NEAR(oleDateFromDos(dos), c.ole, 1.0 / 86400) << c.ole;
    }
    EXPECT_EQ(dosDateTimeFromOle(100.0).date, 0x0021);   // 1900 becomes 1980
    EXPECT_EQ(dosDateTimeFromOle(-1.25).date, 0x0021);
    EXPECT_EQ(dosDateTimeFromUnix(0).date, 0x0021);      // 1970 becomes 1980
    EXPECT_EQ(dosDateTimeFromUnix(1078667131).time, (13 << 11) | (45 << 5) | 15);
    EXPECT_EQ(oleDateFromDos({0, 0}), 0.0);              // month 0 is no date
}
} // namespace dos_time_test
