/*
 * Turns the raw text of the boxes into a checked bar, or into a list of complaints for the user.
 */
#include "vd/market_data_forms/typed_bar_boxes.h"

#include "vd/market_data/bar_entry_checks.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"

#include <QLineEdit>

namespace vd {

std::optional<PriceRecord> checkedTypedBar(std::optional<OleDate> date, const TypedBarBoxes& boxes)
{
    TypedBar typed;
    typed.date = date;
    typed.high = boxes.high->text();
    typed.low = boxes.low->text();
    typed.open = boxes.open->text();
    typed.close = boxes.close->text();
    typed.volume = boxes.volume->text();
    const BarEntryCheck check = checkTypedBar(typed);
    // Messages are queued before the verdict is read, so a failed bar opens the list once, with
    // all its messages together.
    for (const QString& message : check.messages)
        CD_frmExceptionHandler::EXCEPTION_Add(message);
    if (!check.passed()) {
        CD_frmExceptionHandler::EXCEPTION_Display();
        return std::nullopt;
    }
    return check.bar;
}

} // namespace vd
