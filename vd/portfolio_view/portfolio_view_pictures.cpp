/*
 * Describes the window's picture buttons as a table from name to size and paint routine. Most
 * entries go through one helper that paints a captioned button in a given tone, while the column
 * chooser has its own painter. Both public functions work from the same table function, so a
 * picture added there is known to both.
 */
#include "vd/portfolio_view/portfolio_view_pictures.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"
#include "vd/ui_common/window_pictures.h"

#include <QPainter>

namespace vd::portfolio_view_pictures {
namespace {

using platform::ui::skin::ButtonTone;

// The paint routine is kept in the returned source and runs later, so it captures the caption and
// tone by value; references would dangle once this function returns.
platform::ui::SkinPictureSource button(QSize size, const QString& caption, ButtonTone tone)
{
    return {size, [caption, tone](QPainter& painter, const QRect& area) {
                platform::ui::skin::paintButton(painter, area, caption, tone);
            }};
}

platform::ui::SkinPictureTable portfolioViewPictures()
{
    // Sizes are in pixels and match the twip sizes in ControlSize at 15 twips per pixel: 1050 by
    // 255 gives 70 by 17, and 300 gives 20. A change on one side needs the same change on the
    // other.
    const QSize action(70, 17);
    const QSize small(20, 20);
    return {
        {QStringLiteral("PORTFOLIO_BUY"), button(action, QStringLiteral("Buy"), ButtonTone::Primary)},
        {QStringLiteral("PORTFOLIO_SELL"), button(action, QStringLiteral("Sell"), ButtonTone::Primary)},
        {QStringLiteral("PORTFOLIO_DIVIDEND"), button(action, QStringLiteral("Dividend"), ButtonTone::Secondary)},
        {QStringLiteral("PORTFOLIO_INSTALMENT"), button(action, QStringLiteral("Instalment"), ButtonTone::Secondary)},
        {QStringLiteral("PORTFOLIO_CONTRIBUTE"), button(action, QStringLiteral("Contribute"), ButtonTone::Secondary)},
        {QStringLiteral("PORTFOLIO_EXERCISE"), button(action, QStringLiteral("Exercise"), ButtonTone::Secondary)},
        {QStringLiteral("PORTFOLIO_OBALANCE"), button(action, QStringLiteral("Balance"), ButtonTone::Secondary)},
        {QStringLiteral("PORTFOLIO_ALERTS"),
         button(QSize(129, 16), QStringLiteral("Alert triggered"), ButtonTone::Primary)},
        {QStringLiteral("PORTFOLIO_DETAILS"), button(small, QStringLiteral("i"), ButtonTone::Primary)},
        {QStringLiteral("PORTFOLIO_NOTES"), button(small, QStringLiteral("N"), ButtonTone::Primary)},
        {QStringLiteral("PORTFOLIO_MODIFYHOLDINGS"), button(small, QStringLiteral("M"), ButtonTone::Secondary)},
        {QStringLiteral("PORTFOLIO_COLUMNCONTROL"), {QSize(36, 16), window_pictures::paintColumnControl}},
    };
}

} // namespace

void addPictures()
{
    platform::ui::addSkinPictures(portfolioViewPictures());
}

QPixmap picture(const QString& name)
{
    // The table function itself is passed, not a finished table.
    return platform::ui::skinPicture(name, &portfolioViewPictures);
}

} // namespace vd::portfolio_view_pictures
