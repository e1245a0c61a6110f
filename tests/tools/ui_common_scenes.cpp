// Scenes of the common dialogs and interface utilities: the message box in
// its three kinds, the drawn frames, the toolbar tile and a sheet of every
// picture the program draws for itself.
#include "tests/tools/render_registry.h"

#include "platform/ui/form.h"
#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"
#include "vd/shell/shell_pictures.h"
#include "vd/ui_common/CD_frmAbout.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmSplash.h"
#include "vd/ui_common/border_pictures.h"
#include "vd/ui_common/modGraphics.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using platform::ui::Form;
using namespace vd;

// Load comes before prepare, so that the message, kind and title go into a dialog that is already
// set up. Nothing here deletes the box; the raw pointer is handed on to whoever asked for the
// scene.
QWidget* messageBox(const QString& message, int type, const QString& title)
{
    auto* box = new CD_frmMsgbox;
    box->Load();
    box->prepare(message, type, title);
    return box;
}

// A form of the given name and size, on the views' surface colour.
Form* surfaceForm(const QString& name, QSize size, Form::Placement placement = Form::Placement::Window)
{
    auto* form = new Form(name, placement);
    form->resize(size);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, platform::ui::skin::colour(platform::ui::skin::Colour::Surface));
    form->setPalette(palette);
    return form;
}

// The label is a child of the form, which therefore deletes it. Name and geometry are set here
// because the callers go on to pass the pane to Border_Object, which receives nothing but the form
// and the pane.
QWidget* pane(Form* form, const QString& name, const QRect& geometry, const QString& caption)
{
    auto* control = new QLabel(caption, form);
    control->setObjectName(name);
    control->setGeometry(geometry);
    control->setAlignment(Qt::AlignCenter);
    // A child widget does not fill itself with its Window colour by default; without this the
    // form's surface would show through and the white set below would have no effect.
    control->setAutoFillBackground(true);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, Qt::white);
    control->setPalette(palette);
    return control;
}

// Lays out the skin pictures and then the border pictures, four to a row. One running cell count
// serves both loops, so the border pictures follow straight on without starting a new row.
QWidget* pictureSheet()
{
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    int cell = 0;
    auto add = [&](const QString& name, const QPixmap& picture) {
        // Adding to the two layouts gives the labels to box and box to sheet, so deleting the
        // sheet frees them all.
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        auto* image = new QLabel;
        image->setPixmap(picture);
        column->addWidget(image);
        // A null pixmap measures 0 x 0, so a name without a picture would still take up a cell,
        // captioned with that size.
        const QString caption = QStringLiteral("%1 (%2 x %3)").arg(name).arg(picture.width()).arg(picture.height());
        column->addWidget(new QLabel(caption));
        // Row and column both come from the count: cell 5, the sixth picture, goes to row 1,
        // column 1.
        grid->addWidget(box, cell / 4, cell % 4);
        ++cell;
    };
    // Has to run before the loop below, which asks for the names just once; a picture added later
    // would be absent from the sheet.
    vd::shell_pictures::addEveryPicture();
    for (const QString& name : platform::ui::skinPictureNames())
        add(name, platform::ui::skinPicture(name));
    for (const QString& name : borderPictureNames())
        add(name, borderPicture(name));
    return sheet;
}

} // namespace

VD_RENDERABLE("CD_frmMsgbox-ok")
{
    return messageBox(QStringLiteral("Vendrel operates best on screen resolutions above 800x600 pixels. It is "
                                     "strongly recommended that you increase your screen resolution."),
                      CD_frmMsgbox::OkOnly, QStringLiteral("Increase Screen Resolution"));
}

VD_RENDERABLE("CD_frmMsgbox-yesno")
{
    return messageBox(QStringLiteral("Are you sure you want to quit?"), CD_frmMsgbox::YesNo,
                      QStringLiteral("Quit Confirmation"));
}

VD_RENDERABLE("CD_frmMsgbox-yesnocancel")
{
    return messageBox(QStringLiteral("Do you wish to keep the transactions associated with this symbol?"),
                      CD_frmMsgbox::YesNoCancel, QStringLiteral("Delete Transactions?"));
}

VD_RENDERABLE("CD_frmMsgbox-fatal")
{
    return messageBox(QStringLiteral("An error has occurred. Help us improve this product by submitting an error "
                                     "report. Would you like to do this now? (Sent via your default email "
                                     "client)\r\nVendrel will now exit."),
                      CD_frmMsgbox::YesNo, QStringLiteral("Fatal Program Error"));
}

VD_RENDERABLE("modGraphics-panes")
{
    Form* form = surfaceForm(QStringLiteral("VIEW_frmPortfolio"), QSize(720, 420));
    // Two panes stand over a wide one, 28 pixels apart both ways: 16 + 420 + 28 = 464 and 16 + 220
    // + 28 = 264. The lower pane ends at 16 + 684 = 700, level with the upper right one at 464 +
    // 236.
    const QRect layout[] = {QRect(16, 16, 420, 220), QRect(464, 16, 236, 220), QRect(16, 264, 684, 132)};
    int number = 0;
    for (const QRect& geometry : layout) {
        QWidget* control = pane(form, QStringLiteral("picPane%1").arg(number++), geometry, QStringLiteral("pane"));
        modGraphics::Border_Object(*form, *control);
    }
    return form;
}

VD_RENDERABLE("modGraphics-menu")
{
    Form* form = surfaceForm(QStringLiteral("CD_frmMenu"), QSize(220, 160));
    QWidget* grid = pane(form, QStringLiteral("lstMenu"), QRect(12, 12, 196, 136), QStringLiteral("menu"));
    modGraphics::Border_Object(*form, *grid);
    return form;
}

VD_RENDERABLE("modGraphics-status-strips")
{
    auto* both = new QWidget;
    auto* column = new QVBoxLayout(both);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const struct {
        const char* form;
        int height;
    } strips[] = {{"VIEW_frmWeb", 53}, {"VIEW_frmMarket", 21}};
    for (const auto& strip : strips) {
        // The extra 40 leaves 16 pixels above the pane and 24 below it: the strip of 53 sits in a
        // form 93 high, from 16 to 69.
        Form* form =
            surfaceForm(QString::fromLatin1(strip.form), QSize(640, strip.height + 40), Form::Placement::Hosted);
        // A fixed size keeps the column layout from stretching or squeezing the form once the
        // border has been made for this geometry.
        form->setFixedSize(640, strip.height + 40);
        QWidget* status = pane(form, QStringLiteral("picStatus"), QRect(16, 16, 600, strip.height),
                               QString::fromLatin1(strip.form));
        modGraphics::Border_Object(*form, *status);
        column->addWidget(form);
    }
    return both;
}

VD_RENDERABLE("modGraphics-toolbar-tile")
{
    // The form is exactly as high as the 27 passed to Tile_ResPicture and as wide as the scene's
    // screen.
    Form* form = surfaceForm(QStringLiteral("TOOLBAR_frmTop"), QSize(vd_tools::sceneScreen().width(), 27));
    modGraphics::Tile_ResPicture(*form, QStringLiteral("SKIN_TILE"), 75, 27, true);
    return form;
}

VD_RENDERABLE("skin-pictures")
{
    return pictureSheet();
}

VD_RENDERABLE("CD_frmSplash")
{
    auto* splash = new vd::CD_frmSplash;
    splash->lblInfo->setText(QStringLiteral("Initialising Indicators and Oscillators..."));
    return splash;
}

VD_RENDERABLE("CD_frmAbout")
{
    auto* about = new vd::CD_frmAbout;
    about->Load();
    return about;
}
