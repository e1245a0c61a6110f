/*
 * Builds the bar along the upper screen edge: the view buttons, one strip of controls for each
 * view, the return button, the market box and the lookup part at the right. The click handlers
 * mostly pass straight on to the menus, the web view or the help desk. The harder half is the
 * row's layout, where fitMarketBox calls placeRow with tighter and tighter settings until the
 * market name fits, and placeMarketName then writes it. Those steps share m_squeeze, which
 * placeRow sets and scaled reads. Loading lays the row out and then hooks the market label to
 * later market changes.
 */
#include "vd/shell/TOOLBAR_frmTop.h"

#include "platform/browser/web_browser.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/twips.h"
#include "platform/chart/chart_model.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/core/modSettings.h"
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/html_views/VIEW_frmWeb.h"
#include "vd/market_watch_forms/MARKET_frmFilterDesigner.h"
#include "vd/shell/modMain_interface.h"
#include "vd/shell/modMenu.h"
#include "vd/shell/shell_pictures.h"
#include "vd/shell/shell_support.h"
#include "vd/shell/toolbar_squeeze.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/main_view.h"
#include "vd/ui_common/modGraphics.h"
#include "vd/ui_common/modScreenRes.h"
#include "vd/core/passing_over_errors.h"

#include <algorithm>

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

using platform::ui::ClickableLabel;

namespace vd {
namespace {


// The value read-outs of the mouse-over have a plain border; every other
// label of a price chart is one the user pinned.
void showOnlyPinnedLabels(platform::chart::ChartModel& chart)
{
    // Labels with this border type are the read-outs to hide.
    constexpr int kReadoutBorder = 4;
    platform::chart::ChartLabels& labels = chart.labels();
    // The collection counts from 1, so Count() itself is a valid index.
    for (int k = 1; k <= labels.Count(); ++k)
        labels.Item(k).setIsShowing(labels.Item(k).Border().Type != kReadoutBorder);
}

const QString kFormName = QStringLiteral("TOOLBAR_frmTop");
constexpr const char* kModule = "TOOLBAR_frmTop";
// Names the dynamic property that remembers which picture a control shows, since a pixmap cannot
// tell its own name. pictureName() reads it back.
const char* const kPictureProperty = "pictureName";

// Pixel positions of the fixed parts (the toolbar is 27 pixels high).
constexpr int kButtonTop = 2;
constexpr int kButtonHeight = 23;
constexpr int kViewButtonWidth = 62;
// 6 + 6 * 62 + 8 = 386, the same place arrangeViewButtons works out for buttons of full width. The
// two must agree.
constexpr int kStripLeft = 6 + 6 * kViewButtonWidth + 8;
constexpr int kStripWidth = 250;
constexpr int kTopRightWidth = 262;
constexpr int kMarketWidth = 150; // the market box's width where there is room
constexpr int kMarketPadding = 6;  // room beside the market name, each side
constexpr int kCaptionRoom = 10;   // beside a view button's caption where the row is short
constexpr int kChartButtonSize = 23;
constexpr int kReturnGap = 6; // between the strips and the return button
constexpr int kLeastMarketLetters = 3; // of a market name cut short

// The position in this table and the next is the view's number: entry i goes on button i, whose
// click calls Switch_View(i). Reordering one table alone would put a wrong name on a button.
const char* const kViewTips[] = {"desktop view", "portfolio view", "charting view",
                                 "market view",  "web view",       "help desk"};
const char* const kViewCaptions[] = {"desktop", "portfolio", "charting", "market", "web", "help desk"};
// The order here and in the captions is that of the cases in lblBrowser_Click.
const char* const kBrowserTips[] = {"show/hide favourites sidebar", "back", "next", "stop", "reload", "home", "print"};
// The symbols take several bytes each, so this table is read with fromUtf8, while the plain ones
// are read with fromLatin1.
const char* const kBrowserCaptions[] = {"favourites", "\u25C0", "\u25B6", "\u25A0", "\u21BB", "\u2302", "print"};
// The web strip's buttons: the two worded ones are wider than the symbols.
int browserButtonWidth(int index)
{
    return index == 0 ? 64 : index == 6 ? 50 : 24;
}

const QString kAccessErrorText = QStringLiteral(
    "You cannot use this feature while using dialog specific help. Please click 'return to previous dialog' to "
    "continue and regain access to this feature.");

void placePixels(QWidget& control, int left, int top, int width, int height)
{
    control.setGeometry(left, top, width, height);
}

// The width of the wider line when `text` is broken into two lines at the
// blank that makes them most even (the whole text where it has no blank).
int twoLineWidth(const QFontMetrics& metrics, const QString& text)
{
    // Tries a break after each word and keeps the one whose wider line is narrowest. With letters
    // and blanks 10 pixels wide, "one two three" is 130 whole, 90 when broken after "one" and 70
    // when broken after "two", so the result is 70.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int best = metrics.horizontalAdvance(text);
    for (qsizetype split = 1; split < words.size(); ++split) {
        const int first = metrics.horizontalAdvance(words.mid(0, split).join(QLatin1Char(' ')));
        const int second = metrics.horizontalAdvance(words.mid(split).join(QLatin1Char(' ')));
        best = std::min(best, std::max(first, second));
    }
    return best;
}

// How wide the bold caption of a view's label is.
int boldCaptionWidth(const QLabel& label, const QString& caption)
{
    // The label's caption is bold through its markup, which its font does not show, so a bold copy
    // of the font is measured.
    QFont font = label.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption);
}


} // namespace

