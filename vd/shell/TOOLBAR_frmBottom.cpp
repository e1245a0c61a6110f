/*
 * Builds the bar along the lower screen edge and answers its buttons, its address box and its two
 * timers. The constructor makes the controls in a left and a right part; Form_Load places them
 * through Layout and then starts the timers. The clock timer rewrites the clock and ticks the
 * schedule, while the slower one compares the bar's place with the screen height and calls Layout
 * again when they differ. Return in the address box reaches txtURL_KeyUp through the event filter
 * and opens the address in the web view.
 */
#include "vd/shell/TOOLBAR_frmBottom.h"

#include "platform/browser/web_browser.h"
#include "platform/ui/clickable_label.h"
#include "vd/shell/shell_support.h"
#include "vd/shell/toolbar_squeeze.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/twips.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modAPI.h"
#include "vd/core/modTimer.h"
#include "vd/core/ole_date.h"
#include "vd/core/regional_settings.h"
#include "vd/shell/startup.h"
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/html_views/VIEW_frmWeb.h"
#include "vd/shell/OPTIONS_frmOptions.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/interface_forms.h"
#include "vd/shell/modMain_interface.h"
#include "vd/shell/shut_down.h"
#include "vd/ui_common/CD_frmAbout.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/main_view.h"
#include "vd/ui_common/modGraphics.h"
#include "vd/ui_common/modScreenRes.h"
#include "vd/core/passing_over_errors.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <memory>

using platform::ui::ClickableLabel;

