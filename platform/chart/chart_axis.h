// One axis of the chart area: "X" (position 1), "Y" (2, against which chart
// group 1 is plotted) or "Y2" (3, chart group 2).
//
// Min and Max follow the data until they are set; once set they stay as
// set. The data minimum and maximum are computed from the shown series of
// the axis's groups (the hole value kNoData when there are none) until they
// are set. Spacings of 0 and decimal places below 0 mean "choose for me";
// the drawing also chooses wider spacings where the given ones would crowd
// the labels together.
#pragma once

#include "platform/chart/chart_group.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace platform::chart {

class ChartChangeTracker;

struct AxisValueLabel {
    double value = 0.0;
    QString text;
};

class ChartAxis {
public:
    using ExtentSource = std::function<ValueExtent()>;

    ChartAxis(ChartChangeTracker* changes, bool isXAxis, ExtentSource dataExtent);
    ChartAxis(const ChartAxis&) = delete;
    ChartAxis& operator=(const ChartAxis&) = delete;

    bool isXAxis() const { return m_isXAxis; }

    double min() const;
    void setMin(double value);
    double max() const;
    void setMax(double value);
    bool isMinSet() const { return m_min.has_value(); }
    bool isMaxSet() const { return m_max.has_value(); }

    double dataMin() const;
    void setDataMin(double value);
    double dataMax() const;
    void setDataMax(double value);

    double tickSpacing() const { return m_tickSpacing; }
    void setTickSpacing(double spacing);
    double labelSpacing() const { return m_labelSpacing; }
    void setLabelSpacing(double spacing);
    int decimalPlaces() const { return m_decimalPlaces; }
    void setDecimalPlaces(int places);

    bool isShowing() const { return m_showing; }
    void setShowing(bool showing);

    const std::vector<AxisValueLabel>& valueLabels() const { return m_valueLabels; }
    void addValueLabel(double value, const QString& text);
    void removeAllValueLabels();

    // Code settings 1 to 4; setting 1 is the annotation method (Annotation).
    int codeSetting(int number) const;
    void setCodeSetting(int number, int value);

private:
    ValueExtent dataExtent() const;
    double autoMin() const;
    double autoMax() const;

    ChartChangeTracker* m_changes;
    bool m_isXAxis;
    ExtentSource m_dataExtent;
    std::optional<double> m_min;
    std::optional<double> m_max;
    std::optional<double> m_dataMin;
    std::optional<double> m_dataMax;
    double m_tickSpacing = 0.0;
    double m_labelSpacing = 0.0;
    int m_decimalPlaces = -1;
    bool m_showing;
    std::vector<AxisValueLabel> m_valueLabels;
    std::array<int, 4> m_codeSettings{};
};

} // namespace platform::chart
