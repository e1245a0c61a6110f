/*
 * Describes each help picture as a size and a painting function, keyed by name in one table. The
 * same table serves both ways in: it is added to the shared skin pictures, or handed over as a
 * function for a single lookup.
 */
#include "vd/html_views/help_pictures.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"

#include <QPainter>

namespace vd::help_pictures {
namespace {

using namespace platform::ui::skin;

// One tab header of the help desk's side pane (249 x 33 pixels).
platform::ui::SkinPictureSource tabHeader(const QString& caption)
{
    // The caption is captured by value because the painting runs after this function has returned.
    return {QSize(249, 33), [caption](QPainter& painter, const QRect& area) { paintPaneHeader(painter, area, caption); }};
}

platform::ui::SkinPictureSource tipButton(QSize size, const QString& caption, ButtonTone tone)
{
    return {size, [caption, tone](QPainter& painter, const QRect& area) { paintButton(painter, area, caption, tone); }};
}

// The names are lookup keys, so a renamed entry is no longer found under its old name. In the tip
// window the button band starts at 244 of 273 pixels, leaving 29 for the 25-pixel-high buttons.
platform::ui::SkinPictureTable helpPictures()
{
    return {
        {QStringLiteral("HELPDESK_HELPDESK"), tabHeader(QStringLiteral("Help Desk"))},
        {QStringLiteral("HELPDESK_MODULEHELP"), tabHeader(QStringLiteral("Module Help"))},
        {QStringLiteral("HELPDESK_KNOWLEDGEBASE"), tabHeader(QStringLiteral("Knowledge Base"))},
        {QStringLiteral("HELPDESK_TUTORIALS"), tabHeader(QStringLiteral("Tutorials"))},
        // The tip-of-the-day window (297 x 273 pixels) and its two buttons.
        {QStringLiteral("TOTD_BACKGROUND"),
         {QSize(297, 273), [](QPainter& painter, const QRect& area) { paintDialogBackground(painter, area, 6, 244); }}},
        {QStringLiteral("TOTD_CLOSE"), tipButton(QSize(41, 25), QStringLiteral("Close"), ButtonTone::Primary)},
        {QStringLiteral("TOTD_EXCLUDE"),
         tipButton(QSize(129, 25), QStringLiteral("Don't show this tip"), ButtonTone::Secondary)},
    };
}

} // namespace

void addPictures()
{
    platform::ui::addSkinPictures(helpPictures());
}

QPixmap picture(const QString& name)
{
    return platform::ui::skinPicture(name, &helpPictures);
}

} // namespace vd::help_pictures
