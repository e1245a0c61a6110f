/*
 * Supplies the parts the transaction dialogs are put together from: rows of fields, the
 * information grid, the buttons, the drawn background and the steps that store a transaction. A
 * derived constructor adds its rows in order and ends with finishLayout, which sizes the form and
 * paints what was collected in m_captions, m_wells and m_faces. On OK a dialog gathers its boxes
 * with eventInput or tradeInput, has them checked and passes the records to file() or record().
 * file() does not save, so a dialog with more to change can save once at the end.
 */
#include "vd/portfolio_dialogs/TransactionDialog.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/skin_style.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/portfolio_dialogs/trade_checks.h"
#include "vd/security_info_forms/modListView_info.h"
#include "vd/ui_common/CD_frmDatePicker.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/date_picker_rules.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/ui_common/modListView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace vd {

namespace {

namespace skin = platform::ui::skin;
namespace fields = transaction_fields;

// The stock information wizard opens at its menu section.
constexpr int kWizardMenuSection = 0;

// The layout, in pixels: a title band, rows of a caption and a field, an
// optional information grid to the right of the rows, and a band of buttons.
constexpr int kTitleBand = 30;
constexpr int kFirstRowTop = 44;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 20;
constexpr int kCaptionLeft = 16;
constexpr int kCaptionWidth = 112;
constexpr int kFieldLeft = 132;
constexpr int kFieldWidth = 160;
constexpr int kGridLeft = 308;
constexpr int kGridWidth = 216;
constexpr int kButtonBand = 44;
constexpr int kSmallButton = 21;
constexpr int kCertificateLength = 50;
constexpr int kNotesLength = 500;

} // namespace

TransactionDialog::TransactionDialog(const QString& formName, const QString& title, TransactionServices services)
    : DialogForm(formName)
    , m_services(std::move(services))
    , m_nextRowTop(kFirstRowTop)
{
    setWindowTitle(title);
}

// Hands out the next free row: the first starts at 44, the second at 72, the third at 100. The
// caption is only noted for background() to paint, and the caller gets the rectangle for its
// field, 160 by 20 at x 132.
QRect TransactionDialog::takeRow(const QString& caption)
{
    const int top = m_nextRowTop;
    m_nextRowTop += kRowStep;
    m_captions.push_back({QRect(kCaptionLeft, top, kCaptionWidth, kRowHeight), caption});
    return QRect(kFieldLeft, top, kFieldWidth, kRowHeight);
}

// Spans the next row from 16 to 292 without taking it: m_nextRowTop stays, so a following takeRow
// returns the same row.
QRect TransactionDialog::nextRowArea() const
{
    return QRect(kCaptionLeft, m_nextRowTop, kFieldLeft + kFieldWidth - kCaptionLeft, kRowHeight);
}

// The label only takes the clicks; what the user sees is the face painted by background(). A face
// added after finishLayout would not be painted.
platform::ui::ClickableLabel* TransactionDialog::addButton(const char* name, const QRect& area, const QString& face,
                                                           const QString& toolTip)
{
    m_faces.push_back({area, face});
    return dialog_controls::buttonOver(QString::fromLatin1(name), area, toolTip, this);
}

QLineEdit* TransactionDialog::addTextBox(const char* name, const QString& caption)
{
    return dialog_controls::textBoxInField(QString::fromLatin1(name), takeRow(caption), this);
}

QLineEdit* TransactionDialog::addCertificateRow()
{
    QLineEdit* box = addTextBox("txtCertificateNumber", QStringLiteral("Certificate no."));
    box->setMaxLength(kCertificateLength);
    return box;
}

QLineEdit* TransactionDialog::addCostRows()
{
    addFeeRow();
    return addTextBox("txtStampDuty", QStringLiteral("Stamp duty"));
}

// Ends the layout, so it must be the last call in a constructor that uses it.
QLineEdit* TransactionDialog::addClosingRows()
{
    QLineEdit* certificateNumber = addCertificateRow();
    addNotesRow();
    addInfoGrid();
    finishLayout();
    return certificateNumber;
}

QLabel* TransactionDialog::addSymbolLabel()
{
    lblSymbol = addValueLabel("lblSymbol", QStringLiteral("Symbol"), false);
    lblSymbol->setFont(skin::captionFont(10, true));
    return lblSymbol;
}

