// The import file parser: the three line formats, the conversion of the
// captured texts, and the lines it refuses.
#include "vd/core/ole_date.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/import_line_matcher.h"
#include "vd/market_data/modDataProcessor.h"

#include "tests/support/printers.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <sys/fsuid.h>
#include <unistd.h>

using namespace vd;
using namespace vd::modDataProcessor;
using ::testing::ElementsAre;

namespace {

// The bars and the refusal messages of one run, kept together so that a test can check both what
// was stored and what was reported.
struct Parsed {
    ParsedBars bars;
    QStringList exceptions;
};

// Parses the text under the file name "a.txt", which is the name the expected messages quote. The
// decimal sign is fixed to a point, so the result does not hang on the user's settings. The third
// option, the latest date allowed, is left empty, and bars dated 2030 are accepted that way.
Parsed parse(const QByteArray& text, bool priceInCents = false)
{
    Parsed result;
    parseImportText(std::string_view(text.constData(), std::size_t(text.size())), "a.txt", PARSER_Init(),
                    ParseOptions{priceInCents, '.', {}}, result.bars,
                    [&](const QString& message) { result.exceptions.append(message); });
    return result;
}

} // namespace

TEST(ImportParser, lines_of_each_format_give_their_bars)
{
    // Each row gives one line and the whole bar expected from it. With cents set, 150 in the line
    // must come out as 1.50, while the volume is not divided. In the slash format a volume of 1234
    // is stored as 123400; in the other two formats it stays 1234.
    const struct {
        const char* line;
        bool cents;
        const char* symbol;
        QDate date;
        float open, high, low, close;
        int volume;
    } cases[] = {
        // The slash format gives its volume in hundreds.
        {"BHP,01/02/03,1.50,1.60,1.40,1.55,1234", false, "BHP", {2003, 1, 2}, 1.50f, 1.60f, 1.40f, 1.55f, 123400},
        // Only the word just before the first comma is the symbol.
        {"BHP.AX,01/02/03,1.50,1.60,1.40,1.55,1234", false, "AX", {2003, 1, 2}, 1.50f, 1.60f, 1.40f, 1.55f, 123400},
        {"BHP,030102,150,160,140,155,1234", true, "BHP", {2003, 1, 2}, 1.50f, 1.60f, 1.40f, 1.55f, 1234},
        {"BHP,20030102,1.50,1.60,1.40,1.55,1234", false, "BHP", {2003, 1, 2}, 1.50f, 1.60f, 1.40f, 1.55f, 1234},
        // The long-year format keeps its four-digit year.
        {"BHP,19850102,1,2,0.5,1.5,10", false, "BHP", {1985, 1, 2}, 1, 2, 0.5f, 1.5f, 10},
        {"BHP,20300102,1,2,0.5,1.5,10", false, "BHP", {2030, 1, 2}, 1, 2, 0.5f, 1.5f, 10},
        // Two-digit years: 00 to 29 are this century, 30 to 99 the last.
        {"BHP,01/02/29,1,1,1,1,1", false, "BHP", {2029, 1, 2}, 1, 1, 1, 1, 100},
        {"BHP,01/02/30,1,1,1,1,1", false, "BHP", {1930, 1, 2}, 1, 1, 1, 1, 100},
        {"bhp,01/02/03,1,1,1,1,1", false, "bhp", {2003, 1, 2}, 1, 1, 1, 1, 100},
        {"ABCDEFGHIJKLMNOPQ,01/02/03,1,1,1,1,1", false, "ABCDEFGHIJKLMNO", {2003, 1, 2}, 1, 1, 1, 1, 100},
        // Files from Windows end their lines in CR LF.
        {"BHP,01/02/03,1.50,1.60,1.40,1.55,1234\r\n", false, "BHP", {2003, 1, 2}, 1.50f, 1.60f, 1.40f, 1.55f, 123400},
        {"BHP,20030102, 155 ,160,140,+150,2.5e3\r", true, "BHP", {2003, 1, 2}, 1.55f, 1.60f, 1.40f, 1.50f, 2500},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.line, c.cents);
        // This has to stop the test rather than just record a failure, because bars[0] is read
        // right after it.
        ASSERT_EQ(parsed.bars.size(), 1u) << c.line;
        EXPECT_TRUE(parsed.exceptions.isEmpty()) << c.line;
        const PriceRecord& bar = parsed.bars[0].bar;
        EXPECT_EQ(bar.Symbol.trimmed(), QString(c.symbol)) << c.line;
        // The stored symbol is 15 characters wide whatever the line held: "BHP" is filled up with
        // blanks, and the 17 letters of ABCDEFGHIJKLMNOPQ are cut after the O.
        EXPECT_EQ(bar.Symbol.text().size(), 15);
        EXPECT_EQ(dateFromOle(bar.Date), c.date) << c.line;
        // Prices are compared exactly, with no tolerance. A price of 155 in cents must therefore
        // give the very float that the literal 1.55f gives, not one that is merely close.
        EXPECT_EQ(bar.Open, c.open) << c.line;
        EXPECT_EQ(bar.High, c.high) << c.line;
        EXPECT_EQ(bar.Low, c.low) << c.line;
        EXPECT_EQ(bar.Close, c.close) << c.line;
        // Both sides subtract the same two floats, so the rounding error of the difference is the
        // same and an exact comparison holds.
        EXPECT_EQ(bar.Change, c.close - c.open) << c.line;
        EXPECT_EQ(bar.Volume, c.volume) << c.line;
        EXPECT_EQ(bar.Missing, 0);
        EXPECT_EQ(parsed.bars[0].line, 1);
    }
}

