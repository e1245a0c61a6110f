/*
 * Shows the start-up picture with a line of text over it and records in the core context whether
 * it is on screen. Form_Load sets that flag and Form_Unload clears it. The timer is set up here
 * but not started, so the splash stays until other code starts it; its single tick then unloads
 * the form.
 */
#include "vd/ui_common/CD_frmSplash.h"

#include "platform/ui/skin_style.h"
#include "platform/ui/twips.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/window_pictures.h"
#include "vd/core/passing_over_errors.h"

#include <QLabel>
#include <QTimer>

namespace vd {

namespace {
constexpr int kWidth = 6045;
constexpr int kHeight = 3750;
} // namespace

CD_frmSplash::CD_frmSplash()
    : Form(QStringLiteral("CD_frmSplash"), Placement::Window)
{
    // A splash screen to the window system: no window that comes up while it
    // is on screen takes it for its owner.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(platform::ui::twipsToPixels(kWidth), platform::ui::twipsToPixels(kHeight));
    setPicture(vd::window_pictures::picture(QStringLiteral("SPLASH")));

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setTextFormat(Qt::PlainText);
    QFont font = platform::ui::skin::captionFont(7, false);
    font.setFamilies(QStringList{QStringLiteral("Small Fonts")} + font.families());
    lblInfo->setFont(font);
    QPalette palette = lblInfo->palette();
    palette.setColor(QPalette::WindowText, platform::ui::skin::colour(platform::ui::skin::Colour::Ink));
    lblInfo->setPalette(palette);
    // The text line starts 480 twips above the lower edge, at 3270, and ends at 3555, with margins
    // of 120 at both sides.
    platform::ui::placeTwips(*lblInfo, 120, kHeight - 480, kWidth - 240, 285);

    tmrSplash = new QTimer(this);
    tmrSplash->setObjectName(QStringLiteral("tmrSplash"));
    tmrSplash->setInterval(1000);
    // One tick is enough, because that tick unloads the form.
    tmrSplash->setSingleShot(true);
    connect(tmrSplash, &QTimer::timeout, this, &CD_frmSplash::tmrSplash_Timer);
}

void CD_frmSplash::Form_Load()
{
    guarded("CD_frmSplash", "Form_Load", [] { core().SplashDisplayed = true; });
}

void CD_frmSplash::Form_Unload(bool& /*cancel*/)
{
    guarded("CD_frmSplash", "Form_Unload", [] { core().SplashDisplayed = false; });
}

void CD_frmSplash::tmrSplash_Timer()
{
    // The splash closing is never worth stopping the program for.
    passingOverErrors([this] { Unload(); });
}

} // namespace vd
