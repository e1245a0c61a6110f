// The composition pie: slices, colours, labels and the pie options.
#include "vd/portfolio_view/modPieChart.h"

#include "platform/chart/chart_model.h"
#include "vd/charting/modOlectraChartColours.h"

#include <gmock/gmock.h>

namespace modPieChart_test {
using namespace vd;
using namespace platform::chart;

namespace {

// Checks the pie builder by reading back the chart model it writes to. Added equities become
// slices, an update turns them into series and labels, and a clear takes these away but leaves the
// Other label and the styles. The Modify calls change chart options directly. SetUp_PieChart runs
// before each test, so all of them start from the same label and options.
class PieChart : public testing::Test {
protected:
    void SetUp() override { pie.SetUp_PieChart(); }

    std::vector<QString> labelNames() const
    {
        // Labels are numbered from 1, so the loop includes Count(). The names keep the label
        // order, which lets a test check order and content together.
        std::vector<QString> names;
        for (int i = 1; i <= chart.labels().Count(); ++i)
            names.push_back(chart.labels().Item(i).Name());
        return names;
    }

    // Must stay above pie: members are initialised in declaration order, and pie is built on this
    // chart.
    ChartModel chart;
    modPieChart pie{chart};
};

TEST_F(PieChart, SetUpLeavesOnlyTheOtherLabelAndTheOptions)
{
    EXPECT_THAT(labelNames(), testing::ElementsAre("Other"));
    EXPECT_EQ(chart.labels().Item(1).AttachDataIndex().Series, 0);
    EXPECT_EQ(chart.labels().Item(1).Offset(), 30);
    EXPECT_EQ(chart.pieSortOrder(), PieOrder::Descending);
    EXPECT_EQ(chart.pieOtherThreshold(), 5.0);
    EXPECT_TRUE(chart.sliceOutlines());

    // A portfolio without holdings: the update after a clear adds nothing.
    pie.PieChart_Clear();
    pie.PieChart_Update();
    EXPECT_THAT(labelNames(), testing::ElementsAre("Other"));
    EXPECT_EQ(chart.group(1).seriesCount(), 0);
}

TEST_F(PieChart, SlicesLabelsAndColours)
{
    // Twenty-one slices reach both colour edges checked below: style 11 repeats style 1, and style
    // 21 has the colour 0. The spaces around each name are there to be trimmed.
    for (int i = 1; i <= 21; ++i)
        pie.PieChart_AddEquity(QStringLiteral("  S%1 ").arg(i));
    pie.PieChart_Update();
    ASSERT_EQ(pie.PieSliceCount(), 21);
    EXPECT_EQ(pie.PieSlices()[1].name, "S1"); // trimmed
    EXPECT_EQ(chart.group(1).seriesCount(), 21);
    // 21 slices and the Other label. The check stops the test here on failure, since label 2 is
    // read next.
    ASSERT_EQ(chart.labels().Count(), 22);
    const ChartLabel& second = chart.labels().Item(2); // label i + 1 is slice i
    EXPECT_EQ(second.Name(), "S1");
    EXPECT_EQ(second.Text(), "S1");
    EXPECT_EQ(second.AttachDataIndex().Series, 1);
    EXPECT_EQ(second.Offset(), 15);
    EXPECT_TRUE(second.Font().bold());

    const auto colour = [&](int style) { return chart.group(1).style(style).fillColour().value(); };
    EXPECT_EQ(colour(1), modOlectraChartColours::DeterminePieChartElementColour(1));
    EXPECT_EQ(colour(11), colour(1));
    EXPECT_NE(colour(2), colour(1));
    EXPECT_EQ(colour(21), 0);

    // Styles survive the clear: the next slice appends style 22.
    pie.PieChart_Clear();
    EXPECT_EQ(pie.PieSliceCount(), 0);
    EXPECT_THAT(labelNames(), testing::ElementsAre("Other"));
    // The group keeps its own list of label texts, which the clear has to cut back along with the
    // labels.
    EXPECT_TRUE(chart.group(1).labelTexts() == QStringList{"Other"});
    pie.PieChart_AddEquity("X");
    EXPECT_EQ(chart.group(1).styleCount(), 22);
}

TEST_F(PieChart, OptionsAndLabelsSwitch)
{
    struct Case {
        bool first, second, third;
        int order;
    };
    // The rows run in this order on one pie. The last row passes no flag and expects the order
    // that the row before it set.
    const std::vector<Case> cases = {
        {true, false, true, PieOrder::Ascending}, // the first flag wins
        {false, true, true, PieOrder::AsAdded},
        {false, false, true, PieOrder::Descending},
        {false, false, false, PieOrder::Descending}, // no change
    };
    for (const Case& c : cases) {
        pie.Modify_SortOrder(c.first, c.second, c.third);
        EXPECT_EQ(chart.pieSortOrder(), c.order);
    }
    // A threshold of 4.96 is expected to read 5.0 in the chart, not the exact number passed.
    pie.Modify_OtherSliceThreshold(true, 4.96);
    EXPECT_EQ(chart.pieOtherThreshold(), 5.0);
    // With the flag off the number passed does not count: 7.0 still gives a threshold of 0.
    pie.Modify_OtherSliceThreshold(false, 7.0);
    EXPECT_EQ(chart.pieOtherThreshold(), 0.0);

    pie.PieChart_AddEquity("A");
    pie.PieChart_Update();
    // The switch has to reach both labels, Other as well as the one for slice A.
    pie.Modify_ChartLabels(false);
    EXPECT_FALSE(chart.labels().Item(1).IsShowing());
    EXPECT_FALSE(chart.labels().Item(2).IsShowing());
    pie.Modify_SliceOutlines(false);
    EXPECT_FALSE(chart.sliceOutlines());
}

} // namespace
} // namespace modPieChart_test