TOOLBAR_frmTop::TOOLBAR_frmTop()
    : Form(kFormName, Placement::Hosted)
{
    setStyleSheet(QStringLiteral("QLabel { color: white; }"
                                 "QLabel#lblMarket { font-weight: bold; }")
                  + shell::toolbarTextBoxRules(QStringLiteral("txtWebLookup")));
    makeViewButtons();
    makeStrips();
    makeRightPart();
    // As high as its background tile from the start: the views are placed below it.
    setHeight(kHeight);
}

TOOLBAR_frmTop::~TOOLBAR_frmTop() = default;

void TOOLBAR_frmTop::registerForm() { platform::ui::registerFormOnce<TOOLBAR_frmTop>(kFormName); }

TOOLBAR_frmTop& TOOLBAR_frmTop::instance() { return shell::loadedForm<TOOLBAR_frmTop>(kFormName); }

TOOLBAR_frmTop* TOOLBAR_frmTop::existing()
{
    return platform::ui::existingFormOf<TOOLBAR_frmTop>(kFormName);
}

// Sets the picture and its recorded name together; a picture set past this method would leave
// pictureName() with the old name.
void TOOLBAR_frmTop::showPicture(ClickableLabel& button, const QString& pictureName)
{
    button.setPicture(shell_pictures::picture(pictureName));
    button.setProperty(kPictureProperty, pictureName);
}

void TOOLBAR_frmTop::showStripPicture(QWidget& strip, const QString& pictureName)
{
    // The picture lies on a label behind the strip's buttons: the toolbar's
    // style sheet would paint over a background of the strip's own.
    auto* background = strip.findChild<QLabel*>(QStringLiteral("stripPicture"), Qt::FindDirectChildrenOnly);
    // The first picture of a strip makes the label, and later ones reuse it. stripsEnd knows it by
    // its object name and leaves it out of the buttons' width.
    if (!background) {
        background = new QLabel(&strip);
        background->setObjectName(QStringLiteral("stripPicture"));
        background->setGeometry(0, 0, strip.width(), strip.height());
        // Without this the label, being the newest child, would lie over the buttons.
        background->lower();
        // A child added to a parent that is already visible stays hidden until it is shown.
        background->show();
    }
    // An unknown name puts in an empty pixmap, which clears the previous picture. The name is
    // recorded all the same.
    background->setPixmap(shell_pictures::hasPicture(pictureName) ? shell_pictures::picture(pictureName) : QPixmap());
    strip.setProperty(kPictureProperty, pictureName);
}

QString TOOLBAR_frmTop::pictureName(const QWidget& button)
{
    return button.property(kPictureProperty).toString();
}

ClickableLabel* TOOLBAR_frmTop::addButton(QWidget* parent, const QString& name, const QString& caption,
                                          const QString& toolTip, int left, int width)
{
    auto* button = new ClickableLabel(name, parent);
    button->setText(caption);
    button->setAlignment(Qt::AlignCenter);
    button->setToolTip(toolTip);
    placePixels(*button, left, kButtonTop, width, kButtonHeight);
    return button;
}

