#include "vd/core/regional_settings.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstring>

using namespace vd;

namespace {

// What reading a number means: the locale's own reading of the trimmed
// text, else the C locale's.
struct Reading {
    bool ok = false;
    double value = 0;
};
Reading localeReading(const QLocale& locale, const QString& text)
{
    Reading reading;
    reading.value = locale.toDouble(text.trimmed(), &reading.ok);
    if (!reading.ok)
        reading.value = QLocale::c().toDouble(text.trimmed(), &reading.ok);
    return reading;
}

} // namespace

// Numbers are read as bytes where the text is plain; every text, plain or
// not, must read as the locale reads it, bit for bit.
TEST(RegionalSettings, numbers_read_as_the_locale_reads_them)
{
    const char* texts[] = {"0", "-0", "12", "0012", "-12#05", "3#14159265358979323846", "0#1", "-0#30000000000000004",
                           "123456789012345678901234567890", "9007199254740993", "1#7976931348623157",
                           " 7 ", "+5", "1e5", "1,234", "1.234", "1 234", "-", "#5", "5#", "--5", "1#2#3", "",
                           "\u00b2", "\u0663", "12%"};
    for (const char* name : {"en_AU", "de_DE", "fr_FR", "C", "ar_EG", "fa_IR"}) {
        const QLocale locale{QString::fromLatin1(name)};
        const RegionalSettings settings(locale);
        for (const char* pattern : texts) {
            QString text = QString::fromUtf8(pattern);
            text.replace(u'#', settings.decimalPoint());
            const Reading expected = localeReading(locale, text);
            bool ok = false;
            const double value = settings.parseNumber(text, &ok);
            EXPECT_EQ(ok, expected.ok) << name << " " << qPrintable(text);
            if (ok && expected.ok)
                EXPECT_EQ(std::memcmp(&value, &expected.value, sizeof value), 0)
                    << name << " " << qPrintable(text) << ": " << value << " for " << expected.value;
        }
    }
}