TEST(ImportParser, the_date_does_not_depend_on_the_users_date_order)
{
    // These locales write the month, the day or the year first. A parser that followed a day-first
    // locale would read 01/02/03 as 1 February instead of 2 January.
    for (const char* locale : {"en_US", "en_AU", "de_DE", "ja_JP"}) {
        RegionalSettings::pin(QLocale(locale));
        const Parsed parsed = parse("BHP,01/02/03,1.50,1.60,1.40,1.55,1234");
        ASSERT_EQ(parsed.bars.size(), 1u) << locale;
        EXPECT_EQ(dateFromOle(parsed.bars[0].bar.Date), QDate(2003, 1, 2)) << locale;
    }
    // The pin is set through a static call and outlasts the loop, so it has to be lifted before
    // other tests read the settings.
    RegionalSettings::unpin();
}

TEST(ImportParser, the_first_format_that_matches_any_line_is_used_for_the_whole_file)
{
    // The text holds one line of each format. The slash format wins although its line comes
    // second, so the formats are tried in their own order, not in the order of the lines. The NAB
    // and ANZ lines then count as no match and give neither a bar nor a message that is checked
    // here.
    const Parsed parsed = parse("NAB,030102,1,1,1,1,1\n"
                                "BHP,01/02/03,1,1,1,1,1\n"
                                "ANZ,20030102,1,1,1,1,1\n");
    ASSERT_EQ(parsed.bars.size(), 1u);
    EXPECT_EQ(parsed.bars[0].bar.Symbol.trimmed(), QString("BHP"));
    EXPECT_EQ(parsed.bars[0].line, 2);

    // A file without a match in any format gives an empty list. That holds for an empty text as
    // well as for a heading with loose words.
    EXPECT_TRUE(parse("").bars.empty());
    EXPECT_TRUE(parse("Date,Open,High,Low,Close\nnothing here\n").bars.empty());
}

