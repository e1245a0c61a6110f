// The rules that choose help pages: a dialog's page, the view pages, the
// topic entries and the choice of a tip.
#include "vd/html_views/help_pages.h"

#include <gtest/gtest.h>

#include <array>

namespace help_pages_test {
using namespace vd::help_pages;

TEST(HelpPages, ViewPagesByViewAndChartMode)
{
    // View 2 has two pages and the flag picks between them, so it is checked with both values;
    // views 0 and 5 are checked with the flag off only.
    EXPECT_EQ(quickReferencePage(0, false), "Quick Reference/Desktop.html");
    EXPECT_EQ(quickReferencePage(2, true), "Quick Reference/ChartingDisplay.html");
    EXPECT_EQ(quickReferencePage(2, false), "Quick Reference/ChartingDesign.html");
    EXPECT_EQ(quickReferencePage(5, false), "Quick Reference/HelpDesk.html");
    EXPECT_EQ(fullPage(3), "Main/Market/_main.html");
    EXPECT_EQ(fullPage(5), "Main/GettingStartedwithHelpDesk.html");
    // The values -1 and 6 lie just outside the views 0 to 5, and both functions must answer with
    // an empty string there instead of falling back to a neighbouring page.
    for (int outside : {-1, 6})
        EXPECT_TRUE(quickReferencePage(outside, true).isEmpty() && fullPage(outside).isEmpty()) << outside;
}

TEST(HelpPages, TopicEntriesTakeThePagesWithTheirTitleUpToTheFirstDot)
{
    // Only three of the six names survive: the ending must be exactly .htm or .html in small
    // letters, so Loud.HTML and page.htmlx drop out along with the picture.
    const std::vector<Topic> entries =
        topics(QStringLiteral("/h/Knowledge Base/"),
               {QStringLiteral("Guide.part.html"), QStringLiteral("Loud.HTML"), QStringLiteral("notes.htm"),
                QStringLiteral("notes.html"), QStringLiteral("picture.gif"), QStringLiteral("page.htmlx")});
    // Stops the test on a wrong size, because the lines below index the entries. The two notes
    // pages share a title and both stay, in the order given.
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].title, "Guide");
    EXPECT_EQ(entries[0].path, "/h/Knowledge Base/Guide.part.html");
    EXPECT_EQ(entries[1].title, "notes");
    EXPECT_EQ(entries[1].path, "/h/Knowledge Base/notes.htm");
    EXPECT_EQ(entries[2].title, "notes");
    EXPECT_EQ(entries[2].path, "/h/Knowledge Base/notes.html");
}

TEST(HelpPages, TipNamesLeaveOutOtherFilesAndCapitals)
{
    EXPECT_EQ(tipNames({QStringLiteral("a.html"), QStringLiteral("tip.HTML"), QStringLiteral("b.htm"),
                        QStringLiteral("c.txt")}),
              QStringList({QStringLiteral("a.html"), QStringLiteral("b.htm")}));
}

TEST(HelpPages, TipIndexRoundsHalfToEven)
{
    // Each index is r * (count - 1) rounded to the nearest whole number, with ties going to the
    // even one: 0.375 * 4 = 1.5 gives 2.
    const struct {
        double r;
        int count;
        int index;
    } cases[] = {
        {0.0, 1, 0},     {0.999, 1, 0},   // one tip: always it
        {0.0, 5, 0},     {0.125, 5, 0},   // 0.5 goes to the even 0
        {0.1251, 5, 1},  {0.375, 5, 2},   // 1.5 goes to the even 2
        {0.625, 5, 2},   {0.6251, 5, 3},  // 2.5 goes to the even 2
        {0.875, 5, 4},   {0.9999, 5, 4},  // 3.5 goes to the even 4; the last tip
        {0.25, 3, 0},    {0.75, 3, 2},    // 0.5 to 0 and 1.5 to 2
        {0.4999, 2, 0},  {0.5, 2, 0},     {0.5001, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tipIndex(c.r, c.count), c.index) << c.r << " of " << c.count;
}

TEST(HelpPages, WithFiveTipsTheEndsComeUpHalfAsOftenAsTheOthers)
{
    std::array<int, 5> counts{};
    constexpr int kDraws = 8000;
    // The draws sit at the middle of 8000 equal steps, so none lands on a tie: index 0 takes (k +
    // 0.5) / 2000 below 0.5, which is k from 0 to 999. An index out of range makes at() throw.
    for (int k = 0; k < kDraws; ++k)
        ++counts.at(tipIndex((k + 0.5) / kDraws, 5));
    EXPECT_EQ(counts, (std::array<int, 5>{1000, 2000, 2000, 2000, 1000}));
}
} // namespace help_pages_test