// Each view gets two controls in the same place: a label with the bold, underlined caption marked
// as current, and a clickable button. The button is made second and filled, so it covers the label
// while it is shown; hiding it uncovers the label.
void TOOLBAR_frmTop::makeViewButtons()
{
    for (int i = 0; i < kMainViewCount; ++i) {
        const int left = 6 + i * kViewButtonWidth;
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblView"));
        label->setProperty("Index", i);
        label->setText(QStringLiteral("<u><b>%1</b></u>").arg(QString::fromLatin1(kViewCaptions[i])));
        label->setAlignment(Qt::AlignCenter);
        label->setToolTip(QString::fromLatin1(kViewTips[i]) + QStringLiteral(" [current]"));
        placePixels(*label, left, kButtonTop, kViewButtonWidth - 2, kButtonHeight);
        m_lblView[static_cast<std::size_t>(i)] = label;
        auto* button = addButton(this, QStringLiteral("picView"), QString::fromLatin1(kViewCaptions[i]),
                                 QString::fromLatin1(kViewTips[i]), left, kViewButtonWidth - 2);
        button->setProperty("Index", i);
        button->setAutoFillBackground(true);
        button->setStyleSheet(QStringLiteral("background: #2c3e5e; border: 1px solid #6f86ad;"));
        // The index is captured by value, as the loop variable is gone by the time of a click.
        connect(button, &ClickableLabel::clicked, this, [this, i] { picView_Click(i); });
        m_picView[static_cast<std::size_t>(i)] = button;
    }
}

void TOOLBAR_frmTop::makeStrips()
{
    // The strips share one place, so no more than one should be visible at a time. They start
    // hidden, and their index in m_picToolBar is the view's number.
    for (int i = 0; i < kMainViewCount; ++i) {
        auto* strip = new QWidget(this);
        strip->setObjectName(QStringLiteral("picToolBar"));
        strip->setProperty("Index", i);
        placePixels(*strip, kStripLeft, 0, kStripWidth, 27);
        strip->hide();
        m_picToolBar[static_cast<std::size_t>(i)] = strip;
    }
    auto strip = [this](int view) { return m_picToolBar[static_cast<std::size_t>(view)]; };
    auto menuButton = [this](QWidget* parent, const char* name, const char* caption, const char* tip, int left,
                             int width, void (TOOLBAR_frmTop::*handler)()) {
        ClickableLabel* button = addButton(parent, QString::fromLatin1(name), QString::fromLatin1(caption),
                                           QString::fromLatin1(tip), left, width);
        connect(button, &ClickableLabel::clicked, this, handler);
        return button;
    };
    using T = TOOLBAR_frmTop;
    m_lblReports = menuButton(strip(Desktop), "lblReports", "reports", "reports menu", 0, 70, &T::lblReports_Click);
    m_lblModules = menuButton(strip(Desktop), "lblModules", "modules", "modules menu", 74, 70, &T::lblModules_Click);
    m_lblPortfolioList = menuButton(strip(Portfolio), "lblPortfolioList", "portfolios", "portfolio menu", 0, 76,
                                    &T::lblPortfolioList_Click);
    m_lblPortfolioLayout = menuButton(strip(Portfolio), "lblPortfolioLayout", "layout", "portfolio layout menu", 80,
                                      64, &T::lblPortfolioLayout_Click);
    m_lblTransactions = menuButton(strip(Portfolio), "lblTransactions", "transactions", "transaction menu", 148, 84,
                                   &T::lblTransactions_Click);

    // These buttons carry pictures instead of captions; Layout gives them their first ones.
    auto chartButton = [this, &strip](const char* name, int left, void (TOOLBAR_frmTop::*handler)()) {
        auto* button = new ClickableLabel(QString::fromLatin1(name), strip(Charting));
        placePixels(*button, left, 2, kChartButtonSize, kChartButtonSize);
        button->setScaledContents(true); // whole where the row is drawn narrower
        connect(button, &ClickableLabel::clicked, this, handler);
        return button;
    };
    m_picChartViewSwitch = chartButton("picChartViewSwitch", 0, &T::picChartViewSwitch_Click);
    m_picButtonOne = chartButton("picButtonOne", 28, &T::picButtonOne_Click);
    m_picButtonTwo = chartButton("picButtonTwo", 56, &T::picButtonTwo_Click);
    m_lblViewManager = menuButton(strip(Charting), "lblViewManager", "chart sets", "saved chart sets menu", 86, 76,
                                  &T::lblViewManager_Click);
    m_lblLayout = menuButton(strip(Charting), "lblLayout", "layout", "layout menu", 166, 60, &T::lblLayout_Click);

    m_lblFilter = menuButton(strip(Market), "lblFilter", "filter", "filter watch list", 0, 56, &T::lblFilter_Click);
    m_lblList = menuButton(strip(Market), "lblList", "watch lists", "watch list menu", 60, 76, &T::lblList_Click);

    // The first button covers 0 to 64. The next begins at 40 + 26 = 66, and the symbols follow
    // every 26 pixels, 24 wide with a gap of 2. The last runs from 196 to 246, which makes this
    // the widest strip.
    for (int i = 0; i < kBrowserButtonCount; ++i) {
        ClickableLabel* button = addButton(strip(Web), QStringLiteral("lblBrowser"),
                                           QString::fromUtf8(kBrowserCaptions[i]),
                                           QString::fromLatin1(kBrowserTips[i]), i == 0 ? 0 : 40 + i * 26,
                                           browserButtonWidth(i));
        button->setProperty("Index", i);
        connect(button, &ClickableLabel::clicked, this, [this, i] { lblBrowser_Click(i); });
        m_lblBrowser[static_cast<std::size_t>(i)] = button;
    }

    m_lblHelpDeskBack = menuButton(strip(HelpDesk), "lblHelpDeskBack", "back", "back", 0, 50,
                                   &T::lblHelpDeskBack_Click);
    m_lblHelpDeskFwd = menuButton(strip(HelpDesk), "lblHelpDeskFwd", "forward", "forward", 54, 60,
                                  &T::lblHelpDeskFwd_Click);
    m_llbHBPrint = menuButton(strip(HelpDesk), "llbHBPrint", "print", "print", 118, 50, &T::llbHBPrint_Click);
    m_lblHelpSideBar = menuButton(strip(HelpDesk), "lblHelpSideBar", "side bar", "hide/show side bar", 172, 66,
                                  &T::lblHelpSideBar_Click);
    m_lblHelpSideBar->setProperty("Index", 6);

    // It has no width yet: placeReturnButton measures its text and places it once it is shown.
    m_picReturn = addButton(this, QStringLiteral("picReturn"), QStringLiteral("return to previous dialog"), QString(),
                            0, 0);
    m_picReturn->setStyleSheet(QStringLiteral("background: #b03a2e; border: 1px solid white;"));
    m_picReturn->hide();
    connect(m_picReturn, &ClickableLabel::clicked, this, [this] { picReturn_Click(); });
}