void TransactionDialog::addSymbolBox()
{
    // Box and button share the row: the box gives up 21 + 4 = 25 of the 160 pixels and the button
    // takes the last 21, from 271 to 291. The + 1 is needed because QRect::right() is the last
    // pixel inside, not the one after it.
    const QRect row = takeRow(QStringLiteral("Symbol"));
    txtSymbol = dialog_controls::textBoxInField(QStringLiteral("txtSymbol"),
                                                row.adjusted(0, 0, -(kSmallButton + 4), 0), this);
    // The filter lets eventFilter see a key before the box does, which is what allows
    // txtSymbol_KeyDown to refuse it.
    txtSymbol->installEventFilter(this);
    connect(txtSymbol, &QLineEdit::textChanged, this, [this] { txtSymbol_Change(); });
    lblSymbolLookup = addButton("lblSymbolLookup", QRect(row.right() - kSmallButton + 1, row.top(), kSmallButton,
                                                         kSmallButton),
                                QStringLiteral("..."), QStringLiteral("symbol lookup"));
    connect(lblSymbolLookup, &platform::ui::ClickableLabel::clicked, this, [this] { lblSymbolLookup_Click(); });
}

void TransactionDialog::addDateRow()
{
    const QRect row = takeRow(QStringLiteral("Date"));
    // The date shows as text on a white field, not on a button face.
    lblDate = dialog_controls::buttonOver(QStringLiteral("lblDate"), row.adjusted(3, 0, 0, 0), QString(), this);
    lblDate->setFont(skin::captionFont(9, false));
    // The date is a label, so the search for text boxes in background() misses it and its white
    // field has to be listed here.
    m_wells.push_back(row);
    connect(lblDate, &platform::ui::ClickableLabel::clicked, this, [this] { lblDate_Click(); });
}

void TransactionDialog::addPriceRow(const QString& caption)
{
    const QRect row = takeRow(caption);
    txtPrice = dialog_controls::textBoxInField(QStringLiteral("txtPrice"),
                                               row.adjusted(0, 0, -(kSmallButton + 4), 0), this);
    addPriceLookup(row);
}

// Sits at the right end of the row, in the 25 pixels that addPriceRow and addValueLabel leave free
// when they shorten the field.
void TransactionDialog::addPriceLookup(const QRect& row)
{
    lblPriceLookup = addButton("lblPriceLookup",
                               QRect(row.right() - kSmallButton + 1, row.top(), kSmallButton, kSmallButton),
                               QStringLiteral("$"), QStringLiteral("price lookup"));
    connect(lblPriceLookup, &platform::ui::ClickableLabel::clicked, this, [this] { lblPriceLookup_Click(); });
}

QLabel* TransactionDialog::addValueLabel(const char* name, const QString& caption, bool withPriceLookup)
{
    const QRect row = takeRow(caption);
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(withPriceLookup ? row.adjusted(0, 0, -(kSmallButton + 4), 0) : row);
    label->setFont(skin::captionFont(9, false));
    if (withPriceLookup)
        addPriceLookup(row);
    return label;
}

// Fits four pieces into one row: the dollar box at 132, its icon at 190, the percent box at 215
// and its icon at 273. The icons are not made with addButton, so background() paints no face for
// them.
void TransactionDialog::addFeeRow()
{
    const QRect row = takeRow(QStringLiteral("Brokerage"));
    constexpr int kBox = 56;
    txtBrokersFeeDollar =
        dialog_controls::textBoxInField(QStringLiteral("txtBrokersFeeDollar"), QRect(row.left(), row.top(), kBox, kRowHeight), this);
    picBrokersFeeDollar = new platform::ui::ClickableLabel(QStringLiteral("picBrokersFeeDollar"), this);
    picBrokersFeeDollar->setGeometry(row.left() + kBox + 2, row.top(), kSmallButton, kSmallButton);
    txtBrokersFeePercent = dialog_controls::textBoxInField(
        QStringLiteral("txtBrokersFeePercent"), QRect(row.left() + kBox + kSmallButton + 6, row.top(), kBox, kRowHeight), this);
    picBrokersFeePercent = new platform::ui::ClickableLabel(QStringLiteral("picBrokersFeePercent"), this);
    picBrokersFeePercent->setGeometry(row.left() + 2 * kBox + kSmallButton + 8, row.top(), kSmallButton, kSmallButton);
    connect(picBrokersFeeDollar, &platform::ui::ClickableLabel::clicked, this, [this] { picBrokersFeeDollar_Click(); });
    connect(picBrokersFeePercent, &platform::ui::ClickableLabel::clicked, this,
            [this] { picBrokersFeePercent_Click(); });
}

