/*
 * Rebuilds the performance chart from the current portfolio's holdings. An update clears the
 * chart, sizes the point range from the inception date to today, adds one line per holding that
 * passes the user's choice, and then fits header and axes to what was drawn. The steps share the
 * point count, the date of each point, the lowest and highest point used and the list of undrawn
 * holdings, so setup must run before holdings are added and the axis steps after them. Points,
 * series and holdings are numbered from 1.
 */
#include "vd/portfolio_view/modPortfolioCharting.h"

#include "platform/chart/chart_model.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting/modOlectraChartColours.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/portfolio_view/performance_axes.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <cmath>

namespace vd {

namespace {

using namespace platform::chart;
using namespace portfolio_view;

constexpr const char* kModule = "modPortfolioCharting";
constexpr int kGroup = 1;

OleDate today()
{
    // Dropping the time of day leaves a whole day number: 45000.75 becomes 45000.
    return std::floor(currentDateTime());
}

} // namespace

// The margins match those in pChart_Update: 30 for one header line, 45 when the missing line needs
// room below the read-out.
ChartHeader performanceHeader(const QString& readout, const QString& missingList)
{
    if (missingList.isEmpty())
        return {readout, 30};
    return {readout + "\r\n" + "Missing Data: " + missingList, 45};
}

modPortfolioCharting::modPortfolioCharting(ChartModel& chart) : m_chart(chart)
{
}

QString modPortfolioCharting::missingLine() const
{
    return m_missingList.isEmpty() ? QString() : "Missing Data: " + m_missingList;
}

void modPortfolioCharting::pChart_Update(int view, int mode)
{
    guarded(kModule, "pChart_Update", [&] {
        // Cleared here as well as in the setup, because the path without a portfolio returns
        // before the setup runs and would otherwise keep the names of the last rebuild.
        m_missingList.clear();
        pChart_Clear();
        if (portfolios().CurrentPortfolio == 0) {
            // No portfolio on display (an empty list): an empty chart.
            m_chart.setHeaderText(QString());
            return;
        }
        pCHART_Setup();
        m_chart.setBatched(true);
        const PortfolioEntry& portfolio = portfolio_access::currentPortfolio();
        // Starts at 1 because entry 0 of Holdings is not a holding to draw.
        for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k) {
            const HoldingEntry& holding = portfolio.Holdings[k];
            if (passesChartChoice(view, mode, holding.Quantity, holding.Close, holding.AveragePrice))
                pCHART_AddEquity(holding.Symbol.text());
        }
        m_chart.setHeaderText(missingLine());
        m_chart.setPlotAreaTop(m_missingList.isEmpty() ? 30 : 45);
        // The axis steps read the point range, dates and data extents that the loop above has just
        // filled, so they cannot move ahead of it.
        pChart_FixXAxis();
        pChart_FixXLabels();
        pChart_FixYAxis();
        m_chart.setBatched(false);
    });
}

void modPortfolioCharting::pCHART_Setup()
{
    guarded(kModule, "pCHART_Setup", [&] {
        m_pointCount = chartPointCount(portfolio_access::currentPortfolio().InceptionDate, today());
        // One extra entry lets a point number index the vector directly: 5 points give 6 entries,
        // with entry 0 unused. The max() keeps the size valid when the count is negative. A date
        // stays 0.0 until some line draws that point.
        m_pointDates.assign(static_cast<std::size_t>(std::max(m_pointCount, 0)) + 1, 0.0);
        m_chart.group(kGroup).setChartType(ChartType::Line);
        m_chart.xAxis().setCodeSetting(1, Annotation::ValueLabels);
        // A provisional range over all points; pChart_FixXAxis later narrows it to the points
        // drawn.
        m_chart.xAxis().setMax(m_pointCount);
        m_chart.xAxis().setMin(1);
        m_chart.xMarker().setAttachMethod(AttachMethod::DataPoint);
        // Points start at 1, so 0 marks that no point has been drawn yet; pChart_AddPointToChart
        // tests for it.
        m_highPoint = 0;
        m_lowPoint = 0;
        m_missingList.clear();
    });
}