void TOOLBAR_frmTop::makeRightPart()
{
    m_picTopRight = new QWidget(this);
    m_picTopRight->setObjectName(QStringLiteral("picTopRight"));
    // The last button inside ends at 182 + 76 = 258, which leaves 4 pixels free at the right edge.
    placePixels(*m_picTopRight, 0, 0, kTopRightWidth, 27);
    m_txtWebLookup = new QLineEdit(m_picTopRight);
    m_txtWebLookup->setObjectName(QStringLiteral("txtWebLookup"));
    placePixels(*m_txtWebLookup, 6, 4, 96, 19);
    // The filter catches the released keys and the arrival of the focus, neither of which
    // QLineEdit offers as a signal.
    m_txtWebLookup->installEventFilter(this);
    connect(m_txtWebLookup, &QLineEdit::textChanged, this, [this] { txtWebLookup_Change(); });
    m_lblQuickAccess = addButton(m_picTopRight, QStringLiteral("lblQuickAccess"), QStringLiteral("quick action"),
                                 QStringLiteral("quick action"), 106, 72);
    connect(m_lblQuickAccess, &ClickableLabel::clicked, this, [this] { lblQuickAccess_Click(); });
    m_lblWebLookup = addButton(m_picTopRight, QStringLiteral("lblWebLookup"), QStringLiteral("web content"),
                               QStringLiteral("web content"), 182, 76);
    connect(m_lblWebLookup, &ClickableLabel::clicked, this, [this] { lblWebLookup_Click(); });

    m_picMarket = new QWidget(this);
    m_picMarket->setObjectName(QStringLiteral("picMarket"));
    placePixels(*m_picMarket, 0, 0, kMarketWidth, 27);
    m_lblMarket = new ClickableLabel(QStringLiteral("lblMarket"), m_picMarket);
    m_lblMarket->setAlignment(Qt::AlignCenter);
    m_lblMarket->setWordWrap(true);
    m_lblMarket->setToolTip(QStringLiteral("markets menu"));
    placePixels(*m_lblMarket, 2, kButtonTop, kMarketWidth - 4, kButtonHeight);
    connect(m_lblMarket, &ClickableLabel::clicked, this, [this] { lblMarket_Click(); });
}

void TOOLBAR_frmTop::Form_Load()
{
    guarded(kModule, "Form_Load", [this] {
        // The row is laid out once before a name is known; showMarketName then fits the box again
        // for the real one.
        Layout();
        // The market label follows every market that is loaded.
        showMarketName(core().MarketName);
        // The hook captures nothing and looks the toolbar up at each call. It may outlive this
        // form, and a captured pointer would then dangle.
        windowHooks().showMarketName = [](const QString& marketName) {
            if (TOOLBAR_frmTop* toolbar = existing())
                toolbar->showMarketName(marketName);
        };
    });
}

