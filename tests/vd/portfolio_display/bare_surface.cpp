/*
 * Wires real Qt controls and recording callbacks into one surface struct and gives its address to
 * the portfolio code, so that a test can call a display function and then read the grids, labels
 * and recorded calls. The constructor fills the controls, copies their addresses into the surface
 * and registers it last; the destructor registers null while the members still exist. The
 * callbacks capture this and the surface points into this object, so it must stay where it was
 * built.
 */
#include "tests/vd/portfolio_display/bare_surface.h"

#include "vd/portfolio/holdings_columns.h"

BareSurface::BareSurface()
{
    // The size is passed along because a string_view need not end in a null. Columns follow the
    // order of kKeys, and pvColumn asks the same header for the number.
    for (std::string_view key : vd::holdings_columns::kKeys)
        lstPV.AddColumn(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
    // The panes are declared after window, so they are destroyed first and detach themselves; in
    // the other order window would delete members as its children.
    for (QWidget* pane : {&PV, &PPContainer, &PCContainer, &PP, &PS})
        pane->setParent(&window);
    PV.resize(600, 200);
    lstTransHistory.resize(300, 200);
    // PV owns the buttons, so nothing deletes them here. They start at x 0, and their widths all
    // differ, so a wrong neighbour shows as a wrong position.
    auto button = [this](const char* name, int width) {
        auto* b = new QWidget(&PV);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(0, 170, width, 25);
        return b;
    };
    picAlerts = button("picAlerts", 20);
    picBuy = button("picBuy", 40);
    picSell = button("picSell", 41);
    picDividend = button("picDividend", 62);
    picExercise = button("picExercise", 60);
    picInstalment = button("picInstalment", 70);
    picContribute = button("picContribute", 72);
    picOBalance = button("picOBalance", 66);
    cmbPortfolioChartView.addItems({"Current", "All", "Prior"});
    cmbPortfolioChartMode.addItems({"Holdings", "Winners", "Losers"});
    cmbPieChartView.addItems({"View By Value", "View By Number of Units", "View By Holding Cost"});
    cmbTransHistoryMode.addItems({"Current Holdings", "All Holdings", "Prior Holdings"});
    cmbTransView.addItems({"Sort  By Date", "Sort  By Symbol", "Sort  By Type"});
    // Index 1 differs from the 0 a filled combo box starts with, so a recorded 1 was read from the
    // control.
    for (QComboBox* combo : {&cmbPortfolioChartView, &cmbPortfolioChartMode, &cmbPieChartView, &cmbTransHistoryMode,
                             &cmbTransView})
        combo->setCurrentIndex(1);
    chkShowCashTransactions.setChecked(true);

    surface.PV = &PV;
    surface.lstPV = &lstPV;
    surface.lstTransHistory = &lstTransHistory;
    surface.lblPortfolioName = &lblPortfolioName;
    surface.lblCurrentValue = &lblCurrentValue;
    surface.lblCashBalance = &lblCashBalance;
    surface.PPContainer = &PPContainer;
    surface.PCContainer = &PCContainer;
    surface.PP = &PP;
    surface.PS = &PS;
    surface.picAlerts = picAlerts;
    surface.picBuy = picBuy;
    surface.picSell = picSell;
    surface.picDividend = picDividend;
    surface.picExercise = picExercise;
    surface.picInstalment = picInstalment;
    surface.picContribute = picContribute;
    surface.picOBalance = picOBalance;
    surface.cmbPortfolioChartView = &cmbPortfolioChartView;
    surface.cmbPortfolioChartMode = &cmbPortfolioChartMode;
    surface.cmbPieChartView = &cmbPieChartView;
    surface.cmbTransHistoryMode = &cmbTransHistoryMode;
    surface.cmbTransView = &cmbTransView;
    surface.chkShowCashTransactions = &chkShowCashTransactions;
    surface.pChart_Update = [this](int view, int mode) {
        calls.push_back(QStringLiteral("pChart_Update %1 %2").arg(view).arg(mode));
    };
    surface.PieChart_Clear = [this] {
        calls.push_back(QStringLiteral("PieChart_Clear"));
        slices.clear();
    };
    surface.PieChart_AddEquity = [this](const QString& name) {
        calls.push_back("PieChart_AddEquity " + name);
        slices.append(name);
    };
    surface.PieChart_Update = [this] { calls.push_back(QStringLiteral("PieChart_Update")); };
    surface.PieSliceNames = [this] { return slices; };
    // Label numbers run two ahead of the list: label 2 names the first slice, label 3 the second.
    // A label out of range gives an empty name.
    surface.PieLabelName = [this](int label) { return slices.value(label - 2); };
    // Slice values go to their own list, so calls holds just the order of the chart entries.
    surface.PieChart_SetSlice = [this](int slice, std::int64_t value, const QString& text) {
        sliceWrites.push_back({slice, value, text});
    };
    vd::registerPortfolioSurface(&surface);
}

BareSurface::~BareSurface() { vd::registerPortfolioSurface(nullptr); }

int BareSurface::pvColumn(const char* key) const { return vd::holdings_columns::columnNumber(key); }

QString BareSurface::pvText(int row, const char* key) const { return lstPV.CellText(row, pvColumn(key)); }

std::vector<std::pair<QString, QString>> BareSurface::historyRows() const
{
    std::vector<std::pair<QString, QString>> rows;
    for (int row = 1; row <= lstTransHistory.Rows(); ++row)
        rows.emplace_back(lstTransHistory.CellText(row, 1), lstTransHistory.CellText(row, 2));
    return rows;
}