TEST(ImportParser, a_long_file_keeps_every_bar_in_line_order_and_a_cleared_list_takes_the_next_file)
{
    // 2,500 bars fill three blocks of the list; a line in the middle is refused.
    QByteArray text;
    for (int i = 1; i <= 2500; ++i)
        text += "S" + QByteArray::number(i) + ",20030102,1,1,1," + (i == 1500 ? "x" : QByteArray::number(i)) + ",1\n";
    Parsed parsed = parse(text);
    ASSERT_EQ(parsed.bars.size(), 2499u);
    std::size_t index = 0;
    for (const ParsedBar& bar : parsed.bars) {
        const int line = int(index) + (index < 1499 ? 1 : 2);
        ASSERT_EQ(bar.line, line);
        // Addresses are compared, not values: walking the list and indexing it must reach the same
        // stored object, also where one block ends and the next begins.
        ASSERT_EQ(&bar, &parsed.bars[index]);
        ASSERT_EQ(bar.bar.Symbol.trimmed(), "S" + QString::number(line));
        // Whole numbers up to 2500 have an exact float value, so this comparison is not upset by
        // rounding.
        ASSERT_EQ(bar.bar.Close, float(line));
        ++index;
    }
    EXPECT_EQ(index, 2499u);

    // Moved on, the bars leave an empty list behind.
    ParsedBars moved = std::move(parsed.bars);
    EXPECT_EQ(moved.size(), 2499u);
    EXPECT_EQ(moved[2498].line, 2500);
    EXPECT_TRUE(parsed.bars.empty());
    // Moving back also covers assignment to a list that was itself moved from, and gives the clear
    // below a full list to work on.
    parsed.bars = std::move(moved);

    parsed.bars.clear();
    EXPECT_TRUE(parsed.bars.empty());
    // The same list is filled again, so anything clear() left behind would show up in the count or
    // in the first bar. No message function is given, as the line converts without an error.
    parseImportText("ANZ,20030102,1,1,1,7,1\n", "b.txt", PARSER_Init(), ParseOptions{}, parsed.bars, {});
    ASSERT_EQ(parsed.bars.size(), 1u);
    EXPECT_EQ(parsed.bars[0].bar.Close, 7.0f);
    // begin() is asked separately from the index, because after a clear both must lead to the new
    // bar and not to an old block.
    EXPECT_EQ(parsed.bars.begin()->bar.Symbol.trimmed(), QString("ANZ"));
}

TEST(ImportParser, lines_that_cannot_be_converted_are_skipped_with_a_data_error)
{
    // All lines have the shape of the slash format, and the first seven each fail in one field.
    // Month 13 and 31 February are no dates, and 1e39 is beyond the largest float, about 3.4e38.
    // The volume 99999999 would fit 32 bits by itself, but the format counts in hundreds, and
    // 9,999,999,900 is more than 2,147,483,647.
    const Parsed parsed = parse("BHP,13/01/03,1,1,1,1,1\n"
                                "BHP,02/31/03,1,1,1,1,1\n"
                                "BHP,01/02/03,1.5x,1,1,1,1\n"
                                "BHP,01/02/03,1,1,1,1,99999999\n"
                                ",01/02/03,1,1,1,1,1\n"
                                "NAB,01/03/03,1,1,1,1e39,1\n"
                                "NAB,01/03/03,1,1,1,1,\n"
                                "ANZ,01/03/03,1,1,1,1,1\n");
    ASSERT_EQ(parsed.bars.size(), 1u);
    EXPECT_EQ(parsed.bars[0].bar.Symbol.trimmed(), QString("ANZ"));
    // Refused lines do not end the run and still count towards the line number, so the good line
    // after them is number 8.
    EXPECT_EQ(parsed.bars[0].line, 8);
    EXPECT_THAT(parsed.exceptions,
                ElementsAre("[DATA ERROR] a.txt, line 1: \"13/01/03\" is not a valid date.",
                            "[DATA ERROR] a.txt, line 2: \"02/31/03\" is not a valid date.",
                            "[DATA ERROR] a.txt, line 3: \"1.5x\" is not a valid price.",
                            "[DATA ERROR] a.txt, line 4: \"99999999\" is not a valid volume.",
                            "[DATA ERROR] a.txt, line 5: the symbol is empty.",
                            "[DATA ERROR] a.txt, line 6: \"1e39\" is not a valid price.",
                            "[DATA ERROR] a.txt, line 7: \"\" is not a valid volume."));
}

