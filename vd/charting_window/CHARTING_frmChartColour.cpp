/*
 * Runs one modal colour choice and returns a colour index. Invoke builds a popup on the stack,
 * loads it and fills its grids with swatch icons. It then either replays an answer from the modal
 * seam through the same handlers that user input reaches, or shows the popup modally. Both ways
 * end in m_chosen, which starts as the caller's colour and changes when a mouse button is released
 * over a list with a row selected.
 */
#include "vd/charting_window/CHARTING_frmChartColour.h"

#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/twips.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/chart_colour_swatches.h"
#include "vd/charting/chart_pictures.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/modListView.h"

#include <QPoint>

namespace vd {

namespace {

constexpr const char* kFormName = "CHARTING_frmChartColour";
constexpr int kWidth = 1935;
constexpr int kHeight = 1965;
constexpr int kListTop = 360;
constexpr int kListHeight = 1500;
// Left edges and widths are read by list number less one, so both arrays must keep kListCount
// entries.
constexpr std::array<int, 5> kListLefts{120, 480, 835, 1200, 1560};
constexpr std::array<int, 5> kListWidths{275, 270, 270, 270, 270};
constexpr int kEscape = 27;

} // namespace

CHARTING_frmChartColour::CHARTING_frmChartColour() : Form(QString::fromLatin1(kFormName), Placement::Window)
{
    setFixedSize(platform::ui::twipsToPixels(kWidth), platform::ui::twipsToPixels(kHeight));
    auto* background = new platform::ui::ClickableLabel(QStringLiteral("picBackground"), this);
    background->setPicture(chart_pictures::picture(QStringLiteral("CHARTING_COLOURPICKER")));
    background->setGeometry(rect());
    for (int list = 1; list <= kListCount; ++list) {
        auto* grid = new platform::grid::Grid(QStringLiteral("lstColour%1").arg(list), this);
        const auto i = static_cast<std::size_t>(list - 1);
        grid->setGeometry(platform::ui::twipsToPixels(kListLefts[i], kListTop, kListWidths[i], kListHeight));
        grid->setHeaderVisible(false);
        // The list number is captured by value because the loop variable is gone when the signal
        // arrives.
        connect(grid, &platform::grid::Grid::MouseUp, this, [this, list] { lstColour_MouseUp(list); });
        m_lists[i] = grid;
    }
}

void CHARTING_frmChartColour::fillLists()
{
    for (int list = 1; list <= kListCount; ++list) {
        platform::grid::Grid& grid = lstColour(list);
        grid.AddColumn(QStringLiteral("Main"));
        grid.setImageList(&imgListColours());
        modListView::LISTVIEW_FitFirstColumn(grid);
        for (int row = 1; row <= kRowsPerList; ++row) {
            grid.setCellText(row, 1, QString());
            grid.setCellTextFormat(row, 1, kSlotTextFormat);
            // The icon number is the colour index itself. The row is in range here, so the 0
            // passed as the current colour is never returned.
            grid.setCellIcon(row, 1, colourOfPick(list, row, 0));
        }
    }
}

std::int32_t CHARTING_frmChartColour::colourOfPick(int list, int row, std::int32_t current)
{
    // List 1 gives 2 to 6 and list 5 gives 22 to 26, so no two lists share a colour and a pick
    // never yields 0 or 1. List 3, row 2 gives 15 + 2 - 4 = 13.
    return row >= 1 && row <= kRowsPerList ? 5 * list + row - 4 : current;
}

void CHARTING_frmChartColour::lstColour_MouseUp(int list)
{
    guarded(kFormName, "lstColour_MouseUp", [&] {
        // Passing m_chosen as the current colour keeps it when no row is selected; the popup
        // closes even so.
        m_chosen = colourOfPick(list, lstColour(list).SelectedRow(), m_chosen);
        Hide();
    });
}

void CHARTING_frmChartColour::Form_KeyUp(int keyCode, int shift)
{
    (void)shift;
    guarded(kFormName, "Form_KeyUp", [&] {
        if (keyCode == kEscape)
            Hide();
    });
}

std::int32_t CHARTING_frmChartColour::Invoke(std::int32_t current, std::int32_t x, std::int32_t y)
{
    return guarded(kFormName, "Invoke", [&] {
        CHARTING_frmChartColour popup;
        popup.Move(x, y, kWidth, kHeight);
        popup.Load();
        popup.fillLists();
        // Must be set before the seam or the modal loop runs: Escape leaves m_chosen alone, so
        // this is the value a cancelled call returns.
        popup.m_chosen = current;
        platform::ui::ModalRecord request;
        request.box = platform::ui::ModalBox::ColourPicker;
        request.text = QString::fromLatin1(kFormName);
        request.type = current;
        request.details = {{QStringLiteral("left"), x},
                           {QStringLiteral("top"), y},
                           {QStringLiteral("rows"), popup.lstColour(1).Rows()}};
        // An answer from the seam replaces showing the window. A null answer acts as Escape;
        // otherwise a point carries the list number in x, which must be 1 to 5, and the row in y.
        if (const auto answer = platform::ui::modalSeam().intercept(request, QVariant())) {
            if (answer->isNull()) {
                popup.Form_KeyUp(kEscape, 0);
            } else {
                const QPoint pick = answer->toPoint();
                platform::grid::Grid& list = popup.lstColour(pick.x());
                // A row outside the list becomes 0, which colourOfPick turns into the unchanged
                // colour.
                list.setSelectedRow(pick.y() >= 1 && pick.y() <= list.Rows() ? pick.y() : 0);
                popup.lstColour_MouseUp(pick.x());
            }
        } else {
            popup.ShowModal(platform::ui::NestedLoop::ColourChoice);
        }
        const std::int32_t chosen = popup.m_chosen;
        popup.Unload();
        return chosen;
    });
}

} // namespace vd
