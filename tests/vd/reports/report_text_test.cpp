// The report pages' text forms: exact decimal amounts and percentages in the
// user's format with a minus sign, read back exactly.
#include "tests/support/printers.h"
#include "vd/core/regional_settings.h"
#include "vd/reports/report_text.h"

#include <gtest/gtest.h>

using vd::Decimal;
using namespace vd::reports;

namespace {

// Checks the conversion of exact decimals to displayed text and back under a pinned locale. SetUp
// pins Australian English and TearDown releases it, so the expected texts do not depend on the
// machine's settings. The tests of page text at the end need no locale and stand outside the
// fixture.
class ReportText : public ::testing::Test {
protected:
    void SetUp() override { vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { vd::RegionalSettings::unpin(); }
    // Built from text, not from a double, so that a half such as 1234567.125 is exact when it is
    // rounded.
    static Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }
};

TEST_F(ReportText, currency_has_grouping_a_minus_sign_and_halves_away_from_zero)
{
    EXPECT_EQ(currencyText(d("1234567.125"), 2), QStringLiteral("$1,234,567.13"));
    EXPECT_EQ(currencyText(d("-1234.5"), 2), QStringLiteral("-$1,234.50"));
    // An amount that rounds to zero loses its minus sign.
    EXPECT_EQ(currencyText(d("-0.004"), 2), QStringLiteral("$0.00"));
    EXPECT_EQ(currencyText(d("0.5"), 0), QStringLiteral("$1"));
    EXPECT_EQ(currencyText(d("12.3456"), 3), QStringLiteral("$12.346"));
}

TEST_F(ReportText, percent_and_number_texts)
{
    // The fraction is multiplied by 100 first: -0.00003 becomes -0.003, shown with four decimals.
    EXPECT_EQ(percentText(d("-0.00003"), 4), QStringLiteral("-0.0030%"));
    EXPECT_EQ(percentText(d("0.123456"), 2), QStringLiteral("12.35%"));
    EXPECT_EQ(percentText(Decimal(), 4), QStringLiteral("0.0000%"));
    EXPECT_EQ(numberText(d("-1234.5"), 3), QStringLiteral("-1,234.500"));
    EXPECT_EQ(numberText(d("2"), 4), QStringLiteral("2.0000"));
}

TEST_F(ReportText, shown_texts_read_back_exactly)
{
    EXPECT_EQ(readBack(QStringLiteral("$12.346")), d("12.346"));
    EXPECT_EQ(readBack(QStringLiteral("-$1,234.50")), d("-1234.5"));
    // The sign after the symbol and the brackets below are accepted as negative too, though
    // currencyText puts the minus first.
    EXPECT_EQ(readBack(QStringLiteral("$-5.00")), d("-5"));
    EXPECT_EQ(readBack(QStringLiteral("(1.25)")), d("-1.25"));
    // The percent sign is dropped without dividing by 100, so the result is the shown number, not
    // the fraction.
    EXPECT_EQ(readBack(QStringLiteral("-0.0030%")), d("-0.003"));
    // Text that is no number reads as zero.
    EXPECT_EQ(readBack(QStringLiteral("N/A")), Decimal());
}

TEST_F(ReportText, german_format_reads_back_too)
{
    // Replaces the pin made by SetUp; TearDown still releases it.
    vd::RegionalSettings::pin(QLocale(QLocale::German, QLocale::Germany));
    const QString shown = currencyText(d("-1234.5"), 2);
    // Point and comma change roles here, and a no-break space stands before the euro sign.
    EXPECT_EQ(shown, QStringLiteral("-1.234,50\u00a0\u20ac"));
    EXPECT_EQ(readBack(shown), d("-1234.5"));
}

TEST(PageText, user_text_cannot_bring_markup_into_the_page)
{
    EXPECT_EQ(pageText(QStringLiteral("A&B <script>\"x\"</script>")),
              QStringLiteral("A&amp;B &lt;script&gt;&quot;x&quot;&lt;/script&gt;"));
    // Accents and single quotes pass unchanged.
    EXPECT_EQ(pageText(QStringLiteral("Caf\u00e9 'Ltd'")), QStringLiteral("Caf\u00e9 'Ltd'"));
    EXPECT_EQ(redText(QStringLiteral("-1")), QStringLiteral("<font color='#FF0000'>-1</font>"));
}

} // namespace
