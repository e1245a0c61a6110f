/*
 * Asks the user for one date and hands it back to the caller. InvokePicker builds a fresh picker
 * for each call, loads it, prepares it, and then gets its answer either from the modal seam or
 * from the window shown modally. Both routes end in Calendar_Click, which checks the day against
 * the mode and bounds and records it. InvokePicker then reads the answer and unloads the picker.
 */
#include "vd/ui_common/CD_frmDatePicker.h"

#include "platform/dialogs/month_calendar.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/twips.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/date_picker_rules.h"
#include "vd/ui_common/modScreenRes.h"

#include <QLabel>

namespace vd {

namespace {

constexpr const char* kFormName = "CD_frmDatePicker";
// The form's design, in twips.
constexpr int kFormWidth = 3120;
constexpr int kFormHeight = 2175;

// The label's place in twips, from its pixels on its parent.
datepicker::HangFromPlace hangFromPlace(const QLabel& label, const platform::ui::Form& form, int leftOffset,
                                        int topOffset)
{
    using platform::ui::pixelsToTwips;
    datepicker::HangFromPlace place;
    place.formLeft = form.Left();
    place.formTop = form.Top();
    // x() and y() count from the label's direct parent, not from the form; for a label inside a
    // container, the caller's offsets supply the missing distance.
    place.labelLeft = pixelsToTwips(label.x());
    place.labelTop = pixelsToTwips(label.y());
    place.labelHeight = pixelsToTwips(label.height());
    place.leftOffset = leftOffset;
    place.topOffset = topOffset;
    return place;
}

platform::ui::ModalRecord recordOf(const QString& caption, std::int32_t mode, OleDate dateOne, OleDate dateTwo,
                                   const QDate& opensAt, const datepicker::PickerPlace& place)
{
    // Describes the question for the modal seam. The bounds are turned from OLE dates into QDate,
    // the type that opensAt already has.
    platform::ui::ModalRecord record;
    record.box = platform::ui::ModalBox::DatePicker;
    record.type = mode;
    record.text = caption;
    record.details = {{QStringLiteral("left"), place.Left},
                      {QStringLiteral("top"), place.Top},
                      {QStringLiteral("opensAt"), opensAt},
                      {QStringLiteral("dateOne"), dateFromOle(dateOne)},
                      {QStringLiteral("dateTwo"), dateFromOle(dateTwo)}};
    return record;
}

} // namespace

CD_frmDatePicker::CD_frmDatePicker()
    : Form(QString::fromLatin1(kFormName), Placement::Window)
{
    Calendar = new platform::dialogs::MonthCalendar(QStringLiteral("Calendar"), this);
    // The designed size, grown where the program's fonts need more room to
    // show the calendar's title and every week whole.
    const QSize designed(platform::ui::twipsToPixels(kFormWidth), platform::ui::twipsToPixels(kFormHeight));
    // expandedTo takes the larger value of each dimension on its own: a design of 208 by 145
    // pixels with a hint of 230 by 140 gives 230 by 145.
    setFixedSize(designed.expandedTo(Calendar->minimumSizeHint()));
    Calendar->setGeometry(rect());
    connect(Calendar, &platform::dialogs::MonthCalendar::Click, this, [this](const QDate& day) { Calendar_Click(day); });
}

void CD_frmDatePicker::Form_Load()
{
    // Today is the default that InvokePicker reads back as the opening date when the label is
    // blank.
    guarded(kFormName, "Form_Load", [&] { Calendar->setValue(dateFromOle(currentDateTime())); });
}

void CD_frmDatePicker::prepare(std::int32_t mode, OleDate dateOne, OleDate dateTwo, const QDate& opensAt, int left,
                               int top)
{
    m_mode = mode;
    m_dateOne = dateOne;
    m_dateTwo = dateTwo;
    // Cleared so that an earlier answer is not taken for this one. m_pickedDate keeps its old
    // value and means something only while picked() is true.
    m_picked = false;
    Calendar->setValue(opensAt);
    // Passes the current width and height back, so only the position changes.
    Move(left, top, Width(), Height());
}

OleDate CD_frmDatePicker::InvokePicker(QLabel& HangFrom, platform::ui::Form& HoldingForm, std::int32_t mMode,
                                       std::int32_t LeftOffset, std::int32_t TopOffset, OleDate dDateOne,
                                       OleDate dDateTwo)
{
    return guarded(kFormName, "InvokePicker", [&] {
        // A mode that accepts no day would leave a picker without a way out.
        if (!datepicker::isKnownMode(mMode))
            VD_FAIL(QStringLiteral("No date picker of mode %1").arg(mMode));
        const QString caption = HangFrom.text();
        // Stays empty for a blank label, which is allowed; text that is not blank but cannot be
        // read as a date is an error.
        std::optional<QDate> shown;
        if (!caption.trimmed().isEmpty()) {
            shown = datepicker::dateFromCaption(caption);
            if (!shown)
                VD_FAIL(QStringLiteral("\"%1\" is not a date").arg(caption));
        }
        CD_frmDatePicker picker;
        // Load comes before prepare: Form_Load sets the calendar to today and would overwrite the
        // opening date if it ran later.
        picker.Load();
        const QDate opensAt = shown ? *shown : picker.Calendar->value();
        const datepicker::PickerPlace place = datepicker::pickerPlace(
            hangFromPlace(HangFrom, HoldingForm, LeftOffset, TopOffset), picker.Width(), picker.Height(),
            modScreenRes::ScreenRes());
        picker.prepare(mMode, dDateOne, dDateTwo, opensAt, place.Left, place.Top);

        bool scripted = false;
        // Each turn offers the question to the seam. No answer leaves the loop, an invalid
        // QVariant stands for closing without a pick, and a date is treated as a click. A refused
        // day leaves picked() false, so the question is put again.
        while (!picker.picked()) {
            const auto clicked = platform::ui::modalSeam().intercept(
                recordOf(caption, mMode, dDateOne, dDateTwo, opensAt, place), QVariant());
            if (!clicked)
                break;
            scripted = true;
            if (!clicked->isValid())
                break; // closed without a pick
            picker.Calendar_Click(clicked->toDate());
        }
        // Once the seam has answered at all, the real window stays unshown, even if the last
        // answer was a refusal or a close.
        if (!scripted)
            picker.ShowModal(platform::ui::NestedLoop::DatePicker);
        // Read before Unload, while the picker still holds its answer. Without a pick the label's
        // own date comes back, so a caller cannot tell closing from picking that same day again.
        const OleDate result = picker.picked() ? toOleDate(picker.pickedDate()) : (shown ? toOleDate(*shown) : 0.0);
        picker.Unload();
        return result;
    });
}

// Serves both the calendar's signal and the seam's answers, so the two are held to the same rules.
void CD_frmDatePicker::Calendar_Click(const QDate& day)
{
    guarded(kFormName, "Calendar_Click", [&] {
        // A refused day is explained and changes nothing: the picker stays open for another click.
        if (const auto refusal = datepicker::refusalOf(day, m_mode, m_dateOne, m_dateTwo)) {
            CD_frmMsgbox::VD_Msgbox(*refusal, CD_frmMsgbox::OkOnly, QStringLiteral("Date Selection Error"));
            return;
        }
        m_pickedDate = day;
        m_picked = true;
        // Hidden rather than unloaded, because InvokePicker still has to read the date and does
        // the unloading itself.
        Hide();
    });
}

} // namespace vd
