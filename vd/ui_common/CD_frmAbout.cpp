/*
 * Shows the program's version in a fixed-size window over a picture. The constructor builds both
 * labels and leaves the version empty; Form_Load fills it in and raises core().SplashDisplayed,
 * which Form_Unload lowers again. The close label and the keyboard both end in Unload(), so the
 * flag is cleared on either way out.
 */
#include "vd/ui_common/CD_frmAbout.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/skin_style.h"
#include "platform/ui/twips.h"
#include "vd/core/core_context.h"
#include "vd/core/error_report.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/window_pictures.h"

#include <QLabel>

namespace vd {

namespace {
// Design size in twips. The labels are placed from these edges too, so a change here moves them
// along with the window's border.
constexpr int kWidth = 4680;
constexpr int kHeight = 3240;
} // namespace

QString versionText(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.0.%3").arg(major).arg(minor).arg(revision);
}

CD_frmAbout::CD_frmAbout()
    : Form(QStringLiteral("CD_frmAbout"), Placement::Window)
{
    setKeyPreview(true);
    setFixedSize(platform::ui::twipsToPixels(kWidth), platform::ui::twipsToPixels(kHeight));
    setPicture(vd::window_pictures::picture(QStringLiteral("ABOUT")));
    using platform::ui::skin::Colour;

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont font = platform::ui::skin::captionFont(8, false);
    // Arial goes in front of the caption font's own families, which stay behind it as fallbacks
    // where Arial is not installed.
    font.setFamilies(QStringList{QStringLiteral("Arial")} + font.families());
    lblVersion->setFont(font);
    QPalette palette = lblVersion->palette();
    palette.setColor(QPalette::WindowText, platform::ui::skin::colour(Colour::Ink));
    lblVersion->setPalette(palette);
    // Top is 3240 - 420 = 2820 and the label ends at 3075, which leaves 165 twips below it;
    // lblExit shares this row.
    platform::ui::placeTwips(*lblVersion, 150, kHeight - 420, 2400, 255);

    lblExit = new platform::ui::ClickableLabel(QStringLiteral("lblExit"), this);
    lblExit->setText(QStringLiteral("Close"));
    lblExit->setFont(platform::ui::skin::captionFont(8, true));
    lblExit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblExit->setPalette(palette);
    lblExit->setCursor(Qt::PointingHandCursor);
    // Left is 4680 - 1200 = 3480, so the right-aligned text ends at 4530, 150 twips from the right
    // edge, matching the margin left of lblVersion.
    platform::ui::placeTwips(*lblExit, kWidth - 1200, kHeight - 420, 1050, 255);
    connect(lblExit, &platform::ui::ClickableLabel::clicked, this, &CD_frmAbout::lblExit_Click);
}

void CD_frmAbout::Form_Load()
{
    guarded("CD_frmAbout", "Form_Load", [this] {
        const ProgramVersion version = programVersion();
        lblVersion->setText(QStringLiteral("Version ")
                            + versionText(version.major, version.minor, version.revision));
        core().SplashDisplayed = true;
    });
}

// Leaves the cancel argument alone, so this form never refuses to unload.
void CD_frmAbout::Form_Unload(bool& /*cancel*/)
{
    guarded("CD_frmAbout", "Form_Unload", [] { core().SplashDisplayed = false; });
}

void CD_frmAbout::Form_KeyUp(int keyCode, int /*shift*/)
{
    guarded("CD_frmAbout", "Form_KeyUp", [&] {
        if (keyCode == platform::ui::kKeyEscape || keyCode == platform::ui::kKeyReturn)
            Unload();
    });
}

void CD_frmAbout::Form_MouseDown(int button, int /*shift*/, int /*x*/, int /*y*/)
{
    guarded("CD_frmAbout", "Form_MouseDown", [&] {
        if (button == platform::ui::kLeftButton)
            UTIL_modForm::DragForm(*this);
    });
}

void CD_frmAbout::lblExit_Click()
{
    guarded("CD_frmAbout", "lblExit_Click", [this] { Unload(); });
}

} // namespace vd
