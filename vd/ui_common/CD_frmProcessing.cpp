/*
 * Shows how far a long operation has come by laying a filled bar over an empty one and changing
 * the width of the filled one. StatusPercent turns a step count into a width in twips, keeps that
 * value and resizes the label in pixels. Loading the window disables the other loaded forms, and
 * unloading it enables them all.
 */
#include "vd/ui_common/CD_frmProcessing.h"

#include "platform/ui/form_instances.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/window_pictures.h"

#include <QLabel>

#include <cmath>

namespace vd {

namespace {

// Names the form and also finds it in instance(), so both uses must keep the same text.
const QString kFormName = QStringLiteral("CD_frmProcessing");
constexpr char kModule[] = "CD_frmProcessing";

// The window's design, in twips (4335 x 870), and its bar in pixels.
constexpr int kFormWidth = 4335;
constexpr int kFormHeight = 870;
const QRect kBar(10, 27, 269, 16);

} // namespace

CD_frmProcessing::CD_frmProcessing()
    : Form(kFormName, Placement::Window)
{
    const QSize size(platform::ui::twipsToPixels(kFormWidth), platform::ui::twipsToPixels(kFormHeight));
    setFixedSize(size);
    setPicture(window_pictures::processingBackground(size, kBar));

    picStatusBar = new QLabel(this);
    picStatusBar->setObjectName(QStringLiteral("picStatusBar"));
    picStatusBar->setGeometry(kBar);
    picStatusBar->setPixmap(window_pictures::emptyBar(kBar.size()));

    picCurrent = new QLabel(this);
    picCurrent->setObjectName(QStringLiteral("picCurrent"));
    // Starts with no width. As the later child of the same parent it lies above picStatusBar and
    // covers it from the left as it grows.
    picCurrent->setGeometry(kBar.x(), kBar.y(), 0, kBar.height());
    // The full-size picture is squeezed into the current width rather than cut off.
    picCurrent->setScaledContents(true);
    picCurrent->setPixmap(window_pictures::filledBar(kBar.size()));
}

CD_frmProcessing& CD_frmProcessing::instance()
{
    return platform::ui::formInstanceOf<CD_frmProcessing>(kFormName);
}

double CD_frmProcessing::statusBarWidth() const
{
    return platform::ui::pixelsToTwips(picStatusBar->width());
}

void CD_frmProcessing::StatusPercent(std::int16_t Current, std::int16_t Total)
{
    guarded(kModule, "StatusPercent", [&] {
        double width = statusBarWidth();
        if (Current != 0 || Total != 0) {
            // Reached only when Current is not 0, since 0 of 0 means the whole bar.
            if (Total == 0)
                VD_FAIL(QStringLiteral("Division by zero"));
            // The cast keeps the fraction: 3 of 12 gives a quarter of the bar, where whole-number
            // division would give 0.
            width = static_cast<double>(Current) / Total * statusBarWidth();
        }
        // Happens when exactly one of the two counts is negative.
        if (width < 0)
            VD_FAIL(QStringLiteral("Invalid property value"));
        // Keeps the exact width in twips; the label below can only take whole pixels.
        m_currentWidth = width;
        picCurrent->resize(platform::ui::twipsToPixels(width), picCurrent->height());
    });
}

void CD_frmProcessing::Form_Load()
{
    guarded(kModule, "Form_Load", [&] { UTIL_modForm::FORMS_Disable(*this, QStringLiteral("CD_frmSystray")); });
}

void CD_frmProcessing::Form_Unload(bool& cancel)
{
    (void)cancel;
    // Enables every loaded form, even one that was already disabled before this window came up.
    guarded(kModule, "Form_Unload", [] { UTIL_modForm::FORMS_Enable(); });
}

} // namespace vd
