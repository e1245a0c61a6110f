// What the portfolio engine fills in the portfolio window: the controls it
// writes, the choice controls it reads, the panes it hides while it refills
// them, and the window's chart entries. The window registers its surface
// when it loads and withdraws it when it unloads; tests build one from bare
// controls and recording functions. With no surface registered, displaying
// a portfolio still makes it current and prices its holdings.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace platform::grid {
class Grid;
}

namespace vd {

struct PortfolioSurface {
    // The holdings pane and its grid of 43 columns (holdings_columns.h).
    QWidget* PV = nullptr;
    platform::grid::Grid* lstPV = nullptr;
    // The transaction history grid.
    platform::grid::Grid* lstTransHistory = nullptr;

    QLabel* lblPortfolioName = nullptr;
    QLabel* lblCurrentValue = nullptr;
    QLabel* lblCashBalance = nullptr;

    // The panes hidden while a display refills them; they get back the
    // visibility that the current layout gave them.
    QWidget* PPContainer = nullptr; // performance chart pane
    QWidget* PCContainer = nullptr; // composition pie pane
    QWidget* PP = nullptr;          // performance chart
    QWidget* PS = nullptr;          // transaction history pane

    // The action buttons inside PV.
    QWidget* picAlerts = nullptr;
    QWidget* picBuy = nullptr;
    QWidget* picSell = nullptr;
    QWidget* picDividend = nullptr;
    QWidget* picExercise = nullptr;
    QWidget* picInstalment = nullptr;
    QWidget* picContribute = nullptr;
    QWidget* picOBalance = nullptr;

    // The choices the engine reads (list indexes, -1 when none is chosen).
    QComboBox* cmbPortfolioChartView = nullptr;
    QComboBox* cmbPortfolioChartMode = nullptr;
    QComboBox* cmbPieChartView = nullptr;
    QComboBox* cmbTransHistoryMode = nullptr;
    QComboBox* cmbTransView = nullptr;
    QCheckBox* chkShowCashTransactions = nullptr;

    // The performance chart: rebuilt for a chart view and mode.
    std::function<void(int view, int mode)> pChart_Update;
    // The composition pie: cleared, a slice added by name, its labels drawn.
    std::function<void()> PieChart_Clear;
    std::function<void(const QString& name)> PieChart_AddEquity;
    std::function<void()> PieChart_Update;
    // The pie's slices: their names in slice order (slice i is element i - 1),
    // the Name of chart label `label` (label 1 is the "Other" label, slice i
    // has label i + 1), and the value of slice i written with its label text
    // (the slice's value, label i + 1's text, and series i's Y value).
    std::function<QStringList()> PieSliceNames;
    std::function<QString(int label)> PieLabelName;
    std::function<void(int slice, std::int64_t value, const QString& labelText)> PieChart_SetSlice;
};

// The registered surface, or none.
PortfolioSurface* portfolioSurface();
void registerPortfolioSurface(PortfolioSurface* surface);

} // namespace vd