namespace vd {
namespace {


const QString kFormName = QStringLiteral("TOOLBAR_frmBottom");
constexpr const char* kModule = "TOOLBAR_frmBottom";
constexpr int kRightWidth = 330;
// This is 294 + 50 from the quit button below. Change it together with that button's place, or
// Layout works out the squeeze from a wrong width.
constexpr int kLeftEnd = 344; // where the left part's last button ends
constexpr int kPartsGap = 8;  // at least between the two parts


} // namespace

TOOLBAR_frmBottom::TOOLBAR_frmBottom()
    : Form(kFormName, Placement::Hosted)
{
    setWindowTitle(QStringLiteral("quendal"));
    setStyleSheet(QStringLiteral("QLabel { color: white; }") + shell::toolbarTextBoxRules(QStringLiteral("txtURL")));
    m_picBottomLeft = new QWidget(this);
    m_picBottomLeft->setObjectName(QStringLiteral("picBottomLeft"));
    m_picBottomLeft->setGeometry(0, 0, 360, 27);
    // The labels are children of the left part, which owns them. Each sits 2 pixels down and is 23
    // high, so it is centred in the 27-pixel row.
    auto button = [this](const char* name, const char* caption, const char* tip, int left, int width,
                         void (TOOLBAR_frmBottom::*handler)()) {
        auto* label = new ClickableLabel(QString::fromLatin1(name), m_picBottomLeft);
        label->setText(QString::fromLatin1(caption));
        label->setToolTip(QString::fromLatin1(tip));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(left, 2, width, 23);
        connect(label, &ClickableLabel::clicked, this, handler);
        return label;
    };
    using T = TOOLBAR_frmBottom;
    m_lblAbout = button("lblAbout", "about", "about", 6, 56, &T::lblAbout_Click);
    m_lblQuickReference =
        button("lblQuickReference", "quick reference", "quick reference", 64, 100, &T::lblQuickReference_Click);
    m_lblOptions = button("lblOptions", "options", "options", 166, 60, &T::lblOptions_Click);
    m_lblMinimise = button("lblMinimise", "minimise", "minimise", 228, 64, &T::lblMinimise_Click);
    m_lblQuit = button("lblQuit", "quit", "quit", 294, 50, &T::lblQuit_Click);

    m_picBottomRight = new QWidget(this);
    m_picBottomRight->setObjectName(QStringLiteral("picBottomRight"));
    m_picBottomRight->setGeometry(0, 0, kRightWidth, 27);
    m_txtURL = new QLineEdit(m_picBottomRight);
    m_txtURL->setObjectName(QStringLiteral("txtURL"));
    m_txtURL->setGeometry(4, 4, 206, 19);
    // QLineEdit has no signal for a released key, so eventFilter picks it up.
    m_txtURL->installEventFilter(this);
    m_picStatus = new QLabel(m_picBottomRight);
    m_picStatus->setObjectName(QStringLiteral("picStatus"));
    m_picStatus->setToolTip(QStringLiteral("Status"));
    m_picStatus->setGeometry(216, 6, 14, 14);
    // A radius of half the 14-pixel side turns the square label into a circle.
    m_picStatus->setStyleSheet(QStringLiteral("background: #3fae49; border-radius: 7px;"));
    m_lblClock = new ClickableLabel(QStringLiteral("lblClock"), m_picBottomRight);
    m_lblClock->setAlignment(Qt::AlignCenter);
    m_lblClock->setGeometry(234, 2, 92, 23);
    connect(m_lblClock, &ClickableLabel::clicked, this, [this] { lblClock_Click(); });

    // Both timers are set up here but stand still until Form_Load starts them.
    m_tmrClock = new QTimer(this);
    m_tmrClock->setObjectName(QStringLiteral("tmrClock"));
    m_tmrClock->setInterval(kClockInterval);
    connect(m_tmrClock, &QTimer::timeout, this, [this] { tmrClock_Timer(); });
    m_tmrCheckBottom = new QTimer(this);
    m_tmrCheckBottom->setObjectName(QStringLiteral("tmrCheckBottom"));
    m_tmrCheckBottom->setInterval(kCheckBottomInterval);
    connect(m_tmrCheckBottom, &QTimer::timeout, this, [this] { tmrCheckBottom_Timer(); });
    // 405 twips are the 27 pixels of the two parts, at 15 twips to the pixel.
    setHeight(kHeight);
}

TOOLBAR_frmBottom::~TOOLBAR_frmBottom() = default;

void TOOLBAR_frmBottom::registerForm() { platform::ui::registerFormOnce<TOOLBAR_frmBottom>(kFormName); }

TOOLBAR_frmBottom& TOOLBAR_frmBottom::instance() { return shell::loadedForm<TOOLBAR_frmBottom>(kFormName); }

TOOLBAR_frmBottom* TOOLBAR_frmBottom::existing()
{
    return platform::ui::existingFormOf<TOOLBAR_frmBottom>(kFormName);
}

void TOOLBAR_frmBottom::Form_Load()
{
    guarded(kModule, "Form_Load", [this] {
        // Layout comes first, so the bar has its place before tmrCheckBottom_Timer first compares
        // it with the screen.
        Layout();
        m_tmrClock->start();
        m_tmrCheckBottom->start();
    });
}

QString TOOLBAR_frmBottom::clockText(bool date) const
{
    const QDateTime now = dateTimeFromOle(currentDateTime());
    const RegionalSettings& regional = RegionalSettings::current();
    if (date)
        return regional.shortDate(now.date());
    return regional.locale().toString(now.time(), QLocale::LongFormat);
}

// Mixes two units: the screen size and Move are in twips, the parts inside the bar in pixels. It
// is called on load and again whenever the bar is found out of place.
void TOOLBAR_frmBottom::Layout()
{
    guarded(kModule, "Layout", [this] {
        Cls();
        const ScreenSize screen = modScreenRes::ScreenRes();
        // A screen 1080 pixels high is 16200 twips, so the bar's top goes to 16200 - 405 = 15795.
        Move(0, screen.Height - Height(), screen.Width, Height());
        // On a narrow screen both parts are drawn narrower rather than one over the other.
        const int row = platform::ui::twipsToPixels(screen.Width);
        // The row needs 344 + 8 + 330 = 682 pixels. The left part is 360 wide, so at exactly that
        // width its empty end reaches under the right part, which begins at 352; its buttons end
        // at 344 and stay clear.
        const double squeeze = shell::squeezeFactor(row, kLeftEnd + kPartsGap + kRightWidth);
        shell::squeezeText(*this, squeeze);
        shell::squeezePart(*m_picBottomLeft, squeeze);
        shell::squeezePart(*m_picBottomRight, squeeze);
        // The move must follow the squeeze, because it uses the width the right part has
        // afterwards.
        m_picBottomRight->move(row - m_picBottomRight->width(), 0);
        m_lblClock->setText(clockText(false));
        modGraphics::Tile_ResPicture(*this, QStringLiteral("SKIN_TILE"), 75, 27, true);
    });
}

// The clock text and the schedule are wrapped separately, so an error while writing the clock does
// not keep the schedule from its tick.
void TOOLBAR_frmBottom::tmrClock_Timer()
{
    passingOverErrors([this] { m_lblClock->setText(clockText(m_clockShowsDate)); });
    passingOverErrors([] { modTimer::SCHEDULE_Tick(); });
}

void TOOLBAR_frmBottom::lblClock_Click()
{
    guarded(kModule, "lblClock_Click", [this] {
        m_clockShowsDate = !m_clockShowsDate;
        m_lblClock->setText(clockText(m_clockShowsDate));
    });
}

void TOOLBAR_frmBottom::tmrCheckBottom_Timer()
{
    // This stays false when the screen cannot be read, so a failed check leads to a new layout.
    bool atBottom = false;
    passingOverErrors([&] {
        const auto expected = static_cast<float>(modScreenRes::ScreenRes().Height - Height());
        atBottom = expected == static_cast<float>(Top());
    });
    if (atBottom)
        return;
    passingOverErrors([this] { Layout(); });
    // The views hang below the top toolbar, so they are put back too. Each has its own wrapper, so
    // one that fails does not stop the rest.
    for (int view : {Desktop, Charting, Portfolio, HelpDesk, Market, Web})
        passingOverErrors([view] { shell::viewForm(view).setTop(TOOLBAR_frmTop::instance().Height()); });
}

void TOOLBAR_frmBottom::lblAbout_Click()
{
    guarded(kModule, "lblAbout_Click", [] {
        auto* about = new CD_frmAbout;
        // Set before the dialog is shown: nothing here keeps the pointer, so the form has to free
        // itself when it unloads.
        about->setDeleteOnUnload(true);
        about->ShowModal();
    });
}

void TOOLBAR_frmBottom::lblQuickReference_Click()
{
    guarded(kModule, "lblQuickReference_Click", [] { modMain::Toggle_QuickRef(); });
}

void TOOLBAR_frmBottom::lblOptions_Click()
{
    guarded(kModule, "lblOptions_Click", [] { OPTIONS_frmOptions::Invoke(); });
}

void TOOLBAR_frmBottom::lblMinimise_Click()
{
    guarded(kModule, "lblMinimise_Click", [] { modMain::VD_Hide(); });
}

void TOOLBAR_frmBottom::lblQuit_Click()
{
    guarded(kModule, "lblQuit_Click", [] {
        // Any answer other than Yes leaves the program running.
        if (CD_frmMsgbox::VD_Msgbox(QStringLiteral("Are you sure you want to quit?"), CD_frmMsgbox::YesNo,
                                    QStringLiteral("Quit Confirmation"))
            != CD_frmMsgbox::Yes)
            return;
        shell::hideSaveAndUnload();
    });
}

void TOOLBAR_frmBottom::txtURL_KeyUp(int keyCode)
{
    guarded(kModule, "txtURL_KeyUp", [this, keyCode] {
        // The key is tested first, so ordinary typing does not set off the connection test. The
        // box is cleared last, so both refusals below keep the typed address.
        if (keyCode != platform::ui::kKeyReturn)
            return;
        if (!modAPI::InternetConnection()) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Unable to detect an Internet connection."), CD_frmMsgbox::OkOnly,
                                    QStringLiteral("Aborting Connection"));
            return;
        }
        if (VIEW_frmHelpDesk::instance().HELP_Status()) {
            CD_frmMsgbox::VD_Msgbox(
                QStringLiteral("You cannot use this feature while using dialog specific help. Please click 'return "
                               "to previous dialog' to continue and regain access to this feature."),
                CD_frmMsgbox::OkOnly, QStringLiteral("Access Error"));
            return;
        }
        const QString address = m_txtURL->text().trimmed();
        modMain::Switch_View(Web);
        VIEW_frmWeb& web = VIEW_frmWeb::instance();
        web.Browser().Navigate(address);
        web.addToHistory(address);
        m_txtURL->clear();
    });
}

bool TOOLBAR_frmBottom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtURL && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key held down also sends repeated releases; skipping those makes one press count once.
        // The event still goes on to the base class, so the box behaves as usual.
        if (!key->isAutoRepeat())
            txtURL_KeyUp(platform::ui::keyCode(*key));
    }
    return Form::eventFilter(watched, event);
}

} // namespace vd
