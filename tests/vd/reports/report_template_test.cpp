// The item-wise reading of the report templates and their cutting at the
// split marker.
#include "tests/support/printers.h"
#include "vd/reports/report_template.h"

#include <gtest/gtest.h>

using vd::reports::joinTemplateItems;
using vd::reports::splitTemplate;

namespace {

// Checks the two steps that turn a template's text into a page's top and bottom: joining its
// comma- and line-separated items, then cutting the result at the split marker. The joining is
// driven by a table of input and expected text, the cutting by single tests. A cut without a
// marker gives no result, which differs from a result with an empty part.
struct JoinCase {
    const char* name;
    const char* text;
    const char* joined;
};

class JoinTemplateItems : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTemplateItems, joins_the_items_without_separators)
{
    // Both texts are decoded the same way, so a difference comes from the joining alone.
    EXPECT_EQ(joinTemplateItems(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().joined));
}

// A quote has its special meaning only as the first character of an item: the quoted a, b, c keeps
// its commas and then d follows directly, giving "a, b, cd", while the quotes inside the meta tag
// are left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinTemplateItems,
    ::testing::Values(
        // The comma goes together with the blanks after it.
        JoinCase{"comma_between_words", "<p>Hello,   world</p>", "<p>Helloworld</p>"},
        JoinCase{"line_breaks_dropped", "<html>\r\n<body>\n<p>x</p>\r</body>", "<html><body><p>x</p></body>"},
        JoinCase{"quoted_item_keeps_commas", "\"a, b, c\",d", "a, b, cd"},
        JoinCase{"quoted_item_keeps_line_break", "\"one\ntwo\"", "one\ntwo"},
        JoinCase{"text_after_closing_quote_dropped", "\"kept\" dropped,next", "keptnext"},
        JoinCase{"leading_and_trailing_blanks_dropped", "   <b>  x  </b>   \t", "<b>  x  </b>"},
        JoinCase{"quotes_inside_an_item_stay", "<meta content=\"a\">", "<meta content=\"a\">"},
        JoinCase{"item_beginning_with_hash_is_plain_text", "#FF0000,#00FF00", "#FF0000#00FF00"},
        JoinCase{"unclosed_quote_runs_to_the_end", "\"open, end", "open, end"},
        JoinCase{"empty_items_add_nothing", ",,a,,\n,b", "ab"},
        JoinCase{"empty_text", "", ""}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST(SplitTemplate, cuts_at_the_first_marker_and_drops_text_after_a_second)
{
    const auto parts = splitTemplate(QStringLiteral("<h1>top</h1><!--<SPLIT>--><p>foot</p><!--<SPLIT>-->lost"));
    // The result may be absent, so it is checked before its parts are read.
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->Header, QStringLiteral("<h1>top</h1>"));
    EXPECT_EQ(parts->Footer, QStringLiteral("<p>foot</p>"));
}

TEST(SplitTemplate, marker_at_the_start_gives_an_empty_header)
{
    const auto parts = splitTemplate(QStringLiteral("<!--<SPLIT>-->end"));
    ASSERT_TRUE(parts);
    // An empty header is still a valid cut.
    EXPECT_TRUE(parts->Header.isEmpty());
    EXPECT_EQ(parts->Footer, QStringLiteral("end"));
}

TEST(SplitTemplate, finds_no_marker_in_lower_case_or_empty_text)
{
    // The marker is matched by exact case.
    EXPECT_FALSE(splitTemplate(QStringLiteral("a<!--<split>-->b")));
    EXPECT_FALSE(splitTemplate(QString()));
}

} // namespace