void TOOLBAR_frmTop::showMarketName(const QString& marketName)
{
    // The whole name is kept apart from the label, whose text may be cut short. Each new fit
    // starts from this copy, so a name can grow back when there is room.
    m_marketName = marketName;
    fitMarketBox();
}

// The result holds for the factor of the latest placeRow, so a value worked out before another
// placeRow call must not be used after it.
int TOOLBAR_frmTop::scaled(int pixels) const { return shell::scaled(pixels, m_squeeze); }

// Places the label and button of each view and returns where the strips begin. At full size six
// buttons take 6 + 6 * 62 = 378 pixels, and 8 more give 386. With fitCaptions each button is as
// wide as its bold caption plus some room, and the strips move left with them.
int TOOLBAR_frmTop::arrangeViewButtons(bool fitCaptions)
{
    int left = scaled(6);
    for (int i = 0; i < kMainViewCount; ++i) {
        QLabel& label = *m_lblView[static_cast<std::size_t>(i)];
        const int width = fitCaptions
                              ? boldCaptionWidth(label, QString::fromLatin1(kViewCaptions[i])) + scaled(kCaptionRoom)
                              : scaled(kViewButtonWidth - 2);
        placePixels(label, left, kButtonTop, width, kButtonHeight);
        placePixels(*m_picView[static_cast<std::size_t>(i)], left, kButtonTop, width, kButtonHeight);
        left += width + 2;
    }
    const int stripLeft = left + scaled(8);
    for (QWidget* strip : m_picToolBar)
        strip->move(stripLeft, 0);
    return stripLeft;
}

// Looks at the buttons of all strips, not just the visible one, so the market box keeps its place
// when the view changes. At full size the web strip decides: 386 + 246 = 632.
int TOOLBAR_frmTop::stripsEnd(int stripLeft) const
{
    int end = stripLeft;
    for (const QWidget* strip : m_picToolBar) {
        for (const QWidget* button : strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // QRect's right() is the last pixel inside the rectangle, hence the + 1.
            if (button->objectName() != QLatin1String("stripPicture"))
                end = std::max(end, stripLeft + button->geometry().right() + 1);
        }
    }
    return end;
}

// Lays out everything but the market box and returns the pixels left for it, which can be
// negative. On a row 1280 wide at full size, without the return button, the right part begins at
// 1018 and the strips end at 632, so 386 remain.
int TOOLBAR_frmTop::placeRow(double squeeze, bool fitCaptions)
{
    // This goes first because scaled() depends on it. The text follows before any caption is
    // measured, and the strips are squeezed before stripsEnd reads their buttons.
    m_squeeze = squeeze;
    shell::squeezeText(*this, squeeze);
    for (QWidget* strip : m_picToolBar)
        shell::squeezePart(*strip, squeeze);
    shell::squeezePart(*m_picTopRight, squeeze);
    // Uses the width after the squeeze, so the part ends flush with the row.
    m_picTopRight->move(width() - m_picTopRight->width(), 0);
    return m_picTopRight->x() - placeReturnButton(stripsEnd(arrangeViewButtons(fitCaptions)));
}

int TOOLBAR_frmTop::placeReturnButton(int stripsEnd)
{
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false while
    // the toolbar is not on screen yet, and the button would get no room. A hidden button takes
    // none, not even the gap.
    if (m_picReturn->isHidden())
        return stripsEnd;
    const int left = stripsEnd + scaled(kReturnGap);
    // Applies the style sheet first, so the text is measured in the font it is drawn in.
    m_picReturn->ensurePolished();
    const int width = m_picReturn->fontMetrics().horizontalAdvance(m_picReturn->text()) + scaled(kCaptionRoom);
    placePixels(*m_picReturn, left, kButtonTop, width, kButtonHeight);
    return left + m_picReturn->width();
}

// The button must be shown or hidden before the new fit, because placeReturnButton asks for that
// state.
void TOOLBAR_frmTop::showReturnButton(bool shown)
{
    m_picReturn->setVisible(shown);
    fitMarketBox(); // the market box gives the button room, or takes it back
}

