/*
 * Lets the user view and edit one symbol's company record, price bars, alerts and note in a window
 * of stacked panels, of which CONTENT_SwitchTo shows one at a time. Invoke closes a wizard that is
 * already open, reads the record into shared state, then loads and shows the new window. The
 * constructor builds the controls, and Form_Load fills them from the record or from a guess based
 * on the symbol. Basic fields and the note stay in their controls until lblFinish_Click checks the
 * details, writes the files and refreshes the windows that depend on them. Detail controls are
 * found by object name, so those names must match the panel table.
 */
#include "vd/security_info_forms/CD_frmStockInfoWizard.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/grid/text_format.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/skin_style.h"
#include "platform/ui/twips.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modMain.h"
#include "vd/core/regional_settings.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/modSectors.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_data/symbol_text.h"
#include "vd/security_info_forms/CD_frmEquityLookup.h"
#include "vd/security_info/detail_panels.h"
#include "vd/security_info_forms/modListView_info.h"
#include "vd/security_info_forms/security_info_context.h"
#include "vd/security_info_forms/security_info_pictures.h"
#include "vd/security_info_forms/stock_info_wizard_internal.h"
#include "vd/core/record_file.h"
#include "vd/core/record_limit.h"
#include "vd/ui_common/main_view.h"
#include "vd/ui_common/CD_frmDatePicker.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/date_picker_rules.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/ui_common/modListView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>

namespace vd {

namespace stock_info_wizard {

// Hands back the message box's answer, which a caller compares with a CD_frmMsgbox value such as
// Yes.
int ask(const QString& text, int type, const QString& title)
{
    return CD_frmMsgbox::VD_Msgbox(text, type, title);
}

const RegionalSettings& regional()
{
    return RegionalSettings::current();
}

// A reference into the shared security information state, not a copy: Invoke overwrites this
// record when it opens a symbol, and loading, reverting and storing all work on the same one.
CompanyInfoRecord& wizardInfo()
{
    return securityInfo().Wizard.WizardInfo;
}

QString shortDateText(OleDate date)
{
    // A damaged price file's number that stands for no day shows as none,
    // so that no date label of the wizard is given a text that is no date.
    return isDateValue(date) ? regional().shortDate(dateFromOle(date)) : QString();
}

} // namespace stock_info_wizard

using namespace stock_info_wizard;

namespace {

namespace layout = security_info_pictures::stock_info_wizard;
using dialog_controls::buttonOver;
using platform::ui::ClickableLabel;

// The longest symbol a price or information file name takes: the width of
// the records' symbol field.
constexpr int kMaxSymbolLength = 15;
// The list position of the types that have no secondary kind.
constexpr int kIndexType = kPrimaryIndex;
constexpr int kManagedFundType = kPrimaryManagedFund;

// Indexed by section number, so the order must stay that of StockInfoSection.
const char* const kTitlePictures[kStockInfoSectionCount] = {
    "STOCKINFO_TITLE_MENU",       "STOCKINFO_TITLE_BASIC",  "STOCKINFO_TITLE_DETAILED",
    "STOCKINFO_TITLE_MANUALDATA", "STOCKINFO_TITLE_ALERTS", "STOCKINFO_TITLE_NOTES",
};
// One entry fewer than there are sections, as the menu does not list itself: entry k stands for
// section k + 1.
const char* const kMenuEntries[kStockInfoSectionCount - 1] = {
    "Basic information: name, security type and sector",
    "Detailed information: terms and fundamentals",
    "Manual data: price bars typed by hand",
    "Alerts: conditions checked after every import",
    "Notes",
};
// Each name serves as grid key, column heading and field caption, and those after the date also
// form the object names of the text boxes: "High" gives "txtHigh". The order must match the array
// of fields in buildManualData.
const char* const kStockDataColumns[] = {"Date", "High", "Low", "Open", "Close", "Volume"};



// The form that holds a widget: its nearest ancestor that is a form.
platform::ui::Form* formOf(QWidget* widget)
{
    // The search starts at the widget itself, so a form yields itself; a null widget, or one with
    // no form above it, yields null.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* form = qobject_cast<platform::ui::Form*>(w))
            return form;
    return nullptr;
}

QLabel* caption(const QString& text, const QRect& area, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(area);
    label->setFont(platform::ui::skin::captionFont(9, true));
    return label;
}

// The object name matters beyond display: WizardPanelControls and the click handlers find the box
// by it. The parent widget owns the box and deletes it.
QLineEdit* textBox(const QString& name, const QRect& area, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(area);
    return box;
}

// Starts without items; the caller or Form_Load adds them. Only an editable list accepts text that
// is not among its items.
QComboBox* choiceList(const QString& name, const QRect& area, QWidget* parent, bool editable = false)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(area);
    list->setEditable(editable);
    return list;
}

// A label that shows a value on a white field and acts on a click.
ClickableLabel* valueLabel(const QString& name, const QRect& area, QWidget* parent)
{
    auto* label = new ClickableLabel(name, parent);
    label->setGeometry(area);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background: white; padding-left: 3px;"));
    return label;
}

ClickableLabel* textButton(const QString& name, const QRect& area, const QString& text, QWidget* parent)
{
    auto* label = new ClickableLabel(name, parent);
    label->setGeometry(area);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(platform::ui::skin::captionFont(9, true));
    label->setStyleSheet(QStringLiteral("background: #2f5b9a; color: white; border: 1px solid #14305c;"));
    return label;
}

// The working date a date label of a detail panel shows.
OleDate& workingDateOf(const QString& label)
{
    // Returns a reference so that dateLabel_Click can assign through it. A label other than the
    // two tested here falls through to the expiry date, so a panel with a further kind of date
    // needs its own branch.
    detail_panels::WizardState& state = securityInfo().Wizard;
    if (label == QLatin1String("lblDivDate_SharesOrdPref"))
        return state.DetailDivDate;
    if (label == QLatin1String("lblExDivDate_SharesOrdPref"))
        return state.DetailExDivDate;
    return state.DetailExpiryDate;
}

// The whole price file image of a history: records 1 to n, nothing after.
QByteArray priceFileImage(const PriceHistory& history)
{
    // The history counts from 1 and the file from byte 0, so record k starts at (k - 1) *
    // kPriceRecordLength: record 1 at 0, record 3 after two lengths. The count is widened before
    // multiplying so that the size is computed in qsizetype, not int. An empty history gives an
    // empty array.
    QByteArray bytes(qsizetype(history.count()) * kPriceRecordLength, '\0');
    for (int k = 1; k <= history.count(); ++k)
        encodePriceRecord(history[k], bytes.data() + qsizetype(k - 1) * kPriceRecordLength);
    return bytes;
}

} // namespace

