// The colour tables, the recolouring of drawn series and the colour popup.
#include "tests/vd/charting_window/chart_window.h"

#include "platform/chart/chart_model.h"
#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting_window/CHARTING_frmChartColour.h"
#include "vd/charting/chart_colour_swatches.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/charting/modOlectraChartColours.h"

#include <QImage>

namespace chart_colours_test {
using namespace vd;
using namespace vd::modOlectraChartColours;
namespace ChartType = platform::chart::ChartType;

namespace {
// Packs a colour with red in the lowest byte, then green, then blue: rgb(240, 0, 0) is 240 and
// rgb(0, 0, 240) is 15728640. The tests use such values to follow a colour index through its uses:
// the tables turn the index into a colour, the swatch icons show it, cChart_ChangeChartColour puts
// it on a drawn series, and the popup returns the index that was picked.
constexpr std::int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
} // namespace

TEST(ChartColours, chart_and_pie_tables)
{
    // Index 6 yields 0, and so do 1, 0, 27 and -1, so a result of 0 does not tell a caller whether
    // the index was in the table.
    const struct {
        int index;
        std::int32_t colour;
    } chartCases[] = {{2, rgb(153, 153, 153)}, {5, rgb(38, 38, 38)}, {6, 0},   {7, rgb(255, 240, 0)},
                      {11, rgb(255, 100, 0)},  {12, rgb(240, 0, 0)}, {16, rgb(100, 0, 0)}, {17, rgb(0, 240, 0)},
                      {21, rgb(0, 100, 0)},    {22, rgb(0, 0, 240)}, {26, rgb(0, 0, 100)}, {1, 0},
                      {0, 0},                  {27, 0},              {-1, 0}};
    for (const auto& c : chartCases)
        EXPECT_EQ(DetermineChartElementColour(static_cast<std::int16_t>(c.index)), c.colour) << c.index;

    // The pie colours repeat after ten: 11 equals 1 and 20 equals 10. There is no third round, so
    // 21 gives 0.
    const struct {
        int index;
        std::int32_t colour;
    } pieCases[] = {{1, rgb(95, 158, 160)}, {10, rgb(210, 180, 140)}, {11, rgb(95, 158, 160)},
                    {20, rgb(210, 180, 140)}, {21, 0}, {0, 0}, {-3, 0}};
    for (const auto& c : pieCases)
        EXPECT_EQ(DeterminePieChartElementColour(static_cast<std::int16_t>(c.index)), c.colour) << c.index;
}

TEST(ChartColours, swatch_icons_show_their_colours)
{
    const auto& icons = imgListColours();
    ASSERT_EQ(icons.Count(), 27);
    // Picture numbers equal colour indexes, with no offset: 22 is rgb(0, 0, 240) in the chart
    // table too.
    const QImage swatch = icons.picture(22).toImage();
    EXPECT_EQ(swatch.pixelColor(7, 7), QColor(0, 0, 240));
    EXPECT_NE(icons.picture(1).toImage(), icons.picture(0).toImage()); // the empty-slot mark
}

using ChartRecolouring = ChartWindow;

// A line group's series n has style n; a bar or candle item k has its colour
// on style 4k - 3, so recolouring a second candle item reaches style 5.
TEST_F(ChartRecolouring, recolours_the_style_that_draws_the_series)
{
    auto& lines = chart(0).group(1);
    lines.setChartType(ChartType::Line);
    for (int i = 0; i < 3; ++i)
        lines.addStyle();
    modCharting::cChart_ChangeChartColour(0, 1, 2, 12);
    EXPECT_EQ(lines.style(2).lineColour(), rgb(240, 0, 0));
    // An unset colour is an empty optional, so this shows that style 1 was left alone rather than
    // painted black.
    EXPECT_FALSE(lines.style(1).lineColour().has_value());

    // Two candle items drawn the way a class draws them: style, then series.
    ASSERT_EQ(modCharting::cChart_DetermineChartGroup(0, ChartType::Candle), 2);
    for (int item = 1; item <= 2; ++item) {
        // Each item ends up with four styles, hence 8 for two items, and item 2 begins at style 4
        // * 2 - 3 = 5.
        chart(0).group(2).addStyle();
        modIndicators::INDICATOR_AddLogicalSeries(0, 2);
    }
    EXPECT_EQ(chart(0).group(2).styleCount(), 8);
    modCharting::cChart_ChangeChartColour(0, 2, 2, 18);
    EXPECT_EQ(chart(0).group(2).style(5).lineColour(), rgb(0, 205, 0));
    EXPECT_EQ(chart(0).group(2).itemColour(2), QColor(0, 205, 0));
}

using ColourPopup = ChartWindow;

TEST_F(ColourPopup, a_release_over_a_list_gives_five_times_the_list_plus_the_row_less_four)
{
    // List 4, row 3 gives 5 * 4 + 3 - 4 = 19. Rows 0 and 6 lie outside the five rows of a list, so
    // the index passed in, 9, comes back.
    const struct {
        int list;
        int row;
        std::int32_t chosen;
    } cases[] = {{1, 1, 2}, {4, 3, 19}, {5, 5, 26}, {2, 0, 9}, {3, 6, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(CHARTING_frmChartColour::colourOfPick(c.list, c.row, 9), c.chosen) << c.list << "," << c.row;

    ModalScript script;
    // The answers are used up in order, one for each Invoke below: a pick, then two escapes, which
    // return the index the popup was opened with.
    script.pickColour(4, 3).escapeColourPicker().escapeColourPicker();
    EXPECT_EQ(CHARTING_frmChartColour::Invoke(22, 300, 400), 19);
    EXPECT_EQ(CHARTING_frmChartColour::Invoke(22, 300, 400), 22);
    EXPECT_EQ(CHARTING_frmChartColour::Invoke(40, 300, 400), 40); // also an index outside the table
    // Each popup is made afresh: five rows per list every time.
    ASSERT_EQ(script.shown().size(), 3u);
    for (const auto& shown : script.shown()) {
        EXPECT_EQ(shown.details.value(QStringLiteral("rows")).toInt(), 5);
        EXPECT_EQ(shown.details.value(QStringLiteral("left")).toInt(), 300);
    }
}
} // namespace chart_colours_test