// Hostile lines: what the exception line quotes stays short and printable,
// and bars that would store an infinite change or a far future date are
// refused.
TEST(ImportParser, hostile_lines_are_refused_with_a_short_printable_data_error)
{
    // A field of 1,048,576 digits. The message must quote just its first 40 characters followed by
    // three dots.
    const QByteArray huge(1 << 20, '7');
    const QByteArray text = "BHP,20030102," + huge + ",1,1,1,1\n"
                            + "BHP,20030102,1" + '\0' + "\x01\x7f,1,1,1,1\n"
                            + "BHP,20030102,3.4e40,3.4e40,-3.4e40,-3.4e40,1\n" // close - open overflows
                            + "BHP,20030102,0,3.4e40,0,3.4e40,1\n"             // the largest price is kept
                            + "BHP,99991231,1,1,1,1,1\n"
                            + "BHP,20030109,1,1,1,1,1\n";                      // the latest date itself
    Parsed parsed;
    ParseOptions options{true, '.', toOleDate(QDate(2003, 1, 9))};
    parseImportText(std::string_view(text.constData(), std::size_t(text.size())), "a.txt", PARSER_Init(), options,
                    parsed.bars, [&](const QString& message) { parsed.exceptions.append(message); });
    EXPECT_THAT(parsed.exceptions,
                ElementsAre("[DATA ERROR] a.txt, line 1: \"" + QString(40, '7') + "...\" is not a valid price.",
                            "[DATA ERROR] a.txt, line 2: \"1???\" is not a valid price.",
                            "[DATA ERROR] a.txt, line 3: the change from \"3.4e40\" to \"-3.4e40\" is too large "
                            "for a price.",
                            "[DATA ERROR] a.txt, line 5: \"99991231\": the date lies in the future."));
    ASSERT_EQ(parsed.bars.size(), 2u);
    EXPECT_EQ(parsed.bars[0].bar.Close, 3.4e38f);
    EXPECT_EQ(parsed.bars[1].line, 6);
}

// An import file the user may not read is refused with the reason, not
// read. Root reads anything, so the check runs with the file-system
// identity of an ordinary user.
TEST(ImportFileReader, a_file_without_read_permission_is_refused_with_the_reason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("locked.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BHP,20030102,1,1,1,1,1\n");
    file.close();
    ASSERT_TRUE(file.setPermissions({}));
    // Execute permission for others lets a different user pass through the folder. Without it the
    // refusal could come from the folder instead of the file under test.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);

    const bool root = ::geteuid() == 0;
    // On Linux this changes the identity used for file access alone and leaves the other user ids
    // of the process as they are, so root can take its rights back afterwards.
    if (root)
        ::setfsuid(65534);
    // The buffer starts out filled, so that finding it empty at the end shows the reader cleared
    // it and did not just leave it alone.
    QByteArray text = "left over";
    const auto why = readImportFile(QFile::encodeName(path), text);
    // The identity is restored before the checks, so that the temporary folder is cleaned up later
    // with the rights it was made with.
    if (root)
        ::setfsuid(0);
    EXPECT_EQ(why, "it cannot be read (Permission denied).");
    EXPECT_TRUE(text.isEmpty());
}

