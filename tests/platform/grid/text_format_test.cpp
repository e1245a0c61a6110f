// Cutting cell text to its width, and the drawing flags.
#include "platform/grid/text_format.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QFont>

namespace {

namespace text_format_test {
using namespace platform::grid;

TEST(CellTextFormat, flags_give_alignment_and_wrapping)
{
    EXPECT_EQ(textAlignment(0x40020), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(textAlignment(kTextRight), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(textAlignment(kTextCentre), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_FALSE(wrapsText(0x40020));
    EXPECT_TRUE(wrapsText(kTextWordBreak));
    EXPECT_FALSE(wrapsText(kTextWordBreak | kTextSingleLine));
}

TEST(CellTextFormat, word_ellipsis_cuts_after_the_last_whole_word_that_fits)
{
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QString text = QStringLiteral("Trans History Sorted by Symbol");
    const int width = metrics.horizontalAdvance(QStringLiteral("Trans History So..."));

    EXPECT_EQ(elidedText(text, metrics, 1000, 0x40020), text);
    EXPECT_EQ(elidedText(text, metrics, width, 0x40020), QString("Trans History..."));
    // Without the word flag the cut falls inside the word.
    EXPECT_EQ(elidedText(text, metrics, width, kTextEndEllipsis), QString("Trans History So..."));
    // A single word wider than the cell is cut at a character.
    const QString word = QStringLiteral("Accumulation");
    const QString cut = elidedText(word, metrics, metrics.horizontalAdvance(QStringLiteral("Accu...")), 0x40020);
    EXPECT_EQ(cut, QString("Accu..."));
}

} // namespace
} // namespace text_format_test
