// Chart sets with the program's price indicators, loaded into the charting
// window: rows whose options an indicator refuses are reported and left out.
#include "tests/vd/charting_window/chart_window.h"
#include "tests/vd/indicators/indicator_window.h"

#include "platform/chart/chart_model.h"
#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "vd/charting/ChartSetRecord.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting_window/chart_sets.h"
#include "vd/core/core_context.h"

#include <QDir>
#include <QFile>

namespace chart_set_indicators_test {
using namespace vd;

namespace {
// The indicator fixture on the charting window, which loads the chart sets.
class IndicatorDrawing : public IndicatorWindow {
protected:
    void installSurface() override { useChartingWindow(quickReferencePages); }

private:
    QStringList quickReferencePages;
};
} // namespace

// The three refused texts in one chart set: each row is reported and left
// out; the rest of the set is drawn.
TEST_F(IndicatorDrawing, a_chart_set_leaves_out_refused_options_and_draws_the_rest)
{
    writeCloses(QStringLiteral("ABC"), {10, 11, 12, 11, 10, 11});
    QDir().mkpath(core().ChartSetPath);
    std::vector<ChartSetRecord> records;
    for (const char* text : {"ABC - MA [Exponential] (21 days. Alpha factor, 7)", "ABC - Price ()",
                             "ABC - MA [Envelope] (MA, 21 days. Offset, -500.00%.)", "ABC - MA (banana days)"}) {
        ChartSetRecord row{0, 12, 0, {}};
        row.ItemText.assign(QString::fromLatin1(text));
        records.push_back(row);
    }
    for (int slot = 0; slot < 4; ++slot) {
        ChartSetRecord free{0, 0, 5, {}};
        free.ItemText.assign(kEmptySlotText);
        records.push_back(free);
    }
    QFile file(QDir(core().ChartSetPath).filePath(QStringLiteral("Odd.vdc")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encodeChartSet(records));
    file.close();

    ModalScript script;
    script.closeExceptionList();
    QString name = QStringLiteral("Odd");
    modCharting::cChart_LoadFile(name);
    const auto shown = script.shown(platform::ui::ModalBox::ExceptionList);
    ASSERT_EQ(shown.size(), 1U);
    const QStringList lines = shown.back().details.value(QStringLiteral("messages")).toStringList();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Cannot add ABC to the chart, its options (21 days. Alpha factor, 7) are refused."));
    EXPECT_TRUE(lines[1].startsWith("Cannot add ABC to the chart, its options (MA, 21 days. Offset, -500.00%.) are refused."));
    EXPECT_TRUE(lines[2].startsWith("Cannot add ABC to the chart, its options (banana days) are refused."));
    ASSERT_EQ(designList(0).Rows(), 1);
    EXPECT_EQ(designList(0).CellText(1, 1), "ABC - Price ()");
    EXPECT_EQ(chart(0).group(1).y(1, 300), 11);
}
} // namespace chart_set_indicators_test
