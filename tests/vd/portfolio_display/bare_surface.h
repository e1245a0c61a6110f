// The portfolio window's surface built from bare controls: grids, labels,
// panes, buttons and choice controls without a window around them, and
// recording functions in place of the window's chart entries. Registered
// while it lives.
#pragma once

#include "platform/grid/grid.h"
#include "vd/portfolio_display/portfolio_surface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <memory>
#include <ostream>
#include <vector>

class BareSurface {
public:
    BareSurface();
    ~BareSurface();

    vd::PortfolioSurface surface;

    // The window the panes sit in, never shown: a pane counts as shown until hidden.
    QWidget window;

    platform::grid::Grid lstPV{QStringLiteral("lstPV")};
    platform::grid::Grid lstTransHistory{QStringLiteral("lstTransHistory")};
    QLabel lblPortfolioName, lblCurrentValue, lblCashBalance;
    QWidget PV, PPContainer, PCContainer, PP, PS;
    // Buttons of the design's widths in pixels, inside PV.
    QWidget *picAlerts, *picBuy, *picSell, *picDividend, *picExercise, *picInstalment, *picContribute, *picOBalance;
    QComboBox cmbPortfolioChartView, cmbPortfolioChartMode, cmbPieChartView, cmbTransHistoryMode, cmbTransView;
    QCheckBox chkShowCashTransactions;

    // What the chart entries were called with, in order.
    std::vector<QString> calls;
    // The pie's slices by name, and the values and label texts written.
    QStringList slices;
    struct SliceWrite {
        int slice;
        std::int64_t value;
        QString labelText;
        bool operator==(const SliceWrite&) const = default;
        friend void PrintTo(const SliceWrite& w, std::ostream* os)
        {
            *os << "{" << w.slice << ", " << w.value << ", \"" << w.labelText.toStdString() << "\"}";
        }
    };
    std::vector<SliceWrite> sliceWrites;

    // The text of a holdings cell by row and column key.
    QString pvText(int row, const char* key) const;
    int pvColumn(const char* key) const;
    // The history grid's rows: the Main text and the key.
    std::vector<std::pair<QString, QString>> historyRows() const;
};
