/*
 * Shows one randomly drawn tip page in a small window and handles closing or excluding it. TOTD
 * lists the tip folder, draws a file, remembers its name in m_tip, and then loads, places and
 * shows the window. Loading disables other forms and unloading enables them again, so each way of
 * dismissing the window has to end in Unload. Excluding moves the remembered file out of the
 * folder that the next draw reads.
 */
#include "vd/html_views/HELP_frmTOTD.h"

#include "platform/browser/web_browser.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/twips.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modMain.h"
#include "vd/html_views/help_pages.h"
#include "vd/html_views/help_pictures.h"
#include "vd/html_views/html_views_context.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/modScreenRes.h"

#include <QDateTime>

#include <random>

namespace vd {
namespace {

constexpr const char* kModule = "HELP_frmTOTD";
const QString kFormName = QStringLiteral("HELP_frmTOTD");
constexpr int kWidth = 4455;
constexpr int kHeight = 4095;
constexpr int kButtonTop = 3720;
constexpr int kButtonHeight = 375;
constexpr int kCloseWidth = 615;
constexpr int kExcludeWidth = 1935;

using platform::ui::placeTwips;

// The generator lives for one call only and is seeded with the time in milliseconds, so two draws
// within the same millisecond give the same number.
double clockSeededDraw()
{
    std::mt19937_64 generator(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

// The installed draw, or one seeded from the clock.
double tipDraw()
{
    const auto& draw = htmlViews().TipDraw;
    return draw ? draw() : clockSeededDraw();
}

} // namespace

HELP_frmTOTD::HELP_frmTOTD()
    : Form(kFormName, Placement::Window)
    , m_tipScreen(new platform::browser::WebBrowser(this))
    , m_lblClose(new platform::ui::ClickableLabel(QStringLiteral("lblClose"), this))
    , m_lblExclude(new platform::ui::ClickableLabel(QStringLiteral("lblExclude"), this))
{
    m_tipScreen->setObjectName(QStringLiteral("TipScreen"));
    Move(0, 0, kWidth, kHeight);
    setPicture(help_pictures::picture(QStringLiteral("TOTD_BACKGROUND")));
    placeTwips(*m_tipScreen, 120, 120, 4215, 3615);
    placeTwips(*m_lblClose, 120, kButtonTop, kCloseWidth, kButtonHeight);
    // Measured from the right: 4455 - 120 - 1935 puts the label at 2400, and its right edge at
    // 4335 lines up with the browser's, 120 + 4215.
    placeTwips(*m_lblExclude, kWidth - 120 - kExcludeWidth, kButtonTop, kExcludeWidth, kButtonHeight);
    m_lblClose->setPicture(help_pictures::picture(QStringLiteral("TOTD_CLOSE")));
    m_lblExclude->setPicture(help_pictures::picture(QStringLiteral("TOTD_EXCLUDE")));
    // Lets the form see keys before the control with the focus, which Form_KeyUp relies on while
    // the browser or a label has it.
    setKeyPreview(true);
    connect(m_lblClose, &platform::ui::ClickableLabel::clicked, this, [this] { lblClose_Click(); });
    connect(m_lblExclude, &platform::ui::ClickableLabel::clicked, this, [this] { lblExclude_Click(); });
}

HELP_frmTOTD::~HELP_frmTOTD() = default;

HELP_frmTOTD& HELP_frmTOTD::instance()
{
    return platform::ui::formInstanceOf<HELP_frmTOTD>(kFormName);
}

void HELP_frmTOTD::TOTD()
{
    guarded(kModule, "TOTD", [&] {
        const QString folder = help_pages::tipFolder();
        QStringList names;
        modFileManip::FilesToArray(folder, false, false, names);
        const QStringList tips = help_pages::tipNames(names);
        // Leaving before Load matters: Form_Load disables the other forms, and with no window to
        // close nothing would enable them again.
        if (tips.isEmpty())
            return;
        // The chosen name is kept: the exclusion moves this file, whatever
        // address the browser shows by then.
        m_tip = tips.at(help_pages::tipIndex(tipDraw(), static_cast<int>(tips.size())));
        Load();
        m_tipScreen->Navigate(folder + m_tip);
        const ScreenSize screen = modScreenRes::ScreenRes();
        // Leaves 720 twips below the window and 240 to its right. On a screen of 15360 by 11520
        // twips it stands at left 10665 and top 6705.
        setTop(screen.Height - Height() - 720);
        setLeft(screen.Width - Width() - 240);
        Show();
    });
}

void HELP_frmTOTD::Form_Load()
{
    // Form_Unload is the counterpart; the two must stay paired, or the other forms remain disabled
    // after the tip is gone.
    guarded(kModule, "Form_Load", [&] { UTIL_modForm::FORMS_Disable(*this, QStringLiteral("CD_frmSystray")); });
}

void HELP_frmTOTD::Form_Unload(bool& /*cancel*/)
{
    guarded(kModule, "Form_Unload", [&] { UTIL_modForm::FORMS_Enable(); });
}

void HELP_frmTOTD::Form_KeyUp(int keyCode, int /*shift*/)
{
    guarded(kModule, "Form_KeyUp", [&] {
        // Escape and Return both act as the close label; neither excludes the tip.
        if (keyCode == platform::ui::kKeyEscape || keyCode == platform::ui::kKeyReturn)
            lblClose_Click();
    });
}

void HELP_frmTOTD::Form_MouseDown(int button, int /*shift*/, int /*x*/, int /*y*/)
{
    guarded(kModule, "Form_MouseDown", [&] {
        // The window has no title bar to drag, so the left button on its background moves it.
        if (button == platform::ui::kLeftButton)
            UTIL_modForm::DragForm(*this);
    });
}

void HELP_frmTOTD::lblClose_Click()
{
    guarded(kModule, "lblClose_Click", [&] { Unload(); });
}

void HELP_frmTOTD::lblExclude_Click()
{
    guarded(kModule, "lblExclude_Click", [&] {
        if (!m_tip.isEmpty()) {
            const QString source = help_pages::tipFolder() + m_tip;
            // The file may have gone from the folder since the tip was shown; then there is
            // nothing to move and the window just closes.
            if (modFileManip::FileExists(source))
                modMain::RENAME_File(source, help_pages::excludedTipFolder() + m_tip);
        }
        Unload();
    });
}

} // namespace vd