void TOOLBAR_frmTop::fitMarketBox()
{
    // The row holds, from the left, the view buttons, the current view's
    // strip, the return button while it is shown, the market box and the
    // right part. Where it is short of room,
    // step by step: the view buttons shrink to their captions; the market
    // name goes on one line, cut short, with the whole name in the tool tip;
    // last the whole row is drawn narrower, its text smaller. No control
    // ever lies over another.
    m_lblMarket->ensurePolished();
    // This and the next are functions, not stored numbers: placeRow changes the font and the
    // factor, so the need has to be measured again after each try.
    const auto twoLines = [this] {
        return twoLineWidth(m_lblMarket->fontMetrics(), m_marketName) + 2 * scaled(kMarketPadding);
    };
    // The least useful box: the first three letters, the ellipsis character and the padding on
    // both sides.
    const auto least = [this] {
        const QFontMetrics metrics = m_lblMarket->fontMetrics();
        return metrics.horizontalAdvance(m_marketName.left(kLeastMarketLetters) + QChar(0x2026)) +
               2 * scaled(kMarketPadding);
    };
    // On a row 1024 wide without the return button the first try leaves 1024 - 262 - 632 = 130
    // pixels. A name whose two-line width is 110 needs 110 + 12 = 122 and fits; one of 125 needs
    // 137 and brings the second try.
    int room = placeRow(1.0, false);
    if (room < twoLines())
        room = placeRow(1.0, true);
    // width() - room is what the rest of the row takes. With a width of 640, a room of -100 and a
    // least box of 50, the row needs 640 + 100 + 50 = 790 pixels, and the factor is asked for to
    // bring those into 640.
    if (room < least())
        room = placeRow(shell::squeezeFactor(width(), width() - room + least()), true);
    // The need is measured once more, as the last try may have changed both the room and the
    // letters.
    placeMarketName(room, room >= twoLines());
}

// Sets the box's width and text for the room that placeRow found. A whole name may wrap onto two
// lines; a cut one stays on one line and takes all the room.
void TOOLBAR_frmTop::placeMarketName(int room, bool whole)
{
    const QFontMetrics metrics = m_lblMarket->fontMetrics();
    const int padding = scaled(kMarketPadding);
    const int oneLine = metrics.horizontalAdvance(m_marketName) + 2 * padding;
    // With 386 pixels of room, a name needing 102 on one line gets the usual 150 and one needing
    // 212 gets 212. With a room of 130 the latter gets 130 and wraps. The outer max keeps a
    // negative room from becoming a negative width.
    const int width = std::max(0, whole ? std::min(std::max(scaled(kMarketWidth), oneLine), room) : room);
    m_lblMarket->setWordWrap(whole);
    m_lblMarket->setText(whole ? m_marketName
                               : metrics.elidedText(m_marketName, Qt::ElideRight, std::max(0, width - 2 * padding)));
    m_lblMarket->setToolTip(whole ? QStringLiteral("markets menu") : QStringLiteral("markets menu: ") + m_marketName);
    m_picMarket->setGeometry(m_picTopRight->x() - width, 0, width, 27);
    // The label takes the full 27 pixels rather than the buttons' 23, for the sake of a second
    // line.
    placePixels(*m_lblMarket, 2, 0, std::max(0, width - 4), 27);
}

void TOOLBAR_frmTop::Layout()
{
    guarded(kModule, "Layout", [this] {
        Cls();
        const int screenWidth = modScreenRes::ScreenRes().Width;
        // The width must be set before fitMarketBox, which measures the row by it.
        Move(0, 0, screenWidth, kHeight);
        modGraphics::Tile_ResPicture(*this, QStringLiteral("SKIN_TILE"), 75, 27, true);
        fitMarketBox(); // the right part flush with the right edge, the market box left of it
        showPicture(*m_picButtonTwo, QStringLiteral("CHARTING_NOLABEL"));
        showPicture(*m_picChartViewSwitch, QStringLiteral("CHARTING_VIEWDESIGN"));
        showPicture(*m_picButtonOne, QStringLiteral("CHARTING_NOZOOM"));
    });
}

// Clears what the former zoom mode left on the charts. This applies in display mode alone; the
// labels are refreshed at the end in either mode.
void TOOLBAR_frmTop::SWITCH_ButtonOne()
{
    guarded(kModule, "SWITCH_ButtonOne", [this] {
        if (charting().ChartDisplayMode) {
            switch (charting().ChartZoomMode) {
            case 0: {
                // A reference, so that setting it to -1 changes the shared context itself.
                std::int16_t& pending = chartItems().ZoomPendingPane;
                // -1 means that no pane has a zoom waiting. The pane's marker is hidden before the
                // number is reset, as the number is what finds the pane.
                if (pending != -1)
                    priceChart(pending).xMarker().setShowing(false);
                pending = -1;
                break;
            }
            case 1:
                // The label mode and the picture on button two change together, so the button
                // shows the mode in force.
                charting().ChartLabelMode = 0;
                showPicture(*m_picButtonTwo, QStringLiteral("CHARTING_NOLABEL"));
                // This mode also hides the price charts' read-outs and the oscillators' markers,
                // while the default case below hides the price charts' markers alone.
                for (int pane = 0; pane < VIEW_frmCharting::kPriceChartCount; ++pane) {
                    showOnlyPinnedLabels(priceChart(pane));
                    priceChart(pane).xMarker().setShowing(false);
                }
                for (int pane = 0; pane < VIEW_frmCharting::kOscillatorChartCount; ++pane)
                    oscillatorChart(pane).xMarker().setShowing(false);
                break;
            default:
                charting().ChartLabelMode = 0;
                showPicture(*m_picButtonTwo, QStringLiteral("CHARTING_NOLABEL"));
                for (int pane = 0; pane < VIEW_frmCharting::kPriceChartCount; ++pane)
                    priceChart(pane).xMarker().setShowing(false);
                break;
            }
        }
        modCharting::cChart_ChangeLabels();
    });
}