void modPortfolioCharting::pChart_Clear()
{
    guarded(kModule, "pChart_Clear", [&] {
        m_chart.group(kGroup).setSeriesCount(0);
        // Styles go together with the series, so the next line added gets style 1 and series 1 and
        // the two numbers stay equal.
        m_chart.group(kGroup).removeAllStyles();
        m_chart.labels().RemoveAll();
    });
}

void modPortfolioCharting::pCHART_AddEquity(const QString& symbol)
{
    guarded(kModule, "pCHART_AddEquity", [&] {
        if (m_pointCount < 1)
            return; // an inception after today leaves no room for a line
        const std::int32_t start = pChart_DetermineStartRecord(symbol);
        // The tests run left to right and stop at the first failure, so a start of -1 never
        // reaches the stock data calls. Nothing has been added to the chart yet, which means that
        // an undrawn holding leaves no empty series or style behind.
        if (start == -1 || !modIndicators::INDICATOR_IsThereAdequateStockData(symbol, start)
            || !modIndicators::INDICATOR_LoadStockData(symbol, start)) {
            reportMissing(symbol);
            return;
        }
        // LoadedPrices takes no symbol, so it depends on the load just above.
        const PriceHistory& prices = modStockData::LoadedPrices();
        pChart_AddStyle(kGroup);
        pChart_AddSeries(kGroup);
        const int series = m_currentSeries;
        // Only the first record's date is turned into a point; the records after it take the
        // following points one by one.
        const std::int32_t firstPoint = pChart_DetermineStartChartPoint(prices[1].Date);
        for (int i = 1; i <= prices.count(); ++i) {
            const std::int32_t point = firstPoint + i - 1;
            // Records before point 1 are skipped, while the first one past the end stops the loop.
            // With a first point of -1, records 1 and 2 are skipped and record 3 lands on point 1.
            if (point > m_pointCount)
                break;
            if (point >= 1)
                pChart_AddPointToChart(series, kGroup, point, plottedClose(prices[i].Close), prices[i].Date);
        }
        const QString trimmed = symbol.trimmed();
        pChart_AddChartLabel(kGroup, series, trimmed, trimmed + " - Price: ");
    });
}

void modPortfolioCharting::reportMissing(const QString& symbol)
{
    CD_frmExceptionHandler::EXCEPTION_Add("[DATA ERROR] Portfolio Name: "
                                          + portfolio_access::currentPortfolio().Name.trimmed() + " - Cannot add "
                                          + symbol.trimmed() + " to performance chart (inadequate data).");
    // Each name brings its own leading space, which separates the names in the header line.
    m_missingList += " " + symbol.trimmed();
}

std::int32_t modPortfolioCharting::pChart_DetermineStartRecord(const QString& symbol)
{
    return guarded(kModule, "pChart_DetermineStartRecord", [&]() -> std::int32_t {
        const PriceRecord first = modStockData::READ_FirstRecord(symbol);
        // The reader reports failure through the symbol of the record it returns; -1 passes that
        // on to pCHART_AddEquity, which lists the holding as missing.
        if (first.Symbol.trimmed() == "ERROR%")
            return -1;
        const StartRecord start = chartStartRecord(first.Date, today(), m_pointCount);
        // This only warns: the start record is still returned and the line can still be drawn.
        if (start.beginsAfterToday)
            CD_frmMsgbox::VD_Msgbox(
                "The data for " + symbol
                    + " appears to extend beyond todays date. The most likely cause of this is a modification to "
                      "the system clock. However if this is not the case please contact Pemrick Solutions to "
                      "attend to this problem.",
                0, "Error");
        return start.record;
    });
}

std::int32_t modPortfolioCharting::pChart_DetermineStartChartPoint(OleDate date) const
{
    return chartPointOfDate(date, today(), m_pointCount);
}