void TransactionDialog::addNotesRow()
{
    txtNotes = addTextBox("txtNotes", QStringLiteral("Notes"));
    txtNotes->setMaxLength(kNotesLength);
}

void TransactionDialog::addInfoGrid()
{
    lstInfo = new platform::grid::Grid(QStringLiteral("lstInfo"), this);
    lstInfo->setImageList(&platform::grid::sharedImageList());
    lstInfo->setHeaderVisible(false);
    lstInfo->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
    // Added with a null rectangle because its place depends on the number of rows; finishLayout
    // moves the label and fills in the face's area.
    lblInvokeStockinfoWizard = addButton("lblInvokeStockinfoWizard", QRect(), QStringLiteral("i"),
                                         QStringLiteral("open symbol information wizard"));
    connect(lblInvokeStockinfoWizard, &platform::ui::ClickableLabel::clicked, this,
            [this] { lblInvokeStockinfoWizard_Click(); });
}

// Keeps room for at least six rows: three rows would end at 128, but rowsBottom becomes 44 + 168 =
// 212, while eight rows give 268. At 212 the band starts at 216 and the form is 260 high. It is
// 540 wide with a grid and 308 without.
void TransactionDialog::finishLayout()
{
    const int rowsBottom = std::max(m_nextRowTop, kFirstRowTop + 6 * kRowStep);
    const int width = lstInfo ? kGridLeft + kGridWidth + kCaptionLeft : kFieldLeft + kFieldWidth + kCaptionLeft;
    const int bandTop = rowsBottom + 4;
    const QSize size(width, bandTop + kButtonBand);
    if (lstInfo) {
        lstInfo->setGeometry(kGridLeft, kFirstRowTop, kGridWidth, rowsBottom - kFirstRowTop - kSmallButton - 8);
        const QRect wizard(kGridLeft + kGridWidth - kSmallButton, rowsBottom - kSmallButton - 4, kSmallButton,
                           kSmallButton);
        lblInvokeStockinfoWizard->setGeometry(wizard);
        for (Face& face : m_faces)
            if (face.area.isNull())
                face.area = wizard;
    }
    const int buttonTop = bandTop + (kButtonBand - 27) / 2;
    lblHelp = addButton("lblHelp", QRect(kCaptionLeft, buttonTop, 27, 27), QStringLiteral("?"), QStringLiteral("help"));
    // Placed back from the right edge: at a width of 540 Exit starts at 382 and OK at 457, 8
    // pixels after Exit ends.
    lblExit = addButton("lblExit", QRect(width - kCaptionLeft - 2 * 67 - 8, buttonTop, 67, 27), QStringLiteral("Exit"),
                        QStringLiteral("close"));
    lblOK = addButton("lblOK", QRect(width - kCaptionLeft - 67, buttonTop, 67, 27), QStringLiteral("OK"),
                      QStringLiteral("apply"));
    using platform::ui::ClickableLabel;
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
    connect(lblExit, &ClickableLabel::clicked, this, [this] { lblExit_Click(); });
    connect(lblOK, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });
    setFixedSize(size);
    // Comes last, because background() needs the captions, the boxes in their places and the three
    // faces added above.
    setPicture(background(size, bandTop));
}

