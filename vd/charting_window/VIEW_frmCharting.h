// The charting window (main view 2): the chart surface the chart machinery
// works on (its panes, button panels, design lists and slot list).
//
// Besides: the design bar (symbol box, the two palettes, the trash), the
// repeat timers of the pane buttons, and the window's handlers: the layouts
// and modes, the drops and keys of the design lists, the clicks and moves on
// the panes and the press-and-hold of the pane buttons. Positions given to
// the handlers are twips relative to the control, as the controls report
// them. Loading the window fixes ChartPointCount.
#pragma once

#include "platform/ui/form.h"
#include "vd/charting/chart_surface.h"

#include <QPoint>

#include <cstdint>

#include <array>

namespace platform::chart {
class ChartControl;
class ChartModel;
}
namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}
class QLineEdit;
class QTimer;

namespace vd {

// The sixteen buttons of a price pane, by action code 1 to 16: codes 1 to 6
// on the left range panel, 7 to 12 on the right one, 13 and 14 on the Y-axis
// Max panel, 15 and 16 on the Y-axis Min panel.
namespace pane_buttons {
inline constexpr int kCount = 16;
// The button's control name for action code 1 to 16 ("lblLeftPlus" for 1).
const char* buttonName(int code);
} // namespace pane_buttons

// Text format of a slot row: single line with word ellipsis.
inline constexpr int kSlotTextFormat = 0x40020;
// Icon of an empty slot in the colour image list.
inline constexpr int kEmptySlotIcon = 1;

// Where the last palette drop went: 0 to 4 the design list of that pane, 5
// the slot list.
inline constexpr std::int16_t kSlotListTarget = 5;

class VIEW_frmCharting : public platform::ui::Form, public ChartSurface {
    Q_OBJECT
public:
    VIEW_frmCharting();
    ~VIEW_frmCharting() override;

    // The program's charting window, made on first use (not loaded).
    static VIEW_frmCharting& instance();
    // The window, loaded.
    static VIEW_frmCharting& loaded();

    platform::chart::ChartControl& C(int pane) const override { return *m_C.at(static_cast<std::size_t>(pane)); }
    platform::chart::ChartControl& cOsc(int pane) const override
    {
        return *m_cOsc.at(static_cast<std::size_t>(pane));
    }
    platform::ui::ClickableLabel& picC(int pane) const override { return *m_picC.at(static_cast<std::size_t>(pane)); }
    platform::ui::ClickableLabel& picOscView() const override { return *m_picOscView; }
    platform::ui::ClickableLabel& picCControlLeft(int pane) const override { return *m_panels.at(pane).left; }
    platform::ui::ClickableLabel& picCControlRight(int pane) const override { return *m_panels.at(pane).right; }
    platform::ui::ClickableLabel& picCYAxisMaxCtrl(int pane) const override { return *m_panels.at(pane).yMax; }
    platform::ui::ClickableLabel& picCYAxisMinCtrl(int pane) const override { return *m_panels.at(pane).yMin; }
    platform::ui::ClickableLabel& paneButton(int pane, int code) const override;
    platform::grid::Grid& D(int pane) const override { return *m_D.at(static_cast<std::size_t>(pane)); }
    platform::grid::Grid& OscBtmDgn() const override { return *m_slots; }
    platform::ui::ClickableLabel& picDesignBar() const { return *m_picDesignBar; }
    platform::ui::ClickableLabel& picDesignModeToolbar() const { return *m_picDesignModeToolbar; }
    QLineEdit& txtSymbol() const { return *m_txtSymbol; }
    platform::ui::ClickableLabel& lblSearch() const { return *m_lblSearch; }
    platform::grid::Grid& lstIndicators() const { return *m_lstIndicators; }
    platform::ui::ClickableLabel& picOscillator() const { return *m_picOscillator; }
    platform::grid::Grid& lstOscillators() const { return *m_lstOscillators; }
    platform::ui::ClickableLabel& picTrash() const { return *m_picTrash; }
    QTimer& tmrcChart() const { return *m_tmrcChart; }
    QTimer& tmrAxesCtrl() const { return *m_tmrAxesCtrl; }

    void showButtonPanels(int pane, bool shown) const override;

    // --- Layouts and modes ------------------------------------------------------
    // Applies layout style 0 to 3, or the oscillator layout (4) for any other
    // value, and re-applies the current mode.
    void Layout(std::int16_t Style);
    // Design mode (false) or display mode (true); repeated in full when the
    // mode is already in force.
    void ModeSwitch(bool InChartMode);
    // Places what depends on the window's height: the design bar column.
    void Layout_Static();
    // Places the chart control and button panels inside pane frame 0 to 3.
    void PicChartInteriorResize(std::int16_t ChartNum);

