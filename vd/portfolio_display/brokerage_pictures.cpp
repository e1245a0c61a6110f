/*
 * Supplies the dollar and percent pictures of the brokerage switch, drawn as skin buttons instead
 * of loaded from files. The primary tone marks the chosen form and the secondary tone the other.
 */
#include "vd/portfolio_display/brokerage_pictures.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"

#include <QPainter>

namespace vd::brokerage_pictures {
namespace {

using platform::ui::skin::ButtonTone;

platform::ui::SkinPictureSource sign(const QString& caption, ButtonTone tone)
{
    // Caption and tone are captured by value, because the painting function outlives this call.
    return {QSize(21, 21), [caption, tone](QPainter& painter, const QRect& area) {
                platform::ui::skin::paintButton(painter, area, caption, tone);
            }};
}

platform::ui::SkinPictureTable brokeragePictures()
{
    // Update_BrokersFeeIcons asks for these exact names, so a renamed entry must change there too.
    return {
        {QStringLiteral("BROKERSFEE_DOLLAR_ON"), sign(QStringLiteral("$"), ButtonTone::Primary)},
        {QStringLiteral("BROKERSFEE_DOLLAR_OFF"), sign(QStringLiteral("$"), ButtonTone::Secondary)},
        {QStringLiteral("BROKERSFEE_PERCENT_ON"), sign(QStringLiteral("%"), ButtonTone::Primary)},
        {QStringLiteral("BROKERSFEE_PERCENT_OFF"), sign(QStringLiteral("%"), ButtonTone::Secondary)},
    };
}

} // namespace

void addPictures()
{
    platform::ui::addSkinPictures(brokeragePictures());
}

QPixmap picture(const QString& name)
{
    return platform::ui::skinPicture(name, &brokeragePictures);
}

} // namespace vd::brokerage_pictures