QPixmap TransactionDialog::background(const QSize& size, int bandTop) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    skin::paintDialogBackground(painter, image.rect(), kTitleBand, bandTop);
    painter.setFont(skin::captionFont(11, true));
    painter.setPen(skin::colour(skin::Colour::Paper));
    painter.drawText(QRect(12, 0, size.width() - 24, kTitleBand), Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
    painter.setFont(skin::captionFont(9, false));
    for (const Caption& caption : m_captions) {
        painter.setPen(skin::colour(skin::Colour::Ink));
        painter.drawText(caption.area, Qt::AlignLeft | Qt::AlignVCenter, caption.text);
    }
    // Every text box and the date label sit on a white field with a dark edge.
    std::vector<QRect> wells = m_wells;
    // Boxes are found through the widget tree, so a text box needs no entry in m_wells; its field
    // is 3 pixels wider and 2 higher than the box.
    for (const QLineEdit* box : findChildren<QLineEdit*>())
        wells.push_back(box->geometry().adjusted(-2, -1, 1, 1));
    for (const QRect& well : wells) {
        painter.fillRect(well, Qt::white);
        painter.setPen(skin::colour(skin::Colour::GreyDark));
        painter.drawRect(well.adjusted(0, 0, -1, -1));
    }
    for (const Face& face : m_faces)
        if (!face.area.isNull())
            skin::paintButton(painter, face.area, face.text,
                              face.text == QStringLiteral("OK") ? skin::ButtonTone::Primary
                                                                : skin::ButtonTone::Secondary);
    painter.end();
    return QPixmap::fromImage(image);
}

// Reads only the date and the notes, so a dialog without price or quantity rows can use it;
// addNotesRow must have run. The date comes from m_date, not from the label's text.
EventInput TransactionDialog::eventInput(const QString& symbol) const
{
    EventInput input;
    input.portfolio = static_cast<std::int16_t>(portfolios().CurrentPortfolio);
    input.symbol = symbol;
    input.date = m_date;
    input.notes = txtNotes->text();
    return input;
}

// Reads the trade boxes without a null test, so the dialog must have built its price, quantity,
// cost, certificate and notes rows. The texts go on as typed, for the check functions to
// interpret.
TradeInput TransactionDialog::tradeInput(std::int32_t portfolio, const QString& symbol) const
{
    TradeInput input;
    input.portfolio = static_cast<std::int16_t>(portfolio);
    input.symbol = symbol;
    input.date = m_date;
    input.price = txtPrice->text();
    input.quantity = txtQuantity->text();
    input.stampDuty = txtStampDuty->text();
    input.notes = txtNotes->text();
    input.certificateNumber = txtCertificateNumber->text();
    input.fees = feeBoxes();
    return input;
}

bool TransactionDialog::file(std::initializer_list<TransactionRecord*> records)
{
    // The records are tried as one set before the first is added, so a transfer with one side
    // refused does not leave the other side filed. An empty refusal means accepted.
    std::vector<TransactionRecord> tried;
    for (const TransactionRecord* transaction : records)
        tried.push_back(*transaction);
    if (const QString refusal = modPortfolio::refusalOf(tried); !refusal.isEmpty()) {
        reportMessages({refusal});
        return false;
    }
    for (TransactionRecord* transaction : records)
        m_services.addTransaction(*transaction);
    return true;
}

bool TransactionDialog::record(std::initializer_list<TransactionRecord*> records)
{
    if (!file(records))
        return false;
    // On disk at once: a recorded transaction survives whatever follows. A
    // refused save ends the action, which puts the model back as it was.
    m_services.save();
    return true;
}

void TransactionDialog::storeWithInformation(const QString& symbol, const std::function<void()>& writeInformation)
{
    // The information file first, kept in the action: when the portfolios
    // are refused, the action puts it back as it was.
    modStockData::keepInfoFileForAction(symbol);
    // Must follow the keep, which has to find the old contents still in place.
    writeInformation();
    m_services.save();
}

// Unloads before it displays, so a caller takes what it still needs from the boxes beforehand and
// passes the name from its own copy.
void TransactionDialog::closeAndDisplay(const QString& portfolioName)
{
    Unload();
    m_services.display(portfolioName);
}

std::int32_t TransactionDialog::datePortfolio() const
{
    return portfolios().CurrentPortfolio;
}

// The label is preferred when the dialog has one; otherwise the symbol box is read without a test,
// so a dialog needs one of the two.
QString TransactionDialog::infoSymbol() const
{
    return lblSymbol ? trimBlanks(lblSymbol->text()) : trimBlanks(txtSymbol->text());
}

void TransactionDialog::lblExit_Click()
{
    guarded(qPrintable(Name()), "lblExit_Click", [&] { Unload(); });
}

