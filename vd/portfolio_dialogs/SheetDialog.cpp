/*
 * Gives the derived sheets their buttons, page backgrounds, help, dragging and message display.
 * addButton remembers a face and puts a click label over its area; drawPage later paints the
 * remembered faces into a pixmap together with the title, the wells and the captions. A sheet must
 * therefore add its buttons before it draws a page. The help and mouse handlers run inside
 * guarded, under the form's own name.
 */
#include "vd/portfolio_dialogs/SheetDialog.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/skin_style.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/TransactionDialog.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/dialog_controls.h"

#include <QPainter>

namespace vd {

namespace {
namespace skin = platform::ui::skin;
constexpr int kAccentBand = 8;
constexpr int kHelpSize = 27;
constexpr int kHelpGap = 8;
} // namespace

SheetDialog::SheetDialog(const QString& formName, const QString& title, ManagementServices services)
    : DialogForm(formName)
    , m_services(std::move(services))
{
    setWindowTitle(title);
}

platform::ui::ClickableLabel* SheetDialog::addButton(const char* name, const QRect& area, const QString& face,
                                                     const QString& toolTip)
{
    m_faces.emplace_back(area, face);
    return dialog_controls::buttonOver(QString::fromLatin1(name), area, toolTip, this);
}

void SheetDialog::addHelpButton(int bandTop, int buttonsLeft)
{
    // Works back from the left edge of the other buttons: with those at 200 the help button starts
    // at 200 - 8 - 27 = 165.
    const int left = buttonsLeft - kHelpGap - kHelpSize;
    lblHelp = addButton("lblHelp", QRect(left, bandTop + 8, kHelpSize, kHelpSize), QStringLiteral("?"),
                        QStringLiteral("help"));
    connect(lblHelp, &platform::ui::ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
}

QPixmap SheetDialog::drawPage(const QSize& size, int bandTop, const PageArt& art) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    skin::paintDialogBackground(painter, image.rect(), kAccentBand, bandTop);
    for (const QRect& well : art.wells) {
        // The well reaches past the field by 2 pixels at the left and 1 elsewhere: a field of 273
        // by 20 gets a well of 276 by 22.
        const QRect edge = well.adjusted(-2, -1, 1, 1);
        painter.fillRect(edge, Qt::white);
        painter.setPen(skin::colour(skin::Colour::GreyDark));
        // A one pixel pen makes drawRect cover one pixel more each way than the rectangle, so it
        // is shrunk by 1 to keep the line on the well.
        painter.drawRect(edge.adjusted(0, 0, -1, -1));
    }
    painter.setPen(skin::colour(skin::Colour::Ink));
    painter.setFont(skin::captionFont(9, false));
    for (const auto& [area, text] : art.captions)
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
    // The sheet's title stands at the left of the button band, its buttons at the right.
    painter.setPen(skin::colour(skin::Colour::Navy));
    painter.setFont(skin::captionFont(10, true));
    painter.drawText(QRect(12, bandTop, size.width() / 2, size.height() - bandTop), Qt::AlignLeft | Qt::AlignVCenter,
                     windowTitle().toLower());
    // The face text also picks the look: exactly OK is drawn as the primary button.
    for (const auto& [area, face] : m_faces)
        skin::paintButton(painter, area, face,
                          face == QStringLiteral("OK") ? skin::ButtonTone::Primary : skin::ButtonTone::Secondary);
    painter.end();
    return QPixmap::fromImage(image);
}

void SheetDialog::lblHelp_Click()
{
    guarded(qPrintable(Name()), "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

// Looked up on each call, so the result follows the portfolio selection.
PortfolioEntry* SheetDialog::currentPortfolio()
{
    return portfolioAtPosition(portfolios().CurrentPortfolio);
}

void SheetDialog::showMessages(const QStringList& messages)
{
    for (const QString& message : messages)
        CD_frmExceptionHandler::EXCEPTION_Add(message);
    CD_frmExceptionHandler::EXCEPTION_Display();
}

void SheetDialog::Form_MouseDown(int button, int shift, int x, int y)
{
    guarded(qPrintable(Name()), "Form_MouseDown", [&] { DialogForm::Form_MouseDown(button, shift, x, y); });
}

} // namespace vd
