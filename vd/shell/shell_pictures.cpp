/*
 * Describes the shell's pictures as a table from name to size and paint function, so that nothing
 * is drawn while the table is built. The table is made anew on each call: addPictures() hands it
 * to the program's catalogue, picture() passes on the function that builds it, and hasPicture()
 * looks a name up in it. A picture entered in that table is therefore known to all three.
 */
#include "vd/shell/shell_pictures.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"
#include "vd/charting/chart_pictures.h"
#include "vd/html_views/help_pictures.h"
#include "vd/market_data_forms/data_processor_pictures.h"
#include "vd/market_data_upkeep/symbol_upkeep_pictures.h"
#include "vd/market_watch_forms/watch_list_pictures.h"
#include "vd/portfolio_display/brokerage_pictures.h"
#include "vd/portfolio_view/portfolio_view_pictures.h"
#include "vd/reports/report_pictures.h"
#include "vd/security_info_forms/security_info_pictures.h"
#include "vd/shell/backup_pictures.h"
#include "vd/ui_common/window_pictures.h"

#include <QPainter>

namespace vd::shell_pictures {
namespace {

using namespace platform::ui::skin;

// A chart-strip button of the top toolbar: a framed square with a sign.
platform::ui::SkinPictureSource chartButton(const QString& sign, bool active)
{
    // The sign and the flag are captured by value: the painter runs after this function has
    // returned, when a reference to `sign` could dangle.
    return {QSize(23, 23), [sign, active](QPainter& painter, const QRect& area) {
                paintButton(painter, area, QString(), active ? ButtonTone::Primary : ButtonTone::Secondary);
                // Saving and restoring keeps the sign's font and pen from leaking into whatever
                // the caller paints next.
                painter.save();
                painter.setFont(captionFont(7, true));
                painter.setPen(colour(Colour::Paper));
                painter.drawText(area, Qt::AlignCenter, sign);
                painter.restore();
            }};
}

platform::ui::SkinPictureTable shellPictures()
{
    platform::ui::SkinPictureTable pictures;
    const struct {
        const char* name;
        const char* sign;
        bool active;
    } chartButtons[] = {
        {"CHARTING_NOZOOM", "Z-", false},       {"CHARTING_ZOOM", "Z", true},
        {"CHARTING_REVERSEZOOM", "Z<", true},   {"CHARTING_CLEARZOOM", "Zx", true},
        {"CHARTING_NOLABEL", "L-", false},      {"CHARTING_LABEL", "L", true},
        {"CHARTING_LABELANDLINE", "L+", true},  {"CHARTING_CLEARPERSISTENT", "Lx", true},
        {"CHARTING_VIEWDESIGN", "D", false},    {"CHARTING_VIEWCHART", "C", true},
        {"CHARTING_CLEAR", "X", true},
    };
    // The flag picks the button's tone: CHARTING_ZOOM (true) is painted Primary, CHARTING_NOZOOM
    // (false) Secondary.
    for (const auto& button : chartButtons)
        pictures[QString::fromLatin1(button.name)] = chartButton(QString::fromLatin1(button.sign), button.active);
    // The chart strip's background in either mode: the toolbar's own band,
    // so the strip's buttons sit on the bar.
    for (const char* strip : {"CHARTING_TOOLBARDISPLAY", "CHARTING_TOOLBARDESIGN"})
        pictures[QString::fromLatin1(strip)] = {QSize(250, 27), paintToolbarTile};
    const struct {
        const char* name;
        const char* caption;
    } titles[] = {
        {"SETTINGS_TITLE_GENERAL", "settings - general"},
        {"SETTINGS_TITLE_MODULES", "settings - modules"},
        {"SETTINGS_TITLE_SYMBOLPRIORITY", "settings - symbol priority"},
        {"SETTINGS_TITLE_CHARTING", "settings - charting"},
        {"SETTINGS_TITLE_WEBCONTENT", "settings - web content"},
    };
    for (const auto& title : titles) {
        // Each painter captures its own copy of the caption, which outlives this loop.
        const QString caption = QString::fromLatin1(title.caption);
        pictures[QString::fromLatin1(title.name)] = {
            QSize(400, 33), [caption](QPainter& painter, const QRect& area) { paintPaneHeader(painter, area, caption); }};
    }
    pictures[QStringLiteral("SETTINGS_BACKGROUND")] = {
        QSize(520, 360), [](QPainter& painter, const QRect& area) {
            // QRect::bottom() is top + height - 1, so an area of height 360 starting at 0 gives
            // 359 - 36 = 323 as the last argument.
            paintDialogBackground(painter, area, 40, area.bottom() - 36);
        }};
    return pictures;
}

} // namespace

void addPictures()
{
    platform::ui::addSkinPictures(shellPictures());
}

QPixmap picture(const QString& name)
{
    // The function itself is passed, not its result, so no table is built here.
    return platform::ui::skinPicture(name, &shellPictures);
}

bool hasPicture(const QString& name)
{
    return shellPictures().count(name) != 0;
}

void addEveryPicture()
{
    window_pictures::addPictures();
    data_processor_pictures::addPictures();
    symbol_upkeep_pictures::addPictures();
    security_info_pictures::addPictures();
    watch_list_pictures::addPictures();
    brokerage_pictures::addPictures();
    portfolio_view_pictures::addPictures();
    chart_pictures::addPictures();
    report_pictures::addPictures();
    help_pictures::addPictures();
    backup_pictures::addPictures();
    // Unqualified, this is the shell's own addPictures() above; a new subsystem's pictures join
    // the full list only through a call added here.
    addPictures();
}

} // namespace vd::shell_pictures