void TransactionDialog::lblHelp_Click()
{
    guarded(qPrintable(Name()), "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

void TransactionDialog::lblDate_Click()
{
    guarded(qPrintable(Name()), "lblDate_Click", [&] {
        const PortfolioEntry* portfolio = portfolioAtPosition(datePortfolio());
        if (!portfolio)
            return;
        // The picker is given the span from the portfolio's inception to today, which keeps picked
        // dates from lying before the portfolio began or in the future.
        const OleDate picked = CD_frmDatePicker::InvokePicker(*lblDate, *this, datepicker::kBetween, 0, 0,
                                                              portfolio->InceptionDate, today());
        if (picked == 0)
            return; // closed without a pick while no date was shown
        m_date = picked;
        lblDate->setText(fields::dateLabelText(picked));
    });
}

void TransactionDialog::lblPriceLookup_Click()
{
    guarded(qPrintable(Name()), "lblPriceLookup_Click", [&] {
        const QString symbol = priceSymbol();
        // A symbol that may not name a file has no price data to look up.
        txtPrice->setText(fields::isUsableSymbol(symbol) ? m_services.lookupPrice(symbol) : QStringLiteral("0"));
    });
}

void TransactionDialog::lblInvokeStockinfoWizard_Click()
{
    guarded(qPrintable(Name()), "lblInvokeStockinfoWizard_Click", [&] {
        const QString symbol = infoSymbol();
        if (fields::isUsableSymbol(symbol))
            callHook(windowHooks().openStockInformation,
                     StockInformationRequest{symbol, kWizardMenuSection, lstInfo, wizardSendingForm()});
    });
}

// Either icon flips the one shared setting. It changes at the click and not at OK, and feeBoxes
// passes it on as the kind of fee in force.
void TransactionDialog::picBrokersFeeDollar_Click()
{
    guarded(qPrintable(Name()), "picBrokersFeeDollar_Click", [&] {
        bool& feeIsDollar = modSettings::record().Portfolio.DefaultFeeIsDollar;
        feeIsDollar = !feeIsDollar;
        modPortfolio::Update_BrokersFeeIcons(*this);
    });
}

void TransactionDialog::picBrokersFeePercent_Click()
{
    guarded(qPrintable(Name()), "picBrokersFeePercent_Click", [&] {
        bool& feeIsDollar = modSettings::record().Portfolio.DefaultFeeIsDollar;
        feeIsDollar = !feeIsDollar;
        modPortfolio::Update_BrokersFeeIcons(*this);
    });
}

void TransactionDialog::txtSymbol_Change()
{
    guarded(qPrintable(Name()), "txtSymbol_Change", [&] {
        const QString upper = txtSymbol->text().toUpper();
        // A pasted abc becomes ABC in two passes: setText raises textChanged, the inner call finds
        // the text already in upper case and does the rest, and the outer one returns so that the
        // information is shown once.
        if (upper != txtSymbol->text()) {
            txtSymbol->setText(upper); // runs this handler again for the upper-case text
            return;
        }
        txtSymbol->setCursorPosition(static_cast<int>(upper.size()));
        showInformation(upper);
    });
}

// Returns true to swallow the key and false to let it through; eventFilter acts on the answer.
bool TransactionDialog::txtSymbol_KeyDown(int keyCode, int shift)
{
    return guarded(qPrintable(Name()), "txtSymbol_KeyDown", [&] {
        const fields::RefusedKey refused = fields::refusedSymbolKey(keyCode, shift);
        if (refused == fields::RefusedKey::None)
            return false;
        CD_frmMsgbox::VD_Msgbox(refused == fields::RefusedKey::Plural ? fields::refusedCharactersMessage()
                                                                      : fields::refusedCharacterMessage(),
                                CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
        return true; // the key is cancelled: the character never reaches the box
    });
}

void TransactionDialog::lblSymbolLookup_Click()
{
    guarded(qPrintable(Name()), "lblSymbolLookup_Click", [&] { callHook(windowHooks().lookupSymbol, *txtSymbol); });
}

// Loads both fee boxes from the settings, whichever kind is in force, and updates the icons last.
void TransactionDialog::showFeeDefaults()
{
    const auto& settings = modSettings::record().Portfolio;
    txtBrokersFeeDollar->setText(fields::dollarFeeText(settings.DefaultBkrFeeDollar));
    txtBrokersFeePercent->setText(fields::percentFeeText(settings.DefaultBkrFeePercent));
    modPortfolio::Update_BrokersFeeIcons(*this);
}

// Bundles both texts with the kind of fee, so a copy taken before the dialog closes can still be
// used afterwards.
transaction_fields::FeeBoxes TransactionDialog::feeBoxes() const
{
    return {txtBrokersFeeDollar->text(), txtBrokersFeePercent->text(),
            modSettings::record().Portfolio.DefaultFeeIsDollar};
}

// Reads the live boxes, so it has to run before the dialog is unloaded; later, a copy from
// feeBoxes is the one to use, as in the sell dialog.
void TransactionDialog::takeBackFeeDefaults() const
{
    fields::takeBackFeeDefaults(feeBoxes(), modSettings::record().Portfolio);
}

void TransactionDialog::showInformation(const QString& symbol)
{
    // A text that may not name a file gets the hint rows without a file being read.
    modListView::LISTVIEW_PopulateWithInfo(fields::isUsableSymbol(symbol) ? symbol : QString(), *lstInfo);
}

// Adds all messages before showing the list, so one display covers every failed check.
void TransactionDialog::reportMessages(const QStringList& messages)
{
    for (const QString& message : messages)
        CD_frmExceptionHandler::EXCEPTION_Add(message);
    CD_frmExceptionHandler::EXCEPTION_Display();
}

OleDate TransactionDialog::today()
{
    // The passage through a date drops the time of day: 45000.75 becomes 45000.
    return toOleDate(dateFromOle(currentDateTime()));
}

QString TransactionDialog::lastCloseText(const QString& symbol)
{
    if (!fields::isUsableSymbol(symbol))
        return QStringLiteral("0");
    const PriceRecord last = modStockData::READ_LastRecord(symbol);
    return RegionalSettings::current().formatGeneral(last.Close, 7);
}

void TransactionDialog::Form_MouseDown(int button, int shift, int x, int y)
{
    guarded(qPrintable(Name()), "Form_MouseDown", [&] { DialogForm::Form_MouseDown(button, shift, x, y); });
}

bool TransactionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The second test matters in dialogs without a symbol box, where txtSymbol is null and a null
    // watched would match it.
    if (watched == txtSymbol && txtSymbol && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int code = platform::ui::keyCode(*key);
        int shift = platform::ui::shiftState(key->modifiers());
        if (key->key() == Qt::Key_NumberSign) { // Shift+3 on the keyboards the filter is told for
            code = 51;
            shift |= platform::ui::kShiftMask;
        }
        if (txtSymbol_KeyDown(code, shift))
            return true;
    }
    return DialogForm::eventFilter(watched, event);
}

// Positions count from 1 and element 0 is never returned: a list of size 4 accepts 1 to 3, and 0
// or a negative value gives null. The pointer leads into the stored list, so writing through it
// changes the portfolio itself, and it should not be kept across changes to the list.
PortfolioEntry* portfolioAtPosition(std::int32_t position)
{
    PortfolioListType& list = portfolios().PortfolioList;
    if (position < 1 || static_cast<std::size_t>(position) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(position)];
}

const HoldingEntry* holdingOf(const PortfolioEntry& portfolio, const QString& symbol)
{
    // The symbol is looked up as Windows-1252 bytes; wanted must outlive the string_view made from
    // it, which only points at its data.
    const QByteArray wanted = toCp1252(trimBlanks(symbol));
    const std::int32_t k = portfolio_access::holdingWithSymbol(
        portfolio, std::string_view(wanted.constData(), static_cast<std::size_t>(wanted.size())));
    return k > 0 ? &portfolio.Holdings[static_cast<std::size_t>(k)] : nullptr;
}

// A symbol that is not held counts as 0 units, so callers need no null test.
std::int32_t unitsHeld(const PortfolioEntry& portfolio, const QString& symbol)
{
    const HoldingEntry* holding = holdingOf(portfolio, symbol);
    return holding ? holding->Quantity : 0;
}

} // namespace vd