// The detail panels' controls as the panel table names them.
class WizardPanelControls : public detail_panels::PanelControls {
public:
    // Keeps a reference to the form and looks controls up at each call, so it can be made before
    // the controls exist. The wizard owns this object, so the form outlives it.
    explicit WizardPanelControls(QWidget& form) : m_form(form) {}

    // Tries a text box first and then a label, which also covers the clickable date labels. A name
    // that matches neither reads as empty text, the same as an empty box.
    QString text(const QString& control) const override
    {
        if (auto* box = m_form.findChild<QLineEdit*>(control))
            return box->text();
        if (auto* label = m_form.findChild<QLabel*>(control))
            return label->text();
        return {};
    }
    void setText(const QString& control, const QString& text) override
    {
        if (auto* box = m_form.findChild<QLineEdit*>(control))
            box->setText(text);
        else if (auto* label = m_form.findChild<QLabel*>(control))
            label->setText(text);
    }
    // Gives -1 both for a list with nothing chosen and for a name that no list has.
    int listIndex(const QString& control) const override
    {
        auto* list = m_form.findChild<QComboBox*>(control);
        return list ? list->currentIndex() : -1;
    }
    // A name that no list has is ignored; the index -1 clears the choice.
    void setListIndex(const QString& control, int index) override
    {
        if (auto* list = m_form.findChild<QComboBox*>(control))
            list->setCurrentIndex(index);
    }
    // The picture is fetched only when the panel is to be shown; hiding one leaves its last
    // picture in place.
    void setPanelVisible(const QString& pictureBox, const QString& picture, bool visible) override
    {
        auto* panel = m_form.findChild<QLabel*>(pictureBox);
        if (!panel)
            return;
        if (visible)
            panel->setPixmap(security_info_pictures::picture(picture));
        panel->setVisible(visible);
    }

private:
    QWidget& m_form;
};

// buildFrame must run before the other builders, because it creates the section panels that they
// put their controls on. The lists filled from the record's context stay empty here: their items
// need the symbol and record that Invoke sets later, just before Load.
CD_frmStockInfoWizard::CD_frmStockInfoWizard()
    : DialogForm(QString::fromLatin1(kModule))
    , m_panelControls(std::make_unique<WizardPanelControls>(*this))
{
    setFixedSize(layout::kWindow);
    setWindowTitle(QStringLiteral("Stock Information Wizard"));
    setPicture(security_info_pictures::picture(QStringLiteral("STOCKINFOWIZARD_BACKGROUND")));
    buildFrame();
    buildMenu();
    buildBasic();
    buildDetailed();
    buildManualData();
    buildAlerts();
    buildNotes();
}

// Defined in this file, where WizardPanelControls is a complete type that the owning unique_ptr
// can delete.
CD_frmStockInfoWizard::~CD_frmStockInfoWizard() = default;

CD_frmStockInfoWizard* CD_frmStockInfoWizard::current()
{
    // The shared pointer alone is not enough: a wizard that is not loaded counts as none, so a
    // caller gets either a loaded window or null.
    CD_frmStockInfoWizard* wizard = securityInfo().OpenWizard;
    return wizard && wizard->isLoaded() ? wizard : nullptr;
}

// ---- building the window ----

void CD_frmStockInfoWizard::buildFrame()
{
    picTitle = new QLabel(this);
    picTitle->setObjectName(QStringLiteral("picTitle"));
    picTitle->setGeometry(layout::kTitle);
    lblSymbol = new QLabel(this);
    lblSymbol->setTextFormat(Qt::PlainText);
    lblSymbol->setObjectName(QStringLiteral("lblSymbol"));
    lblSymbol->setGeometry(layout::kSymbol);
    lblSymbol->setFont(platform::ui::skin::captionFont(11, true));
    lblSymbol->setStyleSheet(QStringLiteral("color: white;"));

    // All panels take the same rectangle, so exactly one may be visible at a time. The index in
    // picContent is the section number used throughout.
    for (int i = 0; i < kStockInfoSectionCount; ++i) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("picContent(%1)").arg(i));
        panel->setGeometry(layout::kContent);
        panel->setVisible(i == 0); // the menu until the first switch
        picContent[static_cast<std::size_t>(i)] = panel;
    }
    picTitle->setPixmap(security_info_pictures::picture(QString::fromLatin1(kTitlePictures[0])));

    struct Button {
        const char* name;
        QRect area;
        const char* tip;
        void (CD_frmStockInfoWizard::*handler)();
    };
    // Name, place, tip and handler stand together in one row, so a new frame button needs only a
    // new row here.
    const Button buttons[] = {
        {"lblHelp", layout::kHelp, "help", &CD_frmStockInfoWizard::lblHelp_Click},
        {"lblMenu", layout::kMenu, "menu", &CD_frmStockInfoWizard::lblMenu_Click},
        {"lblBack", layout::kBack, "back", &CD_frmStockInfoWizard::lblBack_Click},
        {"lblNext", layout::kNext, "next", &CD_frmStockInfoWizard::lblNext_Click},
        {"lblFinish", layout::kFinish, "save and close", &CD_frmStockInfoWizard::lblFinish_Click},
        {"lblExit", layout::kExit, "close without saving", &CD_frmStockInfoWizard::lblExit_Click},
    };
    for (const Button& b : buttons) {
        auto* label = buttonOver(QString::fromLatin1(b.name), b.area, QString::fromLatin1(b.tip), this);
        // Copied out of the row because the lambda outlives this function and its local array; a
        // captured reference to the row would dangle at the first click.
        const auto handler = b.handler;
        connect(label, &ClickableLabel::clicked, this, [this, handler] { (this->*handler)(); });
    }
}

