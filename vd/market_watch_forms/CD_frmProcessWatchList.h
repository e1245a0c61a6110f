// The screening progress window: the bar of the conditions (picFilters) over
// the bar of the market list's symbols within the condition being evaluated
// (picProgress). A full bar is 4335 twips, the 289 pixels of its picture; a
// shorter one shows the left part of the picture. While it is loaded every
// other form is disabled.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <cstdint>

class QLabel;

namespace vd {

class CD_frmProcessWatchList : public DialogForm {
    Q_OBJECT
public:
    static constexpr double kFullBarWidth = 4335; // twips

    CD_frmProcessWatchList();

    // The program's one progress window, made on first use.
    static CD_frmProcessWatchList& instance();

    // The bars at `current` / `total` of their full width; total is at least 1.
    void Files_Complete(std::int32_t current, std::int32_t total);
    void Percentage_Complete(std::int32_t current, std::int32_t total);

    // The bars' widths in twips.
    double filtersWidth() const { return m_filtersWidth; }
    double progressWidth() const { return m_progressWidth; }

protected:
    void Form_Load() override;

private:
    QLabel* picFilters;
    QLabel* picProgress;
    QLabel* lblCurrentFilter;
    double m_filtersWidth = 0;
    double m_progressWidth = 0;
};

} // namespace vd
