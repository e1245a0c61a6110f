// The rules of the date picker, without widgets: which days each range mode
// accepts and the message that refuses the others, where the picker opens
// under its label, and how a label's caption is read as a date.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/ui_common/modScreenRes.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace vd::datepicker {

// Range modes.
inline constexpr std::int32_t kAnyWeekday = 0;
inline constexpr std::int32_t kBetween = 1; // dDateOne <= day <= dDateTwo
inline constexpr std::int32_t kUpTo = 2;    // day <= dDateOne
inline constexpr std::int32_t kFrom = 3;    // day >= dDateOne

bool isKnownMode(std::int32_t mode);

// Why `day` cannot be picked in `mode`, or nothing when it can. Saturdays
// and Sundays are refused in every mode. Bounds compare as full date
// values and are written in the long date format. A mode outside 0 to 3
// refuses every day, without a message (the picker never opens in one).
std::optional<QString> refusalOf(const QDate& day, std::int32_t mode, OleDate dateOne, OleDate dateTwo);

// Where the picker opens, in twips: just under its label, then moved left
// or up so that it ends at the screen's right or bottom edge, and right or
// down so that it starts at the left or top edge.
struct PickerPlace {
    int Left = 0;
    int Top = 0;
    bool operator==(const PickerPlace&) const = default;
};
struct HangFromPlace {
    int formLeft = 0, formTop = 0;                 // the holding form on the screen
    int labelLeft = 0, labelTop = 0, labelHeight = 0; // the label on its form or container
    int leftOffset = 0, topOffset = 0;             // the container on the form, if any
};
PickerPlace pickerPlace(const HangFromPlace& hangFrom, int pickerWidth, int pickerHeight, const ScreenSize& screen);

// The date of a caption written in the short (or long) date format, or
// nothing when the caption is not a date. A two-digit year means 1930 to 2029.
std::optional<QDate> dateFromCaption(const QString& caption);

} // namespace vd::datepicker