void CD_frmStockInfoWizard::buildMenu()
{
    // Entries are 52 pixels apart: entry 0 sits at y = 24 and entry 4 at 24 + 4 * 52 = 232. The
    // lambda captures k by value, so each entry keeps its own number.
    for (int k = 0; k < kStockInfoSectionCount - 1; ++k) {
        auto* entry = new ClickableLabel(QStringLiteral("lblMenuEntry(%1)").arg(k), section(0));
        entry->setGeometry(24, 24 + k * 52, 400, 36);
        entry->setText(QString::fromLatin1(kMenuEntries[k]));
        entry->setFont(platform::ui::skin::captionFont(10, true));
        entry->setStyleSheet(QStringLiteral("color: #14305c; border-bottom: 1px solid #7fa0cc;"));
        entry->setCursor(Qt::PointingHandCursor);
        connect(entry, &ClickableLabel::clicked, this, [this, k] { lblMenuEntry_Click(k); });
    }
}

void CD_frmStockInfoWizard::buildBasic()
{
    QWidget* panel = section(1);
    const int left = 150;
    caption(QStringLiteral("Name"), QRect(16, 24, 130, 22), panel);
    txtName = textBox(QStringLiteral("txtName"), QRect(left, 24, 280, 22), panel);
    caption(QStringLiteral("Primary type"), QRect(16, 64, 130, 22), panel);
    cmbPrimaryType = choiceList(QStringLiteral("cmbPrimaryType"), QRect(left, 64, 200, 22), panel);
    caption(QStringLiteral("Secondary type"), QRect(16, 100, 130, 22), panel);
    cmbSecondaryType = choiceList(QStringLiteral("cmbSecondaryType"), QRect(left, 100, 200, 22), panel);
    caption(QStringLiteral("Sector"), QRect(16, 140, 130, 22), panel);
    cmbSector = choiceList(QStringLiteral("cmbSector"), QRect(left, 140, 280, 22), panel);
    caption(QStringLiteral("Sub-sector"), QRect(16, 176, 130, 22), panel);
    cmbSubSector = choiceList(QStringLiteral("cmbSubSector"), QRect(left, 176, 280, 22), panel);
    // The activated signal comes only from a choice by the user. Code that sets the index itself,
    // such as loadFromRecord, must therefore call the handler as well, or the dependent list stays
    // as it was.
    connect(cmbPrimaryType, &QComboBox::activated, this, [this] { cmbPrimaryType_Click(); });
    connect(cmbSector, &QComboBox::activated, this, [this] { cmbSector_Click(); });
}

void CD_frmStockInfoWizard::buildDetailed()
{
    // Builds a panel for every kind up front, all in the same place, and leaves them hidden until
    // Show_DetailedSection picks one through setPanelVisible. The prefix of a control's name
    // decides what is created, and its position in the panel's list decides the row.
    for (const detail_panels::DetailPanel kind : detail_panels::allPanels()) {
        auto* panel = new QLabel(section(2));
        panel->setObjectName(detail_panels::pictureBoxOf(kind));
        panel->setGeometry(layout::kPanel);
        panel->hide();
        const QStringList controls = detail_panels::panelControls(kind);
        for (int row = 0; row < controls.size(); ++row) {
            const QString& name = controls[row];
            if (name.startsWith(QLatin1String("cmb"))) {
                // Type lists offer Call at position 0 and Put at position 1; any other list on a
                // panel offers American and European. The order counts, since the panel code works
                // with positions and not with the words.
                auto* list = choiceList(name, layout::panelField(row), panel);
                if (name.startsWith(QLatin1String("cmbType")))
                    list->addItems({QStringLiteral("Call"), QStringLiteral("Put")});
                else
                    list->addItems({QStringLiteral("American"), QStringLiteral("European")});
                // Adding the first item to an empty combo box selects it, so the choice is cleared
                // again to show that nothing has been picked.
                list->setCurrentIndex(-1);
            } else if (name.startsWith(QLatin1String("lbl"))) {
                auto* label = valueLabel(name, layout::panelField(row), panel);
                // The name is captured by value, because the reference in the loop points into a
                // string list that ends with this iteration of the panels.
                connect(label, &ClickableLabel::clicked, this, [this, name] { dateLabel_Click(name); });
            } else if (name.startsWith(QLatin1String("txtUnderlyingInstrument_"))) {
                QLineEdit* box = textBox(name, layout::panelFieldBesideSearch(row), panel);
                // textChanged, unlike textEdited, also reports text set by code, so a symbol
                // written by the lookup dialog or by guessFromSymbol is upper-cased too.
                connect(box, &QLineEdit::textChanged, this, [this, box] { txtUnderlyingInstrument_Change(*box); });
                // The rest of the name after the prefix ties the button to its box: a box
                // "txtUnderlyingInstrument_X" gets the button "lblSearch_X", and lblSearch_Click
                // puts the prefix back before "X" to find the box.
                const QString kindName = name.mid(int(qstrlen("txtUnderlyingInstrument_")));
                auto* search = textButton(QStringLiteral("lblSearch_") + kindName, layout::panelSearchButton(row),
                                          QStringLiteral("Find"), panel);
                connect(search, &ClickableLabel::clicked, this, [this, kindName] { lblSearch_Click(kindName); });
            } else {
                textBox(name, layout::panelField(row), panel);
            }
        }
    }
}