// True means the user has been told and the caller must stop. Callers need no message of their
// own.
bool TOOLBAR_frmTop::refusedDuringDialogHelp() const
{
    if (!VIEW_frmHelpDesk::instance().HELP_Status())
        return false;
    CD_frmMsgbox::VD_Msgbox(kAccessErrorText, CD_frmMsgbox::OkOnly, QStringLiteral("Access Error"));
    return true;
}

// Tests the lookup box for being empty and reports it under the caller's title; true means the
// caller must stop.
bool TOOLBAR_frmTop::symbolMissing(const QString& title) const
{
    if (!m_txtWebLookup->text().isEmpty())
        return false;
    CD_frmMsgbox::VD_Msgbox(QStringLiteral("Equity code must of at least 1 character."), CD_frmMsgbox::OkOnly, title);
    return true;
}

void TOOLBAR_frmTop::picView_Click(int index)
{
    guarded(kModule, "picView_Click", [index] { modMain::Switch_View(index); });
}

void TOOLBAR_frmTop::lblReports_Click() { guarded(kModule, "lblReports_Click", [] { modMenu::MENU_Reports(); }); }
void TOOLBAR_frmTop::lblModules_Click() { guarded(kModule, "lblModules_Click", [] { modMenu::MENU_Modules(); }); }

void TOOLBAR_frmTop::lblPortfolioList_Click()
{
    guarded(kModule, "lblPortfolioList_Click", [] { modMenu::MENU_Portfolios(); });
}

void TOOLBAR_frmTop::lblPortfolioLayout_Click()
{
    guarded(kModule, "lblPortfolioLayout_Click", [] { modMenu::MENU_PortfolioLayout(); });
}

void TOOLBAR_frmTop::lblTransactions_Click()
{
    guarded(kModule, "lblTransactions_Click", [] { modMenu::MENU_Transactions(); });
}

void TOOLBAR_frmTop::picButtonOne_Click()
{
    // One button serves both chart modes: the zoom menu in display mode, the clear menu otherwise.
    guarded(kModule, "picButtonOne_Click", [] {
        if (charting().ChartDisplayMode)
            modMenu::MENU_ChartZoom();
        else
            modMenu::MENU_ChartClear();
    });
}

void TOOLBAR_frmTop::picButtonTwo_Click()
{
    guarded(kModule, "picButtonTwo_Click", [] {
        if (charting().ChartDisplayMode)
            modMenu::MENU_ChartLabels();
    });
}

void TOOLBAR_frmTop::picChartViewSwitch_Click()
{
    guarded(kModule, "picChartViewSwitch_Click",
            [] { VIEW_frmCharting::loaded().ModeSwitch(!charting().ChartDisplayMode); });
}

void TOOLBAR_frmTop::lblViewManager_Click()
{
    guarded(kModule, "lblViewManager_Click", [this] { modMenu::MENU_ChartSets(*m_lblViewManager); });
}

void TOOLBAR_frmTop::lblLayout_Click()
{
    guarded(kModule, "lblLayout_Click", [this] { modMenu::MENU_ChartLayout(*m_lblLayout); });
}

void TOOLBAR_frmTop::lblFilter_Click()
{
    guarded(kModule, "lblFilter_Click", [] { MARKET_frmFilterDesigner::instance().Show(); });
}

void TOOLBAR_frmTop::lblList_Click()
{
    guarded(kModule, "lblList_Click", [this] { modMenu::MENU_WatchLists(*m_lblList); });
}

