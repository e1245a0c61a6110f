/*
 * Gathers messages as rows of a grid in one window that stays hidden, then shows them together in
 * a single modal run. Adding a message loads the window, appends a row and raises a line count by
 * one or two. Displaying turns that count into the height of the list and the window, hands the
 * texts to the modal seam and runs the modal loop unless the seam took the request. The count also
 * decides whether there is anything to show, so it has to return to zero whenever the rows are
 * cleared.
 */
#include "vd/ui_common/CD_frmExceptionHandler.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/modal_seam.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/modFonts.h"
#include "vd/ui_common/modListView.h"
#include "vd/ui_common/window_pictures.h"

#include <QStringList>

#include <limits>

namespace vd {

namespace exception_list {

std::int16_t addLines(std::int16_t count, int lines)
{
    // The sum is made in int so that it can pass the 16-bit limit before it is cut: 32766 + 2
    // gives 32768 and is stored as 32767. Wrapped, it would be negative, and prepareDisplay would
    // take the list for empty.
    const int sum = count + lines;
    return static_cast<std::int16_t>(std::min(sum, int{std::numeric_limits<std::int16_t>::max()}));
}

int visibleRows(std::int16_t lineCount)
{
    // A count of 0 lands here too, which gives the constructor's call of arrange a proper size
    // before any message exists.
    if (lineCount <= 4)
        return 4;
    return lineCount > 10 ? 10 : lineCount;
}

} // namespace exception_list

namespace {

const QString kFormName = QStringLiteral("CD_frmExceptionHandler");
constexpr char kModule[] = "CD_frmExceptionHandler";

// The window's design, in pixels.
constexpr int kFormWidth = 400;
constexpr int kMargin = 8;
constexpr int kListWidth = kFormWidth - 2 * kMargin;
constexpr int kBaseHeight = 44;
constexpr QSize kButtonSize(67, 27);

// A message's row: text broken over lines where it is too wide, indented by
// 4 pixels, with the list-item icon.
constexpr int kMessageFormat = platform::grid::kTextWordBreak;
constexpr int kMessageIndent = 4;

} // namespace

CD_frmExceptionHandler::CD_frmExceptionHandler()
    : Form(kFormName, Placement::Window)
{
    // Form_KeyUp depends on this: the form has to see Enter and Escape even when a child has the
    // focus.
    setKeyPreview(true);
    setFixedWidth(kFormWidth);
    m_list = new platform::grid::Grid(QStringLiteral("lstExceptions"), this);
    m_list->setHeaderVisible(false);
    m_list->setGeometry(kMargin, kMargin, kListWidth, m_list->DefaultRowHeight() * 4);

    m_base = new platform::ui::ClickableLabel(QStringLiteral("picBase"), this);
    m_base->setCursor(Qt::ArrowCursor);
    m_base->setPicture(window_pictures::buttonShelf(QSize(kFormWidth, kBaseHeight)));
    m_ok = new platform::ui::ClickableLabel(QStringLiteral("lblOK"), m_base);
    m_ok->setPicture(window_pictures::button(QStringLiteral("OK"), true, kButtonSize));
    // The button is a child of the base strip, so its position is relative to the strip and
    // arrange can move both by moving the strip. It sits at x = 400 - 8 - 67 = 325 and y = (44 -
    // 27) / 2 = 8.
    m_ok->setGeometry(kFormWidth - kMargin - kButtonSize.width(), (kBaseHeight - kButtonSize.height()) / 2,
                      kButtonSize.width(), kButtonSize.height());
    connect(m_ok, &platform::ui::ClickableLabel::clicked, this, &CD_frmExceptionHandler::lblOK_Click);
    connect(m_base, &platform::ui::ClickableLabel::mouseDown, this, &CD_frmExceptionHandler::picBase_MouseDown);
    // Needs the list and the base strip, so it comes after both are made.
    arrange();
}

QWidget& CD_frmExceptionHandler::picBase() const { return *m_base; }

CD_frmExceptionHandler& CD_frmExceptionHandler::instance()
{
    return platform::ui::formInstanceOf<CD_frmExceptionHandler>(kFormName);
}

void CD_frmExceptionHandler::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        m_list->setImageList(&platform::grid::sharedImageList());
        m_list->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
        // Painting stays off while messages are added to the hidden window; prepareDisplay turns
        // it on again.
        m_list->setRedraw(false);
    });
}

void CD_frmExceptionHandler::Form_Unload(bool& cancel)
{
    (void)cancel;
    // The rows go with the window: the next message starts a new list.
    m_list->Clear(true);
    // A count left over from the old rows would size the next list too high.
    m_lineCount = 0;
}

void CD_frmExceptionHandler::EXCEPTION_Add(const QString& message)
{
    guarded(kModule, "EXCEPTION_Add", [&] { instance().add(message); });
}