    // --- Design lists and palettes ----------------------------------------------
    // Appends a design row for the item to pane's list; false when the list
    // already holds that exact text, or a second HiLoOpenClose (with a box).
    bool Design_AddEntry(std::int16_t pane, const QString& symbol, const QString& shortName, const QString& options);
    // Writes the item into slot row 1 to 4 unless a slot holds it already.
    void Oscillator_AddEntry(std::int16_t slot, const QString& symbol, const QString& shortName,
                             const QString& options);
    std::int16_t DesignDropTarget() const { return m_designDropTarget; }
    QPoint DesignPressPoint() const { return m_designPressPoint; }

    // The drops, by the source control.
    void D_DragDrop(int index, platform::grid::Grid& source);
    void OscBtmDgn_DragDrop(platform::grid::Grid& source);
    void picTrash_DragDrop(platform::grid::Grid& source);
    // Keys released (virtual-key codes).
    void D_KeyUp(int index, int keyCode);
    void OscBtmDgn_KeyUp(int keyCode);
    void lstIndicators_KeyUp(int keyCode);
    void lstOscillators_KeyUp(int keyCode);
    void txtSymbol_KeyUp(int keyCode);
    void D_DblClick(int index, int row, int column);
    // Presses, moves and releases that arm and start the drags.
    void D_MouseDown(int index, int button, int x, int y);
    void D_MouseMove(int index, int button);
    void D_MouseUp();
    void lstIndicators_MouseDown();
    void lstIndicators_MouseMove(int button);
    void lstOscillators_MouseDown();
    void lstOscillators_MouseMove(int button);
    void lstOscillators_MouseUp();
    void OscBtmDgn_MouseMove(int button);
    void lblSearch_Click();

    // --- Panes --------------------------------------------------------------------
    void C_MouseDown(int pane, int button, int shift, double x, double y);
    void C_MouseMove(int pane, int button, int shift, double x, double y);
    void cOsc_MouseMove(int pane, int button, int shift, double x, double y);
    // The sixteen pane buttons by action code: press and release.
    void paneButton_MouseDown(int code, int Index, int Button);
    void paneButton_MouseUp(int code, int Index);
    void tmrcChart_Timer();
    void tmrAxesCtrl_Timer();
    std::int16_t ChartRepeatPane() const { return m_chartRepeatPane; }
    std::int16_t ChartRepeatAction() const { return m_chartRepeatAction; }

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ButtonPanels {
        platform::ui::ClickableLabel* left = nullptr;
        platform::ui::ClickableLabel* right = nullptr;
        platform::ui::ClickableLabel* yMax = nullptr;
        platform::ui::ClickableLabel* yMin = nullptr;
        std::array<platform::ui::ClickableLabel*, pane_buttons::kCount> buttons{};
    };

    void makePriceChart(int pane);
    void makeButtonPanels(int pane, QWidget* parent);
    void makeDesignLists();
    void makeDesignBar();
    void connectDesignLists();
    void connectPanes();
    void fillPalettes();
    void setUpListColumns();
    void showModeElements(bool inChartMode);
    void placeOscillatorViewPanels();

    // Drops of a palette row, or a move between design lists.
    void dropIndicator(int index);
    void moveDesignRow(int index, platform::grid::Grid& source);
    void dropOscillator();
    // One range step or Y step on a pane.
    void rangeStepOnPane(int code, int pane);
    void yStepOnPane(int code, int pane);
    void POSTACTION_FixXAxis(int pane);
    // The zoom of a click; false when the click ends there.
    bool zoomClick(int pane, int xPix, int yPix);
    void pinClick(int pane, int xPix, int yPix);

    std::array<platform::chart::ChartControl*, kPriceChartCount> m_C{};
    std::array<platform::chart::ChartControl*, kOscillatorChartCount> m_cOsc{};
    std::array<platform::ui::ClickableLabel*, 4> m_picC{};
    platform::ui::ClickableLabel* m_picOscView = nullptr;
    std::array<ButtonPanels, kPriceChartCount> m_panels{};
    std::array<platform::grid::Grid*, kPriceChartCount> m_D{};
    platform::grid::Grid* m_slots = nullptr;
    platform::ui::ClickableLabel* m_picDesignBar = nullptr;
    platform::ui::ClickableLabel* m_picDesignModeToolbar = nullptr;
    QLineEdit* m_txtSymbol = nullptr;
    platform::ui::ClickableLabel* m_lblSearch = nullptr;
    platform::grid::Grid* m_lstIndicators = nullptr;
    platform::ui::ClickableLabel* m_picOscillator = nullptr;
    platform::grid::Grid* m_lstOscillators = nullptr;
    platform::ui::ClickableLabel* m_picTrash = nullptr;
    QTimer* m_tmrcChart = nullptr;
    QTimer* m_tmrAxesCtrl = nullptr;

    std::int16_t m_designDropTarget = 0;
    std::array<bool, kPriceChartCount> m_designDragMarks{};
    bool m_indicatorPaletteDragMark = false;
    bool m_oscillatorPaletteDragMark = false;
    QPoint m_designPressPoint;
    std::int16_t m_chartRepeatPane = 0;
    std::int16_t m_chartRepeatAction = 0;
};

} // namespace vd