void CD_frmStockInfoWizard::buildManualData()
{
    QWidget* panel = section(3);
    lstStockData = new platform::grid::Grid(QStringLiteral("lstStockData"), panel);
    lstStockData->setGeometry(8, 8, 432, 200);
    connect(lstStockData, &platform::grid::Grid::SelectionChange, this, [this] { lstStockData_SelectionChange(); });

    // The date first, wider than the five numbers after it.
    const auto field = [](int i) { return i == 0 ? QRect(8, 238, 84, 22) : QRect(28 + i * 68, 238, 64, 22); };
    // Captions stand 20 pixels above their fields. The date field runs from x = 8 to 92; field 1
    // starts at 28 + 68 = 96, and field 5 at 28 + 5 * 68 = 368, ending at 432, within the grid's
    // width above.
    for (int i = 0; i < 6; ++i)
        caption(QString::fromLatin1(kStockDataColumns[i]), field(i).translated(0, -20), panel);
    lblDate = valueLabel(QStringLiteral("lblDate"), field(0), panel);
    connect(lblDate, &ClickableLabel::clicked, this, [this] { lblDate_Click(); });
    // Pointers to the members themselves, so that the loop below can set each one. Their order
    // must follow kStockDataColumns from its second entry on, or a box would stand under another
    // column's caption.
    QLineEdit** fields[] = {&txtHigh, &txtLow, &txtOpen, &txtClose, &txtVolume};
    for (int i = 0; i < 5; ++i)
        *fields[i] = textBox(QString::fromLatin1(kStockDataColumns[i + 1]).prepend(QStringLiteral("txt")),
                             field(i + 1), panel);
    auto* add = textButton(QStringLiteral("lblAddData"), QRect(300, 274, 140, 26), QStringLiteral("Add price bar"),
                           panel);
    connect(add, &ClickableLabel::clicked, this, [this] { lblAddData_Click(); });
}

void CD_frmStockInfoWizard::buildAlerts()
{
    QWidget* panel = section(4);
    caption(QStringLiteral("Indicator"), QRect(8, 6, 150, 18), panel);
    caption(QStringLiteral("Operator"), QRect(166, 6, 70, 18), panel);
    caption(QStringLiteral("Value or indicator"), QRect(244, 6, 150, 18), panel);
    cmbIndicator = choiceList(QStringLiteral("cmbIndicator"), QRect(8, 26, 150, 22), panel);
    cmbOperator = choiceList(QStringLiteral("cmbOperator"), QRect(166, 26, 70, 22), panel);
    // Editable, unlike the first list, because the second operand may be a typed value instead of
    // an indicator.
    cmbIndicatorTwo = choiceList(QStringLiteral("cmbIndicatorTwo"), QRect(244, 26, 150, 22), panel, true);
    auto* add = textButton(QStringLiteral("lblAdd"), QRect(400, 25, 40, 24), QStringLiteral("Add"), panel);
    connect(add, &ClickableLabel::clicked, this, [this] { lblAdd_Click(); });

    lstAlerts = new platform::grid::Grid(QStringLiteral("lstAlerts"), panel);
    lstAlerts->setGeometry(8, 60, 432, 210);
    // The grid has a single column, added in Form_Load, whose heading would tell the user nothing.
    lstAlerts->setHeaderVisible(false);
    connect(lstAlerts, &platform::grid::Grid::KeyUp, this,
            [this](int keyCode, int shift) { lstAlerts_KeyUp(keyCode, shift); });
    auto* clear = textButton(QStringLiteral("lblClearAlert"), QRect(180, 280, 120, 26),
                             QStringLiteral("Clear selected"), panel);
    auto* clearAll =
        textButton(QStringLiteral("lblClearAllAlerts"), QRect(320, 280, 120, 26), QStringLiteral("Clear all"), panel);
    connect(clear, &ClickableLabel::clicked, this, [this] { lblClearAlert_Click(); });
    connect(clearAll, &ClickableLabel::clicked, this, [this] { lblClearAllAlerts_Click(); });
}

void CD_frmStockInfoWizard::buildNotes()
{
    QWidget* panel = section(5);
    txtNote = new QPlainTextEdit(panel);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setGeometry(8, 8, 432, 264);
    auto* revert = textButton(QStringLiteral("lblRevertNote"), QRect(320, 280, 120, 26), QStringLiteral("Revert note"),
                              panel);
    connect(revert, &ClickableLabel::clicked, this, [this] { lblRevertNote_Click(); });
}

// ---- opening and loading ----