// The line matcher must find exactly what the formats' regular expressions
// find when they run over the whole text: same lines, same groups.
TEST(ImportLineMatcher, finds_what_the_format_patterns_find)
{
    // Near misses stand beside good lines: a month of one digit, a date with a digit too many or
    // too few, and four fields after the date instead of five. Others test where a match begins,
    // such as words before the symbol, an empty symbol, or a second date further along the same
    // line.
    const QStringList lines = {
        "BHP,01/02/03,1.50,1.60,1.40,1.55,1234",
        "BHP.AX,01/02/03,1.50,1.60,1.40,1.55,1234",
        "xx BHP,01/02/03,1,2,3,4,5",
        ",01/02/03,1,2,3,4,5",
        "BHP ,01/02/03,1,2,3,4,5",
        "BHP,01/02/03,1,2,3,4,5,6,7",
        "BHP,01/02/03,1,2,3,4",
        "BHP,1/02/03,1,2,3,4,5",
        "A,B,01/02/03,1,2,3,4,5",
        "BHP,01/02/03,,,,,\r",
        "BHP,01/02/031,2,3,4,5,6",
        "BHP,030102,1,2,3,4,5",
        "BHP,0301021,2,3,4,5,6",
        "BHP,20030102,1,2,3,4,5",
        "BHP,2003010,1,2,3,4,5",
        "BHP,20030102,1,2,3,4,5\r",
        "foo,bar,123456,1,2,3,4,5",
        "1,2,3,4,5,6,7,8,9",
        "__,01/02/03,a,b,c,d,e",
        "BHP,01/02/03,1.5,1.6,1.4,1.55,1234,01/02/03,1,2,3,4,5",
        QString::fromLatin1("\xe9,01/02/03,1,2,3,4,5"),
        "a\rb,030102,1,2,3,4,5",
        "x,123456,,,,",
        "x,12345678,1,2,3,4,5,",
        "",
        ",,,,,,,,,,",
    };
    const QString text = lines.join('\n');
    // Latin-1 turns each of these characters into one byte, so the matcher sees the same
    // characters as the patterns, \xe9 included.
    const QByteArray bytes = text.toLatin1();
    for (const ImportFormat& format : PARSER_Init()) {
        // Each format numbers its groups in its own order. Picking them by the format's indexes
        // and joining them in one fixed order makes the two results comparable as plain text.
        const auto groups = [&](const QStringList& captured) {
            return QStringList{captured[format.SymbolIndex], captured[format.YearIndex], captured[format.MonthIndex],
                               captured[format.DayIndex],    captured[format.OpenIndex], captured[format.HighIndex],
                               captured[format.LowIndex],    captured[format.CloseIndex],
                               captured[format.VolumeIndex]}.join('|');
        };
        QStringList expected;
        const QRegularExpression pattern(format.Pattern, QRegularExpression::CaseInsensitiveOption);
        ASSERT_TRUE(pattern.isValid()) << format.Pattern.toStdString();
        for (auto it = pattern.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            // Entry 0 is the whole match. Dropping it makes the list start at the first group,
            // which is how the format's indexes count.
            QStringList captured = match.capturedTexts().mid(1);
            expected.append(QString::number(text.left(match.capturedStart()).count('\n') + 1) + ':' + groups(captured));
        }
        QStringList found;
        int number = 0;
        // The matcher gets one line at a time without its line break. The number goes up before
        // the match is tried, so lines that do not match are counted too.
        for (const QByteArray& line : bytes.split('\n')) {
            ++number;
            ImportLineFields f;
            if (!matchImportLine(std::string_view(line.constData(), std::size_t(line.size())), format.Layout, f))
                continue;
            const auto s = [](std::string_view v) { return QString::fromLatin1(v.data(), qsizetype(v.size())); };
            // The fields go back to the places the format's indexes name, so that groups() can
            // treat both sides alike. The nine slots need indexes from 0 to 8.
            QStringList captured(9);
            captured[format.SymbolIndex] = s(f.symbol);
            captured[format.YearIndex] = s(f.year);
            captured[format.MonthIndex] = s(f.month);
            captured[format.DayIndex] = s(f.day);
            captured[format.OpenIndex] = s(f.open);
            captured[format.HighIndex] = s(f.high);
            captured[format.LowIndex] = s(f.low);
            captured[format.CloseIndex] = s(f.close);
            captured[format.VolumeIndex] = s(f.volume);
            found.append(QString::number(number) + ':' + groups(captured));
        }
        EXPECT_EQ(found, expected) << format.Name.toStdString();
        // Two empty lists would be equal as well, so this makes sure that the samples hold at
        // least one line of the format.
        EXPECT_FALSE(expected.isEmpty()) << format.Name.toStdString();
    }
}

TEST(DateOrder, the_users_short_date_tells_whether_the_day_comes_first)
{
    // The day to format is passed in, which keeps the answer independent of the date on which the
    // test runs. The warned column marks the case that must show the message and fall back to day
    // first.
    const struct {
        const char* locale;
        QDate today;
        bool dayFirst;
        bool warned;
    } cases[] = {
        {"en_AU", {2024, 3, 14}, true, false},
        {"en_AU", {2024, 1, 31}, true, false}, // the last day of a month
        {"en_US", {2024, 3, 14}, false, false},
        {"en_US", {2024, 1, 31}, false, false},
        {"ja_JP", {2024, 3, 14}, true, true},  // year first: cannot be told
        {"de_DE", {2024, 3, 14}, true, false}, // no "/": a single part, which differs
    };
    for (const auto& c : cases) {
        QStringList shown;
        // The title is stored before the text, and the expected list below follows that order.
        const bool dayFirst = AustDateFormat(c.today, RegionalSettings(QLocale(c.locale)),
                                             [&](const QString& text, const QString& title) { shown << title << text; });
        EXPECT_EQ(dayFirst, c.dayFirst) << c.locale;
        if (c.warned)
            EXPECT_EQ(shown, (QStringList{"Error", "ERROR: Cannot determine date format! - Defaulting to DD/MM/YYYY format"}))
                << c.locale;
        else
            EXPECT_TRUE(shown.isEmpty()) << c.locale;
    }
}
