/*
 * Shows one symbol's alert conditions in a dialog that sizes itself to its rows. Invoke reads the
 * symbol's record into the dialog's copy, lets markTriggered settle the Triggered flags through
 * the checkSingle service, and then calls DISPLAY_Alerts, which picks icon and colour from those
 * flags, so the evaluation has to come first. The grid, the button shelf and the form's height get
 * their final sizes only after the rows are in. The buttons close the dialog, go on to the stock
 * information window or ask for help.
 */
#include "vd/market_watch_forms/CD_frmAlerts.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"
#include "vd/core/unusable_place.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/market_rows.h"
#include "vd/market_watch_forms/modAlerts_program.h"
#include "vd/security_info_forms/alert_conditions.h"
#include "vd/security_info/alert_slots.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/modListView.h"
#include "vd/ui_common/window_pictures.h"

namespace vd {

namespace {

constexpr const char* kFormName = "CD_frmAlerts";
// The wizard's alerts section.
constexpr int kAlertsSection = 4;
constexpr int kMinimumRows = 4;
// The row colour of a condition that holds.
const QColor kHeldColour(255, 0, 0);

// The dialog's design, in pixels.
constexpr int kFormWidth = 400;
constexpr int kMargin = 8;
constexpr int kGridWidth = kFormWidth - 2 * kMargin;
constexpr int kBaseHeight = 44;
constexpr QSize kButtonSize(67, 27);

// Places the buttons from the right edge: slot 0 starts at 400 - 75 = 325, slot 1 at 250 and slot
// 2 at 175, which leaves 8 pixels after each. The integer division (44 - 27) / 2 puts the top at
// 8.
platform::ui::ClickableLabel* makeButton(const QString& name, const QString& caption, bool primary,
                                         const QString& toolTip, int slotFromRight, QWidget* base)
{
    auto* button = new platform::ui::ClickableLabel(name, base);
    button->setPicture(window_pictures::button(caption, primary, kButtonSize));
    button->setToolTip(toolTip);
    const int left = kFormWidth - (slotFromRight + 1) * (kMargin + kButtonSize.width());
    button->setGeometry(left, (kBaseHeight - kButtonSize.height()) / 2, kButtonSize.width(), kButtonSize.height());
    return button;
}

} // namespace

// The evaluation is held as a function object, so a caller can hand Invoke another one in place of
// the program's.
CD_frmAlerts::Services CD_frmAlerts::Services::program()
{
    Services services;
    services.checkSingle = &modAlerts::ALERTS_CheckSingle;
    return services;
}

CD_frmAlerts::CD_frmAlerts(Services services)
    : DialogForm(QString::fromLatin1(kFormName))
    , m_services(std::move(services))
{
    setFixedWidth(kFormWidth);
    m_lstAlerts = new platform::grid::Grid(QStringLiteral("lstAlerts"), this);
    m_lstAlerts->setHeaderVisible(false);
    m_base = new platform::ui::ClickableLabel(QStringLiteral("picBase"), this);
    m_base->setCursor(Qt::ArrowCursor);
    m_base->setPicture(window_pictures::buttonShelf(QSize(kFormWidth, kBaseHeight)));
    // The buttons are children of the shelf: their positions are relative to it, and they move
    // along when DISPLAY_Alerts places it below the grid.
    lblOK = makeButton(QStringLiteral("lblOK"), QStringLiteral("OK"), true, QStringLiteral("apply"), 0, m_base);
    lblHelp = makeButton(QStringLiteral("lblHelp"), QStringLiteral("Help"), false, QStringLiteral("help"), 1, m_base);
    lblEdit = makeButton(QStringLiteral("lblEdit"), QStringLiteral("Edit"), false, QStringLiteral("edit alerts"), 2,
                         m_base);
    connect(lblOK, &platform::ui::ClickableLabel::clicked, this, [this] { lblOK_Click(); });
    connect(lblHelp, &platform::ui::ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
    connect(lblEdit, &platform::ui::ClickableLabel::clicked, this, [this] { lblEdit_Click(); });
    connect(m_base, &platform::ui::ClickableLabel::mouseDown, this, &CD_frmAlerts::picBase_MouseDown);
}

// Defined here because the header only declares ClickableLabel, and turning it into a QWidget
// needs the full type.
QWidget& CD_frmAlerts::picBase() const { return *m_base; }

// With alerts inactive the flags of free slots are cleared too, while the evaluating branch passes
// free slots by and leaves their flags as stored. Whatever evaluate returns is stored unchanged;
// DISPLAY_Alerts draws only -1 as holding.
void CD_frmAlerts::markTriggered(CompanyInfoRecord& record,
                                 const std::function<std::int16_t(const AlertCondition&)>& evaluate)
{
    for (AlertCondition& slot : record.Alerts) {
        if (record.AlertActive == 0)
            slot.Triggered = 0;
        else if (record.AlertReserved != -1 && !alert_slots::isFree(slot))
            slot.Triggered = evaluate(slot);
    }
}

// Up to four rows give the height of four, and from five on the count itself is used. With rows of
// 17 pixels, 2 rows come to 68 pixels and 6 rows to 102, each then multiplied into twips.
int CD_frmAlerts::gridHeightTwips(int rows, int rowHeight)
{
    return platform::ui::kTwipsPerPixel * rowHeight * (rows < 5 ? kMinimumRows : rows);
}

CD_frmAlerts* CD_frmAlerts::Invoke(const QString& sSymbol, Services services)
{
    return guarded(kFormName, "Invoke", [&] {
        // The user opened the dialog: a condition it cannot evaluate is
        // told at every opening.
        const ToldAtAction toldAtOpening;
        auto* dialog = new CD_frmAlerts(std::move(services));
        dialog->setDeleteOnUnload(true);
        dialog->m_record = modStockData::READ_Info(sSymbol);
        const QString symbol = sSymbol;
        // The evaluation goes through m_services because the parameter was moved into the dialog
        // above and must not be used again.
        markTriggered(dialog->m_record, [&](const AlertCondition& slot) {
            return dialog->m_services.checkSingle(symbol, slot.Operand1.text(), slot.Operator, slot.Operand2.text());
        });
        dialog->DISPLAY_Alerts();
        dialog->centreOnScreen();
        dialog->Show();
        return dialog;
    });
}

void CD_frmAlerts::Form_Load()
{
    guarded(kFormName, "Form_Load", [&] {
        m_lstAlerts->setImageList(&platform::grid::sharedImageList());
        // DISPLAY_Alerts writes its texts into column 1, which is the one added here.
        m_lstAlerts->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
        UTIL_modForm::FORMS_Disable(*this, QStringLiteral("CD_frmSystray"));
        // The messages of the evaluation come before the conditions.
        CD_frmExceptionHandler::EXCEPTION_Display();
    });
}

void CD_frmAlerts::DISPLAY_Alerts()
{
    guarded(kFormName, "DISPLAY_Alerts", [&] {
        // The form is loaded before the first row is written, as the grid gets its column and its
        // pictures in Form_Load.
        Load();
        platform::grid::Grid& grid = *m_lstAlerts;
        // One text per slot in use, in slot order.
        const QStringList texts = alert_conditions::alertRows(m_record);
        // Counts slots in use only, so it must advance together with the skipping of free slots
        // below. If slots 1 and 3 are in use, slot 3 takes the second text, texts[1].
        qsizetype next = 0;
        for (const AlertCondition& slot : m_record.Alerts) {
            if (alert_slots::isFree(slot))
                continue;
            const int row = grid.Rows() + 1;
            const QString& text = texts[next++];
            if (slot.Triggered == -1)
                grid.CellDetails(row, 1, text, platform::grid::kTextSingleLineWordEllipsis,
                                 market_rows::kAlertHeldIcon, QColor(), kHeldColour);
            else
                grid.CellDetails(row, 1, text, platform::grid::kTextSingleLineWordEllipsis,
                                 market_rows::kAlertsDefinedIcon);
        }
        // From here on the order matters: the grid's height comes from the finished rows, the
        // shelf sits directly under the grid, the form ends where the shelf ends, and the
        // background is drawn last because it takes the form's size and the grid's place.
        const int height = gridHeightTwips(grid.Rows(), grid.DefaultRowHeight());
        grid.setGeometry(kMargin, kMargin, kGridWidth, platform::ui::twipsToPixels(height));
        modListView::LISTVIEW_FitFirstColumn(grid);
        m_base->setGeometry(0, grid.y() + grid.height(), kFormWidth, kBaseHeight);
        setFixedHeight(m_base->y() + m_base->height());
        setPicture(window_pictures::exceptionListSurface(size(), grid.geometry()));
    });
}

void CD_frmAlerts::lblOK_Click()
{
    guarded(kFormName, "lblOK_Click", [&] { Unload(); });
}

void CD_frmAlerts::lblEdit_Click()
{
    guarded(kFormName, "lblEdit_Click", [&] {
        // Unload lets the dialog delete itself, so the symbol is copied out first and no member is
        // used after it.
        const QString symbol = m_record.Symbol.trimmed();
        Unload();
        callHook(windowHooks().openStockInformation, StockInformationRequest{symbol, kAlertsSection});
    });
}

void CD_frmAlerts::lblHelp_Click()
{
    guarded(kFormName, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

// The shelf covers the lower strip of the form, so a press on it is handed to the form's own
// handler, with the coordinates as received.
void CD_frmAlerts::picBase_MouseDown(int button, int shift, int x, int y)
{
    Form_MouseDown(button, shift, x, y);
}

} // namespace vd