void modPortfolioCharting::pChart_AddStyle(int group)
{
    ChartStyle& style = m_chart.group(group).addStyle();
    const int k = m_chart.group(group).styleCount();
    style.setLinePattern(LinePattern::Solid);
    style.setSymbolShape(SymbolShape::None);
    // The colour follows the style's number and comes from the same lookup as the pie's slices.
    style.setFillColour(modOlectraChartColours::DeterminePieChartElementColour(static_cast<std::int16_t>(k)));
}

void modPortfolioCharting::pChart_AddSeries(int group)
{
    ChartGroup& data = m_chart.group(group);
    data.setSeriesCount(data.seriesCount() + 1);
    // The new series is the last one, so the count is also its number; pCHART_AddEquity reads it
    // from here.
    m_currentSeries = data.seriesCount();
    data.setPointCount(m_currentSeries, m_pointCount);
}

void modPortfolioCharting::pChart_AddPointToChart(int series, int group, std::int32_t point, double value,
                                                  OleDate date)
{
    // The first point sets both ends of the range. Points 4, 5 and 2 give 4 to 4, then 4 to 5,
    // then 2 to 5. The range spans all lines since the last setup.
    if (m_highPoint == 0) {
        m_highPoint = point;
        m_lowPoint = point;
    } else if (point < m_lowPoint) {
        m_lowPoint = point;
    } else if (point > m_highPoint) {
        m_highPoint = point;
    }
    m_chart.group(group).setY(series, point, value);
    // Requires a point from 1 to the point count, which the loop in pCHART_AddEquity ensures.
    // Lines share these dates, so a later line overwrites the date at a point.
    m_pointDates[static_cast<std::size_t>(point)] = date;
}

void modPortfolioCharting::pChart_AddChartLabel(int group, int series, const QString& text, const QString& name)
{
    ChartLabel& label = m_chart.labels().Add();
    label.setIsBatched(true);
    label.setText(text);
    label.setName(name);
    label.setAttachMethod(AttachMethod::DataPoint);
    label.setAttachSeries(series);
    label.setAttachPoint(1);
    label.setAttachChartGroup(group);
    label.setAnchor(Anchor::Above | Anchor::Left);
    label.setOffset(20);
    label.setIsConnected(true);
    label.setBorderType(BorderType::None);
    label.setIsBatched(false);
    label.setIsShowing(false);
}

void modPortfolioCharting::pChart_FixXAxis()
{
    guarded(kModule, "pChart_FixXAxis", [&] {
        m_chart.xAxis().setMin(m_lowPoint);
        m_chart.xAxis().setMax(m_highPoint);
    });
}

void modPortfolioCharting::pChart_FixXLabels()
{
    guarded(kModule, "pChart_FixXLabels", [&] {
        // The old labels must go first, since the loop only adds.
        m_chart.xAxis().removeAllValueLabels();
        for (const AxisLabel& label : xAxisLabels(m_pointDates, RegionalSettings::current().locale()))
            m_chart.xAxis().addValueLabel(label.point, label.text);
    });
}

void modPortfolioCharting::pChart_FixYAxis()
{
    guarded(kModule, "pChart_FixYAxis", [&] {
        if (m_chart.group(kGroup).seriesCount() == 0)
            return;
        ChartAxis& y = m_chart.yAxis();
        // Without a usable data range the axis keeps its previous scale.
        if (!isValue(y.dataMin()) || !isValue(y.dataMax()))
            return;
        const YAxisScale scale = fittedYAxis(y.dataMin(), y.dataMax());
        y.setMin(scale.minimum);
        y.setMax(scale.maximum);
        y.setCodeSetting(1, Annotation::Values);
        y.setDecimalPlaces(2);
        y.setTickSpacing(scale.tickSpacing);
        y.setLabelSpacing(scale.annotationSpacing);
    });
}

} // namespace vd