CD_frmStockInfoWizard* CD_frmStockInfoWizard::Invoke(const QString& sSymbol, int View, bool SendingSgrid,
                                                     platform::grid::Grid* sSgrid, bool SendingForm,
                                                     platform::ui::Form* fForm)
{
    // The order of steps matters: the old wizard goes before the shared record is replaced, the
    // record and symbol are in place before Load, and the section is chosen after Load because the
    // switch reads the type lists. Returns null when the symbol is refused.
    return guarded(kModule, "Invoke", [&]() -> CD_frmStockInfoWizard* {
        // The symbol names the price and information files: nothing opens
        // for one that cannot.
        const QString symbol = trimBlanks(sSymbol).toUpper();
        if (!symbol_text::isValidSymbol(symbol, 1, kMaxSymbolLength, true)) {
            ask(QStringLiteral("Please enter a valid symbol before opening the stock information wizard."),
                CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
            return nullptr;
        }
        // Only one wizard may be open, since all of them would work on the same shared record. The
        // open one is unloaded as by lblExit_Click, without the storing that lblFinish_Click does.
        if (CD_frmStockInfoWizard* open = current())
            open->Unload();

        auto* wizard = new CD_frmStockInfoWizard();
        // The window deletes itself when it unloads, so the pointer handed back must not be kept
        // past that; current() is the way to ask for an open wizard later.
        wizard->setDeleteOnUnload(true);
        securityInfo().OpenWizard = wizard;
        wizard->StockDataEdited = false;
        // The flag and the grid must both be given: a flag without a grid is ignored, and a grid
        // without the flag is neither refreshed nor used to find the form to return to.
        if (SendingSgrid && sSgrid) {
            wizard->m_sendingGrid = sSgrid;
            wizard->m_refreshSendingGrid = true;
        }
        // The flag decides only whether lblFinish_Click refreshes the form. When no grid was taken
        // over, fForm is the form to return to even if SendingForm is false.
        if (SendingForm && fForm) {
            wizard->m_sendingForm = fForm;
            wizard->m_noSendingForm = false;
        }
        // Closing hands the input to the grid's form, else to the sending form.
        if (platform::ui::Form* back = wizard->m_sendingGrid ? formOf(sSgrid) : fForm)
            wizard->setReturnForm(back);
        // Replaces whatever an earlier wizard left in the shared record, including changes that
        // were never written to a file.
        wizardInfo() = modStockData::READ_Info(symbol);
        wizard->m_symbol = symbol;
        wizard->Load();
        // A view outside the sections, such as -1, opens the menu. If the detailed section is
        // asked for while its types are missing, CONTENT_SwitchTo shows its message and the window
        // opens on the menu.
        wizard->CONTENT_SwitchTo(View >= 0 && View < kStockInfoSectionCount ? View : 0);
        wizard->lblSymbol->setText(QStringLiteral("    Symbol: ") + symbol);
        wizard->centreOnScreen();
        wizard->Show();
        return wizard;
    });
}

void CD_frmStockInfoWizard::Form_Load()
{
    // Lists are filled before the record is applied, because a stored number can only be selected
    // as a position once the items exist. The symbol and the shared record must already be set.
    guarded(kModule, "Form_Load", [&] {
        lstAlerts->setImageList(&platform::grid::sharedImageList());
        lstAlerts->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
        cmbOperator->addItems({"=", "<>", ">", ">=", "<", "<="});
        cmbOperator->setCurrentIndex(-1);
        // Only the items that give a screening value can be alerted on.
        IndicatorRegistry& registry = chartItems().Registry;
        // Positions in the registry count from 1, so the last one is count() itself.
        for (int position = 1; position <= registry.count(); ++position) {
            const IndicatorEntry& entry = registry.at(position);
            // An entry without a handler cannot be asked for its kind and is left out.
            if (!entry.Handler)
                continue;
            const std::int32_t kind = entry.Handler->Operations();
            if (kind == IndicatorKind::ScreeningOnly || kind == IndicatorKind::PricePaneAndScreening
                || kind == IndicatorKind::OscillatorAndScreening) {
                // Both lists get the same names in the same order; the second one takes typed
                // values besides.
                cmbIndicator->addItem(entry.ShortName);
                cmbIndicatorTwo->addItem(entry.ShortName);
            }
        }
        // Filling the lists selected their first items; clearing that keeps an alert from being
        // preset with an operand nobody chose.
        cmbIndicator->setCurrentIndex(-1);
        cmbIndicatorTwo->setCurrentIndex(-1);
        cmbIndicatorTwo->setEditText(QString());
        InfoFilter_UpdateList();
        txtNote->setPlainText(wizardInfo().Note.trimmed());
        Populate_Sector();
        Populate_PrimaryType();
        // A stored information file takes precedence; the guess from the symbol serves only a
        // symbol that has none.
        if (modMain::InfoExists(m_symbol))
            loadFromRecord();
        else
            guessFromSymbol();
        for (const char* column : kStockDataColumns) {
            const QString key = QString::fromLatin1(column);
            // The date column takes 96 pixels and the five others 64 each, 96 + 5 * 64 = 416 in
            // all, which fits the grid's width of 432.
            lstStockData->AddColumn(key, key, platform::grid::kHeaderLeft, -1, key == QLatin1String("Date") ? 96 : 64);
        }
        // Comes last, when the columns that the price bars are shown in exist.
        PopulateStockData();
    });
}

void CD_frmStockInfoWizard::loadFromRecord()
{
    // The order follows the dependencies: the primary type fills the secondary list, the sector
    // fills the sub-sector list, and both types must be set before the detailed panel can be
    // chosen.
    const CompanyInfoRecord& record = wizardInfo();
    txtName->setText(record.Name.trimmed());
    // A stored number that the list has no item for becomes -1, no choice. With 10 sectors, a
    // stored sector 12 asks for position 11 and shows nothing chosen.
    const auto positionIn = [](const QComboBox& list, int position) {
        return position >= 0 && position < list.count() ? position : -1;
    };
    cmbPrimaryType->setCurrentIndex(positionIn(*cmbPrimaryType, record.PrimaryType));
    // Called by hand, because setting the index from code does not emit activated.
    cmbPrimaryType_Click();
    // With a type chosen this repeats the handler's fill; with none, the handler skips the fill
    // and this call empties the list. Either way it must precede the next line, as filling selects
    // the first kind and would overwrite the stored one.
    Populate_SecondaryType();
    cmbSecondaryType->setCurrentIndex(positionIn(*cmbSecondaryType, record.SecondaryType));
    // The record counts sectors from 1 and keeps 0 for none, while the list counts from 0: a
    // stored 3 is position 2.
    if (record.Sector != 0) {
        cmbSector->setCurrentIndex(positionIn(*cmbSector, record.Sector - 1));
        // Fills the sub-sector list and selects its first item; the next line then replaces that
        // with the stored choice, where a stored 0 becomes position -1, none.
        cmbSector_Click();
        cmbSubSector->setCurrentIndex(positionIn(*cmbSubSector, record.SubSector - 1));
    }
    showDetailedSection();
}

void CD_frmStockInfoWizard::guessFromSymbol()
{
    // For a symbol without a file the record gets its symbol here, so that it names the right
    // security once it is stored.
    wizardInfo().Symbol.assign(m_symbol);
    // Both dependent lists stay disabled until the list they depend on has a choice;
    // cmbPrimaryType_Click and cmbSector_Click enable them.
    cmbSubSector->setEnabled(false);
    cmbSecondaryType->setEnabled(false);
    const SecurityTypeGuess guess = modStockInfoWizard::DetermineTypesFromSymbol(m_symbol);
    // The value -2 means that the symbol gave no guess, and the type lists then stay without a
    // choice.
    if (guess.Primary != -2) {
        cmbPrimaryType->setCurrentIndex(guess.Primary);
        if (cmbPrimaryType->currentIndex() != -1)
            cmbPrimaryType_Click();
    }
    // A right keeps the kind its list chose; the symbol does not say which.
    if (guess.Primary != kPrimaryRight && guess.Primary != -2)
        cmbSecondaryType->setCurrentIndex(guess.Secondary);
    // Only a symbol longer than three characters is taken to have an underlying one, its first
    // three: "ABCDE" puts "ABC" into the box, while "ABC" leaves it alone.
    if (m_symbol.size() > 3) {
        const QString underlying = m_symbol.left(3);
        // Every panel's box is filled, not just the visible one, so the guess is there whichever
        // type the user settles on.
        for (QLineEdit* box : findChildren<QLineEdit*>()) {
            if (box->objectName().startsWith(QLatin1String("txtUnderlyingInstrument_")))
                box->setText(underlying);
        }
    }
}

// ---- sections ----

void CD_frmStockInfoWizard::CONTENT_SwitchTo(int sectionNumber)
{
    // Refusals come before any change, so a refused switch leaves the panel, the title picture and
    // CurrentSection as they were. Every move between sections goes through here, which keeps
    // those three in step.
    guarded(kModule, "CONTENT_SwitchTo", [&] {
        if (sectionNumber < 0 || sectionNumber >= kStockInfoSectionCount)
            return;
        const int primary = cmbPrimaryType->currentIndex();
        const int secondary = cmbSecondaryType->currentIndex();
        const bool detailed = sectionNumber == int(StockInfoSection::Detailed);
        // The types decide which detail panel is shown. An index and a managed fund pass without a
        // secondary type, because their secondary list is always empty and its position stays -1.
        if (detailed && (primary == -1 || secondary == -1) && primary != kIndexType && primary != kManagedFundType) {
            ask(QStringLiteral("You must select a primary and secondary type in the basic section before continuing "
                               "to the detailed information section."),
                CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
            return;
        }
        // Entered from another section the panel is filled from the record;
        // shown already, it keeps what was typed.
        if (detailed && CurrentSection != StockInfoSection::Detailed)
            showDetailedSection();
        for (QWidget* panel : picContent)
            panel->hide();
        section(sectionNumber)->show();
        CurrentSection = static_cast<StockInfoSection>(sectionNumber);
        picTitle->setPixmap(security_info_pictures::picture(QString::fromLatin1(kTitlePictures[sectionNumber])));
    });
}

void CD_frmStockInfoWizard::lblMenu_Click()
{
    guarded(kModule, "lblMenu_Click", [&] { CONTENT_SwitchTo(int(StockInfoSection::Menu)); });
}

void CD_frmStockInfoWizard::lblMenuEntry_Click(int Index)
{
    guarded(kModule, "lblMenuEntry_Click", [&] { CONTENT_SwitchTo(Index + 1); });
}

void CD_frmStockInfoWizard::lblNext_Click()
{
    // Stops at the last section instead of wrapping round. Stepping from Basic to Detailed is
    // still subject to the type check in CONTENT_SwitchTo, which may keep the user where they are.
    guarded(kModule, "lblNext_Click", [&] {
        if (CurrentSection != StockInfoSection::Notes)
            CONTENT_SwitchTo(int(CurrentSection) + 1);
    });
}

void CD_frmStockInfoWizard::lblBack_Click()
{
    guarded(kModule, "lblBack_Click", [&] {
        if (CurrentSection != StockInfoSection::Menu)
            CONTENT_SwitchTo(int(CurrentSection) - 1);
    });
}

void CD_frmStockInfoWizard::lblExit_Click()
{
    // Leaves without the writes that lblFinish_Click makes; the next Invoke reads the record
    // afresh, so changes left in the shared one do not carry over.
    guarded(kModule, "lblExit_Click", [&] { Unload(); });
}

void CD_frmStockInfoWizard::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

void CD_frmStockInfoWizard::Form_KeyUp(int keyCode, int shift)
{
    guarded(kModule, "Form_KeyUp", [&] {
        // Enter in the second operand adds the alert; Escape anywhere exits.
        if (keyCode == platform::ui::kKeyReturn && cmbIndicatorTwo->isAncestorOf(focusWidget())) {
            // The return after this call keeps the same key press from being handled a second time
            // by DialogForm.
            cmbIndicatorTwo_KeyUp(keyCode, shift);
            return;
        }
        DialogForm::Form_KeyUp(keyCode, shift);
    });
}

// ---- basic section ----

void CD_frmStockInfoWizard::Populate_PrimaryType()
{
    cmbPrimaryType->clear();
    // The types are added in the order of their codes because the position is used as the code:
    // storeBasicFields saves it and Populate_SecondaryType looks kinds up by it.
    for (std::int16_t code = kPrimaryShare; code <= kPrimaryManagedFund; ++code)
        cmbPrimaryType->addItem(modStockInfoWizard::RETURN_PrimaryType(code));
    cmbPrimaryType->setCurrentIndex(-1);
}

void CD_frmStockInfoWizard::Populate_SecondaryType()
{
    // Always clears first, so kinds of the previous primary type never remain. What follows
    // depends on the type: an index or fund disables the dependent lists, no choice leaves the
    // list empty, and the rest get their kinds with the first one selected.
    cmbSecondaryType->clear();
    const int primary = cmbPrimaryType->currentIndex();
    if (primary == kIndexType || primary == kManagedFundType) {
        cmbSecondaryType->setEnabled(false);
        cmbSector->setEnabled(false);
        cmbSubSector->setEnabled(false);
        return;
    }
    if (primary < 0)
        return;
    cmbSector->setEnabled(true);
    cmbSubSector->setEnabled(true);
    // Codes are tried from 0 upward until one has no name, which ends the list. The position
    // therefore equals the code, provided that the codes have no gap.
    for (std::int16_t code = 0;; ++code) {
        QString name = modStockInfoWizard::RETURN_SecondaryType(std::int16_t(primary), code);
        if (name.isEmpty())
            break;
        // The list writes the right's second kind with a hyphen; only the code is stored.
        if (primary == kPrimaryRight && code == 1)
            name = QStringLiteral("Non-Renounceable");
        cmbSecondaryType->addItem(name);
    }
    cmbSecondaryType->setCurrentIndex(0);
}

void CD_frmStockInfoWizard::Populate_Sector()
{
    cmbSector->clear();
    // The record keeps the chosen position (from 1) in 16 bits: a sector or
    // sub-sector past that number is not offered, so a choice never wraps.
    const SectorListType& sectors = SectorList();
    // Entry 0 of the sector list is skipped, so position 0 shows sector 1 and the stored number is
    // the position plus one.
    for (qsizetype s = 1; s < sectors.size() && s <= record_limit::kMost16BitCount; ++s)
        cmbSector->addItem(trimBlanks(sectors[s].Name));
    cmbSector->setCurrentIndex(-1);
}

void CD_frmStockInfoWizard::Populate_SubSector()
{
    cmbSubSector->clear();
    const SectorListType& sectors = SectorList();
    // With no sector chosen the position -1 gives 0, which fails the test below and leaves the
    // sub-sector list empty.
    const qsizetype sector = cmbSector->currentIndex() + 1;
    if (sector >= 1 && sector < sectors.size()) {
        const QStringList& subSectors = sectors[sector].SubSectors;
        // Entry 0 is skipped here as well, so a sector whose list holds nothing beyond it offers
        // no sub-sectors, and the position after the loop is -1.
        for (qsizetype q = 1; q < subSectors.size() && q <= record_limit::kMost16BitCount; ++q)
            cmbSubSector->addItem(trimBlanks(subSectors[q]));
    }
    cmbSubSector->setCurrentIndex(cmbSubSector->count() > 0 ? 0 : -1);
}

void CD_frmStockInfoWizard::cmbPrimaryType_Click()
{
    guarded(kModule, "cmbPrimaryType_Click", [&] {
        // Enabled before the fill, because Populate_SecondaryType disables the list again for an
        // index or a managed fund.
        cmbSecondaryType->setEnabled(true);
        if (cmbPrimaryType->currentIndex() != -1)
            Populate_SecondaryType();
    });
}

void CD_frmStockInfoWizard::cmbSector_Click()
{
    guarded(kModule, "cmbSector_Click", [&] {
        // Choosing a sector always moves the sub-sector to the first one of the new list, since a
        // position from the old list would mean something else.
        cmbSubSector->setEnabled(true);
        if (cmbSector->currentIndex() != -1)
            Populate_SubSector();
    });
}

// ---- detailed section ----

void CD_frmStockInfoWizard::showDetailedSection()
{
    guarded("modStockInfoWizard", "Show_DetailedSection", [&] {
        // The panel follows from the two list positions, so this must run after both types are
        // set.
        detail_panels::Show_DetailedSection(*m_panelControls, securityInfo().Wizard,
                                            cmbPrimaryType->currentIndex(), cmbSecondaryType->currentIndex());
    });
}

bool CD_frmStockInfoWizard::checkDetails()
{
    // Messages are only queued here, whether or not the check passed; lblFinish_Click displays
    // them, on failure at once and otherwise after everything has been stored.
    return guarded("modStockInfoWizard", "CheckDetails", [&] {
        QStringList messages;
        const bool passed =
            detail_panels::CheckDetails(*m_panelControls, securityInfo().Wizard,
                                        cmbPrimaryType->currentIndex(), cmbSecondaryType->currentIndex(), messages);
        for (const QString& message : messages)
            CD_frmExceptionHandler::EXCEPTION_Add(message);
        return passed;
    });
}

void CD_frmStockInfoWizard::dateLabel_Click(const QString& label)
{
    guarded(kModule, "dateLabel_Click", [&] {
        auto* target = findChild<QLabel*>(label);
        // The label is looked up by name, as is its working date in workingDateOf; a name that no
        // label has does nothing.
        if (!target)
            return;
        // The labels lie on a panel inside the detailed section: the offset
        // takes the label's place to the form's.
        const QPoint origin = target->parentWidget()->mapTo(this, QPoint(0, 0));
        const OleDate picked = CD_frmDatePicker::InvokePicker(
            *target, *this, datepicker::kAnyWeekday, platform::ui::pixelsToTwips(origin.x()),
            platform::ui::pixelsToTwips(origin.y()), 0, 0);
        if (picked == 0)
            return; // closed without a pick, and the label showed no date
        // Date and text are set together: the working date holds the value, the label only its
        // text in the regional short format.
        workingDateOf(label) = picked;
        target->setText(shortDateText(picked));
    });
}

void CD_frmStockInfoWizard::lblSearch_Click(const QString& panel)
{
    guarded(kModule, "lblSearch_Click", [&] {
        // The call returns at once while the lookup window stays open. The chosen symbol arrives
        // later as a change of the box's text, which then passes through
        // txtUnderlyingInstrument_Change.
        if (auto* box = findChild<QLineEdit*>(QStringLiteral("txtUnderlyingInstrument_") + panel))
            CD_frmEquityLookup::Invoke_Lookup(*box);
    });
}

void CD_frmStockInfoWizard::txtUnderlyingInstrument_Change(QLineEdit& box)
{
    // Setting the text emits textChanged and enters this method again; the comparison ends that on
    // the second pass. Typing "b" after "A" gives "Ab", which is set to "AB", and the nested call
    // finds nothing left to change.
    const QString upper = box.text().toUpper();
    if (upper != box.text())
        box.setText(upper);
    // Puts the cursor at the end after each change, also when the change was made in the middle of
    // the text.
    box.setCursorPosition(int(upper.size()));
}

// ---- notes ----

void CD_frmStockInfoWizard::lblRevertNote_Click()
{
    guarded(kModule, "lblRevertNote_Click", [&] {
        // The saved form is the note in the shared record, which the text box does not alter until
        // storeBasicFields runs. An answer other than Yes keeps what was typed.
        if (ask(QStringLiteral("Are you sure you wish to revert the note back to its saved form?"),
                CD_frmMsgbox::YesNo, QStringLiteral("Revert Confirmation"))
            == CD_frmMsgbox::Yes)
            txtNote->setPlainText(wizardInfo().Note.trimmed());
    });
}

// ---- finishing ----

void CD_frmStockInfoWizard::lblFinish_Click()
{
    // Every check comes before the first write, so input that fails leaves both files untouched.
    // The files are then written before the hooks run, and members are read only before Unload.
    guarded(kModule, "lblFinish_Click", [&] {
        const int primary = cmbPrimaryType->currentIndex();
        const int secondary = cmbSecondaryType->currentIndex();
        // The same rule as in CONTENT_SwitchTo, repeated because the user can finish from any
        // section without having opened the detailed one.
        if ((primary == -1 || secondary == -1) && primary != kIndexType && primary != kManagedFundType) {
            ask(QStringLiteral("Primary and secondary types must be selected to continue."), CD_frmMsgbox::OkOnly,
                QStringLiteral("Error"));
            CONTENT_SwitchTo(int(StockInfoSection::Basic));
            return;
        }
        if (!checkDetails()) {
            // The section is switched first, so that the fields in question are in view when the
            // queued messages appear.
            CONTENT_SwitchTo(int(StockInfoSection::Detailed));
            CD_frmExceptionHandler::EXCEPTION_Display();
            return;
        }
        // Unedited prices leave the file alone, which avoids rewriting a whole history for a
        // change of name or note.
        if (StockDataEdited)
            replacePriceFile();
        // Must precede the write, as the basic fields and the note reach the record only here.
        storeBasicFields();
        // Stored under the symbol the wizard was opened for, whatever the
        // symbol field of a file read from elsewhere holds.
        modStockData::Write_Info(m_symbol, wizardInfo());

        // What follows reads the saved files; the window is gone after Unload.
        const QString symbol = m_symbol.trimmed().remove(QLatin1Char(' '));
        // Refers to the application's hooks and not to a member, so it can still be used after the
        // window has unloaded.
        const WindowHooks& hooks = windowHooks();
        callHook(hooks.checkAlerts, symbol);
        // Refreshes the grid only after the record has been written, so that the row shows the new
        // data.
        if (m_refreshSendingGrid && m_sendingGrid)
            modListView::LISTVIEW_PopulateWithInfo(symbol, *m_sendingGrid);
        callHook(hooks.updateMarketRow, symbol);
        refreshSendingForm();
        if (StockDataEdited)
            callHook(hooks.redrawSymbolCharts, m_symbol);
        // Copied because m_symbol goes with the window, while the last hook still needs the symbol
        // as the wizard held it.
        const QString wizardSymbol = m_symbol;
        Unload();
        if (core().CurrentView == MainView::Desktop)
            callHook(hooks.refreshDesktop);
        // The portfolio window, when loaded, lets its buttons follow its selected holding.
        callHook(hooks.informationStored, wizardSymbol);
        // Shows what a passed check may have queued; it needs no member of the wizard.
        CD_frmExceptionHandler::EXCEPTION_Display();
    });
}

void CD_frmStockInfoWizard::replacePriceFile()
{
    // One atomic replacement: a crash leaves the old history or the new one.
    const std::optional<QString> path = modStockData::priceFilePath(m_symbol);
    // Without a path there is nothing to replace, so storing fails with a message here, before the
    // record is written.
    if (!path)
        VD_FAIL(QStringLiteral("\"%1\" cannot name a price file.").arg(m_symbol));
    // A history with no bars left is expressed by having no file, not by an empty one.
    if (m_prices.isEmpty()) {
        modMain::DELETE_File(*path);
        return;
    }
    if (!rewriteFileAtomically(*path, priceFileImage(m_prices)))
        failWriting(*path, errno, QStringLiteral("The prices of %1 were not stored.").arg(trimBlanks(m_symbol)));
}

void CD_frmStockInfoWizard::storeBasicFields()
{
    // Changes only the record in memory; the caller writes it. Lists without a choice are treated
    // unevenly: a missing type is stored as -1, while a missing sector or sub-sector keeps the
    // number already in the record.
    CompanyInfoRecord& record = wizardInfo();
    const QString note = txtNote->toPlainText();
    if (trimBlanks(note).isEmpty())
        record.Note.clear(); // a note never entered: zero characters
    else
        record.Note.assign(note);
    const int primary = cmbPrimaryType->currentIndex();
    record.PrimaryType = std::int16_t(primary);
    // An index or a managed fund always stores -1, whatever the secondary list holds.
    record.SecondaryType =
        std::int16_t(primary == kIndexType || primary == kManagedFundType ? -1 : cmbSecondaryType->currentIndex());
    if (cmbSector->currentIndex() != -1) {
        // Stored from 1, so that 0 remains free for none: position 0 becomes 1, which
        // loadFromRecord turns back into position 0. The cast cannot wrap, as Populate_Sector
        // limits the number of items.
        record.Sector = std::int16_t(cmbSector->currentIndex() + 1);
        // A sector without sub-sectors has none: the old number would name
        // a sub-sector of another sector.
        if (cmbSubSector->count() == 0)
            record.SubSector = 0;
    }
    if (cmbSubSector->currentIndex() != -1)
        record.SubSector = std::int16_t(cmbSubSector->currentIndex() + 1);
    record.Name.assign(txtName->text());
}

void CD_frmStockInfoWizard::refreshSendingForm()
{
    // Does nothing unless Invoke was given a form together with its flag and that form is still
    // known.
    if (m_noSendingForm || !m_sendingForm)
        return;
    // The form is recognised by its object name, so this code needs no knowledge of the form
    // classes; renaming one of those forms ends its refresh without an error.
    const QString name = m_sendingForm->objectName();
    if (name == QLatin1String("CD_frmInformationManager")) {
        // Called by name through Qt's meta-object system, so the method must be known there. The
        // direct connection runs it before this function returns, while the wizard still exists.
        QMetaObject::invokeMethod(m_sendingForm, "POPULATE_Symbols", Qt::DirectConnection);
    } else if (name == QLatin1String("PORTFOLIO_frmExercise")) {
        if (auto* price = m_sendingForm->findChild<QLineEdit*>(QStringLiteral("txtPrice"))) {
            // The sign goes before the currency symbol: "-$0.500".
            const QString digits = regional().formatFixed(static_cast<double>(wizardInfo().ExercisePrice), 3, true);
            // For a price of -0.5 the digits are "-0.500": the sign is cut off, the currency
            // symbol is added to "0.500", and the sign goes in front again. Other prices take the
            // symbol directly.
            price->setText(digits.startsWith(QLatin1Char('-'))
                               ? QLatin1Char('-') + regional().withCurrencySymbol(digits.mid(1))
                               : regional().withCurrencySymbol(digits));
        }
    }
}

} // namespace vd
