/*
 * Draws the backgrounds of the two wizards from the rectangles in the header. The backup face is
 * painted by its own function, while the restore face is described as data and left to
 * paintDialogFace. One table pairs each picture's name with its size and painter, and both public
 * functions draw on it.
 */
#include "vd/shell/backup_pictures.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"

#include <QPainter>

namespace vd::backup_pictures {
namespace {

using namespace platform::ui::skin;

// The backup wizard: the market strip under the title, the captions of the
// five tick boxes and the buttons.
void paintBackupWizard(QPainter& painter, const QRect& area)
{
    using namespace backup_wizard;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Backup Wizard"), kTitleBandHeight, kButtonBandTop);
    painter.fillRect(kMarketStrip, colour(Colour::Blue));
    const char* groups[] = {"Portfolios", "Watch lists", "Saved URLs", "Filter sets", "Chart sets"};
    painter.setPen(colour(Colour::Ink));
    painter.setFont(captionFont(9, false));
    // The count must match the number of captions. Caption i belongs to the tick box i steps down:
    // for i = 4 the box starts at 62 + 4 * 24 = 158.
    for (int i = 0; i < 5; ++i) {
        const QRect tick = kFirstTick.translated(0, i * kTickStep);
        // QRect::right() is the last pixel inside the box, 24 + 16 - 1 = 39, so the text starts at
        // x = 47. The two extra pixels above and below centre the caption on its box.
        painter.drawText(QRect(tick.right() + 8, tick.top() - 2, 200, tick.height() + 4),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(groups[i]));
    }
    paintFaceItems(painter, {
                                primaryButton(kBackup, QStringLiteral("Backup")),
                                primaryButton(kBackupPriceData, QStringLiteral("Price Data")),
                                primaryButton(kBackupInfo, QStringLiteral("Stock Info")),
                                button(kRestore, QStringLiteral("Restore")),
                                button(kHelp, QStringLiteral("?")),
                                primaryButton(kApply, QStringLiteral("OK")),
                            });
    painter.restore();
}

DialogFace restoreWizard()
{
    using namespace restore_wizard;
    return {QStringLiteral("Restoration Wizard"), kTitleBandHeight, kButtonBandTop,
            {
                field(kList),
                button(kQuit, QStringLiteral("x")),
                button(kToggleSelect, QStringLiteral("+")),
                button(kSelectAll, QStringLiteral("*")),
                button(kHelp, QStringLiteral("?")),
                primaryButton(kOK, QStringLiteral("OK")),
            }};
}

platform::ui::SkinPictureTable backupPictures()
{
    // Captured by value below, since the painter is called after this function has returned.
    const DialogFace restore = restoreWizard();
    return {
        {QStringLiteral("BACKUP_BACKGROUND"), {backup_wizard::kWindow, paintBackupWizard}},
        {QStringLiteral("RESTORE_BACKGROUND"),
         {restore_wizard::kWindow, [restore](QPainter& painter, const QRect& area) {
              paintDialogFace(painter, area, restore);
          }}},
    };
}

} // namespace

void addPictures()
{
    platform::ui::addSkinPictures(backupPictures());
}

QPixmap picture(const QString& name)
{
    // Hands over the function, not its result, so the table is built only if skinPicture calls it.
    return platform::ui::skinPicture(name, &backupPictures);
}

} // namespace vd::backup_pictures
