// A chart label: a small text box placed at pixel coordinates of the control
// or attached to a data point, which it follows when the point's value or
// the axes change. Labels serve the read-outs of the chart views, pinned
// point labels, pane titles and the pie's slice labels.
//
// Members carry the names the program uses for them (Text, Name, IsShowing,
// AttachDataIndex, ...); each put shows at once unless the chart or the
// label itself is batched.
#pragma once

#include "platform/chart/chart_codes.h"
#include "platform/chart/chart_colour.h"

#include <QFont>
#include <QString>

#include <optional>

namespace platform::chart {

class ChartChangeTracker;

struct LabelDataIndex {
    int Series = 0;     // for a pie: the slice, 0 for the "Other" slice
    int Point = 0;
    int ChartGroup = 1;
};

struct LabelCoord {
    int x = 0;
    int y = 0;
};

struct LabelBorder {
    int Type = BorderType::None;
    int Width = 0;
};

struct LabelInterior {
    std::optional<RgbValue> BackgroundColor; // unset: a plate of the plot area's colour
    std::optional<RgbValue> ForegroundColor; // unset: dark text
};

class ChartLabel {
public:
    explicit ChartLabel(ChartChangeTracker* changes);
    ChartLabel(const ChartLabel&) = delete;
    ChartLabel& operator=(const ChartLabel&) = delete;

    const QString& Text() const { return m_text; }
    void setText(const QString& text);
    const QString& Name() const { return m_name; }
    void setName(const QString& name);
    bool IsShowing() const { return m_showing; }
    void setIsShowing(bool showing);
    // While a label is batched its puts are not shown; turning batching off
    // shows them all at once (unless the whole chart is batched).
    bool IsBatched() const { return m_batched; }
    void setIsBatched(bool batched);

    int AttachMethod() const { return m_attachMethod; }
    void setAttachMethod(int method);
    const LabelDataIndex& AttachDataIndex() const { return m_dataIndex; }
    void setAttachSeries(int series);
    void setAttachPoint(int point);
    void setAttachChartGroup(int group);
    const LabelCoord& AttachCoord() const { return m_coord; }
    void setAttachCoord(int x, int y);

    int Anchor() const { return m_anchor; }
    void setAnchor(int anchor);
    int Offset() const { return m_offset; }
    void setOffset(int offset);
    bool IsConnected() const { return m_connected; }
    void setIsConnected(bool connected);

    // Border: a new label has type None and width 0; a frame is drawn for
    // every type but None, at least one pixel wide.
    const LabelBorder& Border() const { return m_border; }
    void setBorderType(int type);
    void setBorderWidth(int width);

    const QFont& Font() const { return m_font; }
    void setFont(const QFont& font);

    const LabelInterior& Interior() const { return m_interior; }
    void setBackgroundColor(RgbValue colour);
    void setForegroundColor(RgbValue colour);

private:
    void changed();

    ChartChangeTracker* m_changes;
    QString m_text;
    QString m_name;
    bool m_showing = true;
    bool m_batched = false;
    int m_attachMethod = AttachMethod::Coordinates;
    LabelDataIndex m_dataIndex;
    LabelCoord m_coord;
    int m_anchor = 0;
    int m_offset = 0;
    bool m_connected = false;
    LabelBorder m_border;
    QFont m_font;
    LabelInterior m_interior;
};

} // namespace platform::chart
