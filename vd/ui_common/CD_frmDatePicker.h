// The date picker: a small borderless window filled by a month calendar that
// drops down under the label showing a date. It refuses Saturdays and
// Sundays and keeps to the range mode its caller asks for; clicking an
// accepted day closes it. Shown modally through the modal seam.
#pragma once

#include "platform/ui/form.h"
#include "vd/core/ole_date.h"

#include <QDate>

#include <cstdint>

class QLabel;

namespace platform::dialogs {
class MonthCalendar;
}

namespace vd {

class CD_frmDatePicker : public platform::ui::Form {
    Q_OBJECT
public:
    CD_frmDatePicker();

    // Opens the picker under `HangFrom` (a label on `HoldingForm`, or in a
    // container placed at LeftOffset, TopOffset twips on it), at the label's
    // date when it shows one, else at today; waits until a day of mode
    // `mMode` (datepicker::kAnyWeekday ... kFrom) with the bounds
    // `dDateOne`, `dDateTwo` is clicked and returns it. A picker closed
    // without a pick returns the label's date, or the zero date when the
    // label shows none.
    static OleDate InvokePicker(QLabel& HangFrom, platform::ui::Form& HoldingForm, std::int32_t mMode,
                                std::int32_t LeftOffset, std::int32_t TopOffset, OleDate dDateOne, OleDate dDateTwo);

    // Sets the picker up for one question: range, opening date, place in twips.
    void prepare(std::int32_t mode, OleDate dateOne, OleDate dateTwo, const QDate& opensAt, int left, int top);
    bool picked() const { return m_picked; }
    QDate pickedDate() const { return m_pickedDate; }

protected:
    void Form_Load() override;

private:
    void Calendar_Click(const QDate& day);

    platform::dialogs::MonthCalendar* Calendar;
    std::int32_t m_mode = 0;
    OleDate m_dateOne = 0;
    OleDate m_dateTwo = 0;
    bool m_picked = false;
    QDate m_pickedDate;
};

} // namespace vd