// The index is the button's place in the strip, counted from the favourites button at 0. Errors
// are passed over, so a step the browser refuses does nothing further.
void TOOLBAR_frmTop::lblBrowser_Click(int index)
{
    passingOverErrors([index] {
        VIEW_frmWeb& web = VIEW_frmWeb::instance();
        platform::browser::WebBrowser& browser = web.Browser();
        switch (index) {
        // Toggles the sidebar: any layout style other than 0 goes to 0, and 0 goes to 1.
        case 0: web.Layout(core().ViewLayoutStyle[Web] != 0 ? 0 : 1); break;
        case 1: browser.GoBack(); break;
        case 2: browser.GoForward(); break;
        case 3: browser.Stop(); break;
        case 4: browser.Refresh2(); break;
        case 5: browser.GoHome(); break;
        case 6: browser.PrintPage(); break;
        default: break;
        }
    });
}

void TOOLBAR_frmTop::lblHelpDeskBack_Click()
{
    passingOverErrors([] { VIEW_frmHelpDesk::instance().Manual().GoBack(); });
}

void TOOLBAR_frmTop::lblHelpDeskFwd_Click()
{
    passingOverErrors([] { VIEW_frmHelpDesk::instance().Manual().GoForward(); });
}

void TOOLBAR_frmTop::llbHBPrint_Click()
{
    guarded(kModule, "llbHBPrint_Click", [] { VIEW_frmHelpDesk::instance().Manual().PrintPage(); });
}

void TOOLBAR_frmTop::lblHelpSideBar_Click()
{
    guarded(kModule, "lblHelpSideBar_Click", [] {
        VIEW_frmHelpDesk& helpDesk = VIEW_frmHelpDesk::instance();
        // The choice follows what is on screen, not a stored style: a visible side bar asks for
        // layout 0, a hidden one for 1.
        helpDesk.Layout(helpDesk.picBase().isVisible() ? 0 : 1);
    });
}

void TOOLBAR_frmTop::lblQuickAccess_Click()
{
    guarded(kModule, "lblQuickAccess_Click", [this] {
        // The second test is skipped when the first refuses, so at most one message appears.
        if (refusedDuringDialogHelp() || symbolMissing(QStringLiteral("Quick Access Error")))
            return;
        modMenu::MENU_QuickAccess();
    });
}

void TOOLBAR_frmTop::lblWebLookup_Click()
{
    guarded(kModule, "lblWebLookup_Click", [this] {
        if (refusedDuringDialogHelp() || symbolMissing(QStringLiteral("Web Lookup Error")))
            return;
        modMenu::MENU_WebLookup();
    });
}

void TOOLBAR_frmTop::lblMarket_Click() { guarded(kModule, "lblMarket_Click", [] { modMenu::MENU_Markets(); }); }

void TOOLBAR_frmTop::picReturn_Click()
{
    guarded(kModule, "picReturn_Click", [] { VIEW_frmHelpDesk::instance().HELP_Return(); });
}

// Writing the upper-case text sends textChanged again, which enters this method a second time.
// After "Ab" the inner call finds "AB" equal to its upper case and writes nothing, which ends the
// recursion. Dropping the comparison would remove that stop.
void TOOLBAR_frmTop::txtWebLookup_Change()
{
    guarded(kModule, "txtWebLookup_Change", [this] {
        const QString upper = m_txtWebLookup->text().toUpper();
        if (upper != m_txtWebLookup->text())
            m_txtWebLookup->setText(upper);
        m_txtWebLookup->setCursorPosition(static_cast<int>(upper.size()));
    });
}

void TOOLBAR_frmTop::txtWebLookup_KeyUp(int keyCode)
{
    guarded(kModule, "txtWebLookup_KeyUp", [this, keyCode] {
        // This test stands before the key test, so any key released in the box during dialog help
        // brings the message, not just Return.
        if (refusedDuringDialogHelp())
            return;
        if (keyCode != platform::ui::kKeyReturn)
            return;
        // The stored setting decides which of the two neighbouring buttons Return stands for. Both
        // handlers check for an empty box themselves.
        if (modSettings::record().General.KEYBOARD_QuickAccessDefault)
            lblQuickAccess_Click();
        else
            lblWebLookup_Click();
    });
}

bool TOOLBAR_frmTop::eventFilter(QObject* watched, QEvent* event)
{
    // Handles two events of the lookup box: a released key, with the repeats of a held key left
    // out, and the focus, which highlights the text. Neither is consumed, as the base class gets
    // every event afterwards.
    if (watched == m_txtWebLookup) {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                txtWebLookup_KeyUp(platform::ui::keyCode(*key));
        } else if (event->type() == QEvent::FocusIn) {
            UTIL_modForm::TEXTBOX_Highlight(*m_txtWebLookup);
        }
    }
    return Form::eventFilter(watched, event);
}

} // namespace vd
