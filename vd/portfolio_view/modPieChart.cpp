/*
 * Keeps the pie's slice list and the chart's series, styles and labels in step. A fill runs in a
 * fixed order: clear, add the holdings by name, update once to create series and labels, then set
 * the values. Adding a holding touches only the list and the styles, so nothing can be valued on
 * the chart before the update. Slice numbers start at 1 and link the list, the series and the
 * labels.
 */
#include "vd/portfolio_view/modPieChart.h"

#include "platform/chart/chart_model.h"
#include "vd/charting/modOlectraChartColours.h"
#include "vd/core/fatal_error.h"

#include <QFont>
#include <QLocale>

#include <cmath>

namespace vd {

namespace {

using namespace platform::chart;

constexpr const char* kModule = "modPieChart";
constexpr int kMaxSlices = 32767;
constexpr RgbValue kLabelBackground = 255 + 256 * 235 + 65536 * 205;
const QString kOther = QStringLiteral("Other");

// The threshold as the user sees it: one decimal place, halves to even.
double toOneDecimal(double threshold)
{
    // Going through 15 significant digits drops binary noise before the rounding. With the default
    // rounding mode 0.25 becomes 2.5, then 2, and gives 0.2.
    const QString text = QString::number(threshold, 'g', 15);
    return std::nearbyint(text.toDouble() * 10) / 10;
}

} // namespace

modPieChart::modPieChart(ChartModel& chart) : m_chart(chart)
{
}

void modPieChart::SetUp_PieChart()
{
    guarded(kModule, "SetUp_PieChart", [&] {
        m_chart.group(1).setChartType(ChartType::Pie);
        // Must come before any slice label, because setSliceValue counts on "Other" being label 1.
        PieChart_AddLabel(kOther, 0);
        Modify_SortOrder(false, false, true);
        Modify_ChartLabels(true);
        Modify_SliceOutlines(true);
        Modify_OtherSliceThreshold(true, 5.0);
    });
}

void modPieChart::PieChart_AddEquity(const QString& name)
{
    guarded(kModule, "PieChart_AddEquity", [&] {
        // Keeps the slice count within the 16-bit range that the colour lookup takes.
        if (PieSliceCount() >= kMaxSlices)
            VD_FAIL("Overflow");
        m_slices.push_back({0, name.trimmed()});
        ChartStyle& style = m_chart.group(1).addStyle();
        const int k = m_chart.group(1).styleCount();
        style.setFillColour(modOlectraChartColours::DeterminePieChartElementColour(static_cast<std::int16_t>(k)));
    });
}

void modPieChart::PieChart_Update()
{
    guarded(kModule, "PieChart_Update", [&] {
        if (PieSliceCount() == 0)
            return;
        m_chart.setBatched(true);
        ChartGroup& group = m_chart.group(1);
        group.setSeriesCount(PieSliceCount());
        group.setPointCount(1, 1);
        // Labels are appended in slice order behind "Other": two slices give labels 2 and 3. A
        // second update without a clear would append another set.
        for (int i = 1; i <= PieSliceCount(); ++i)
            PieChart_AddLabel(m_slices[i].name, i);
        m_chart.setBatched(false);
    });
}

void modPieChart::PieChart_AddLabel(const QString& name, int index)
{
    guarded(kModule, "PieChart_AddLabel", [&] {
        m_chart.group(1).addLabelText(name);
        ChartLabel& label = m_chart.labels().Add();
        label.setIsBatched(true);
        label.setBackgroundColor(kLabelBackground);
        label.setForegroundColor(0);
        label.setBorderType(BorderType::Shadow);
        // The wider offset is chosen by name, not by index.
        label.setOffset(name == kOther ? 30 : 15);
        label.setName(name);
        label.setText(name);
        QFont font = label.Font();
        font.setPointSize(8);
        font.setBold(true);
        label.setFont(font);
        label.setAnchor(Anchor::Auto);
        label.setAttachMethod(AttachMethod::DataPoint);
        label.setAttachChartGroup(1);
        label.setAttachPoint(1);
        // Series 0 stands for the "Other" slice; a holding's label gets its slice number.
        label.setAttachSeries(index);
        label.setIsConnected(true);
        label.setIsShowing(true);
        label.setIsBatched(false);
    });
}

void modPieChart::PieChart_Clear()
{
    guarded(kModule, "PieChart_Clear", [&] {
        m_chart.group(1).setSeriesCount(0);
        m_chart.labels().RemoveAll();
        m_chart.group(1).removeAllLabelTexts();
        // "Other" is put back at once so that it is label 1 again before the next fill.
        PieChart_AddLabel(kOther, 0);
        // Leaves just the unused entry 0, which makes PieSliceCount() 0. Styles are not removed
        // here.
        m_slices.assign(1, PieSliceEntry{});
    });
}

void modPieChart::setSliceValue(int slice, std::int32_t value, const QString& labelText)
{
    guarded(kModule, "PieChart_SetSlice", [&] {
        // The check is against the slice list, while the series and label written below exist only
        // after PieChart_Update, so that must have run first.
        if (slice < 1 || slice > PieSliceCount())
            VD_FAIL(QStringLiteral("Slice %1 does not exist").arg(slice));
        m_slices[static_cast<std::size_t>(slice)].value = value;
        m_chart.group(1).setY(slice, 1, value);
        // Label 1 is "Other", so slice 3 writes label 4.
        m_chart.labels().Item(slice + 1).setText(labelText);
    });
}

void modPieChart::Modify_SortOrder(bool ascending, bool asAdded, bool descending)
{
    guarded(kModule, "Modify_SortOrder", [&] {
        // The first flag that is true wins, in this order; with none true the sort order stays as
        // it was.
        if (ascending)
            m_chart.setPieSortOrder(PieOrder::Ascending);
        else if (asAdded)
            m_chart.setPieSortOrder(PieOrder::AsAdded);
        else if (descending)
            m_chart.setPieSortOrder(PieOrder::Descending);
    });
}

void modPieChart::Modify_ChartLabels(bool show)
{
    guarded(kModule, "Modify_ChartLabels", [&] {
        m_chart.setBatched(true);
        // Reaches the labels that exist at this moment, "Other" included; labels added later are
        // set to show by PieChart_AddLabel.
        for (int i = 1; i <= m_chart.labels().Count(); ++i)
            m_chart.labels().Item(i).setIsShowing(show);
        m_chart.setBatched(false);
    });
}

void modPieChart::Modify_SliceOutlines(bool outlined)
{
    guarded(kModule, "Modify_SliceOutlines", [&] { m_chart.setSliceOutlines(outlined); });
}

void modPieChart::Modify_OtherSliceThreshold(bool enable, double threshold)
{
    // Disabling is expressed as a threshold of 0, and the passed threshold is then ignored.
    guarded(kModule, "Modify_OtherSliceThreshold",
            [&] { m_chart.setPieOtherThreshold(enable ? toOneDecimal(threshold) : 0.0); });
}

} // namespace vd