void CD_frmExceptionHandler::add(const QString& message)
{
    // Has to come first, since Form_Load makes the column that the cell below is written to.
    Load();
    const int row = m_list->Rows() + 1;
    m_list->CellDetails(row, 1, trimBlanks(message), kMessageFormat, platform::grid::icons::kListItem,
                        QColor(), QColor(), &modFonts::Font_Arial8(), kMessageIndent);
    // A message wider than the list takes two lines.
    if (m_list->width() < m_list->EvaluateTextWidth(row, 1) + m_list->ColumnWidth(1)) {
        // Row height and line count change together because arrange computes the list's height
        // from the count: three short messages and a wide one make 5 lines, so the list is five
        // default rows high.
        m_list->setRowHeight(row, 2 * m_list->DefaultRowHeight());
        m_lineCount = exception_list::addLines(m_lineCount, 2);
    } else {
        m_lineCount = exception_list::addLines(m_lineCount, 1);
    }
}

void CD_frmExceptionHandler::EXCEPTION_Display()
{
    guarded(kModule, "EXCEPTION_Display", [] {
        // Without an instance nothing was ever added.
        if (auto* list = platform::ui::existingFormOf<CD_frmExceptionHandler>(kFormName))
            list->display();
    });
}

bool CD_frmExceptionHandler::prepareDisplay()
{
    if (m_lineCount < 1) {
        m_lineCount = 0;
        return false;
    }
    modListView::LISTVIEW_FitFirstColumn(*m_list);
    arrange();
    m_list->setRedraw(true);
    // A disabled widget gets no clicks or keys, so the window could not be closed from inside its
    // modal loop.
    setEnabled(true);
    // Centring follows arrange, because the height depends on the number of lines.
    centreOnScreen();
    return true;
}

void CD_frmExceptionHandler::display()
{
    if (!prepareDisplay())
        return;

    // The texts are copied out before the window is shown, since closing it unloads it and clears
    // the rows.
    QStringList messages;
    for (int row = 1; row <= m_list->Rows(); ++row)
        messages << m_list->CellText(row, 1);
    platform::ui::ModalRecord request;
    request.box = platform::ui::ModalBox::ExceptionList;
    request.text = messages.join(QLatin1Char('\n'));
    request.details.insert(QStringLiteral("messages"), messages);
    request.details.insert(QStringLiteral("rows"), exception_list::visibleRows(m_lineCount));
    // When the seam takes the request the modal loop is skipped and the window is still loaded, so
    // the code below closes it.
    if (!platform::ui::modalSeam().intercept(request, true))
        ShowModal(platform::ui::NestedLoop::ExceptionList);
    // However the window was closed, its messages have been shown.
    if (isLoaded())
        lblOK_Click();
    m_lineCount = 0;
}

void CD_frmExceptionHandler::arrange()
{
    // With a default row height of 20 pixels and 6 lines the list is 120 high, the base strip
    // starts at 8 + 120 = 128 and the window is 128 + 44 = 172 high.
    const int listHeight = m_list->DefaultRowHeight() * exception_list::visibleRows(m_lineCount);
    m_list->setGeometry(kMargin, kMargin, kListWidth, listHeight);
    m_base->setGeometry(0, m_list->y() + listHeight, kFormWidth, kBaseHeight);
    setFixedHeight(m_base->y() + kBaseHeight);
    // The surface is drawn for the window's size and the list's place, so both must be final by
    // now.
    setPicture(window_pictures::exceptionListSurface(size(), m_list->geometry()));
}

void CD_frmExceptionHandler::lblOK_Click()
{
    // Unloads rather than hides, because Form_Unload is what empties the list for the next
    // messages.
    guarded(kModule, "lblOK_Click", [&] { Unload(); });
}

void CD_frmExceptionHandler::Form_KeyUp(int keyCode, int shift)
{
    (void)shift;
    guarded(kModule, "Form_KeyUp", [&] {
        if (keyCode == platform::ui::kKeyEscape || keyCode == platform::ui::kKeyReturn)
            lblOK_Click();
    });
}

void CD_frmExceptionHandler::Form_MouseDown(int button, int shift, int x, int y)
{
    (void)shift;
    (void)x;
    (void)y;
    guarded(kModule, "Form_MouseDown", [&] {
        if (button == platform::ui::kLeftButton)
            UTIL_modForm::DragForm(*this);
    });
}

void CD_frmExceptionHandler::picBase_MouseDown(int button, int shift, int x, int y)
{
    (void)shift;
    (void)x;
    (void)y;
    // The base strip covers the bottom of the window and takes the mouse presses there, so it
    // needs its own handler to drag the window as Form_MouseDown does.
    guarded(kModule, "picBase_MouseDown", [&] {
        if (button == platform::ui::kLeftButton)
            UTIL_modForm::DragForm(*this);
    });
}

} // namespace vd
