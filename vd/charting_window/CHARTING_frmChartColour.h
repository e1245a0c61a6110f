// The colour popup: five lists of five swatches side by side, from which the
// user picks a ChartColourIndex for a design row. A mouse button released
// over a list takes that list's selected row; Escape closes the popup with
// the colour unchanged. The popup goes through the modal seam, so tests
// script the pick.
#pragma once

#include "platform/ui/form.h"

#include <array>
#include <cstdint>

namespace platform::grid {
class Grid;
}

namespace vd {

class CHARTING_frmChartColour : public platform::ui::Form {
    Q_OBJECT
public:
    static constexpr int kListCount = 5;
    static constexpr int kRowsPerList = 5;

    CHARTING_frmChartColour();

    // Shows the popup at screen position (x, y) in twips and returns the
    // chosen ChartColourIndex, or `current` when none was chosen. The popup
    // is made for the call and unloaded before it returns.
    static std::int32_t Invoke(std::int32_t current, std::int32_t x, std::int32_t y);

    // The colour a release over row `row` of list `list` (1 to 5) gives:
    // 5 x list + row - 4 for rows 1 to 5; `current` for any other row.
    static std::int32_t colourOfPick(int list, int row, std::int32_t current);

    platform::grid::Grid& lstColour(int list) const { return *m_lists.at(static_cast<std::size_t>(list - 1)); }
    std::int32_t chosenColour() const { return m_chosen; }

    // Gives each list its column, the swatch icons and five rows.
    void fillLists();

    // Event handlers.
    void lstColour_MouseUp(int list);

protected:
    void Form_KeyUp(int keyCode, int shift) override;

private:
    std::array<platform::grid::Grid*, kListCount> m_lists{};
    std::int32_t m_chosen = 0;
};

} // namespace vd
