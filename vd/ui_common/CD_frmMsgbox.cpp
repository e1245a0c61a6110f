/*
 * Asks a question or gives a notice in a small modal box and returns the button chosen. VD_Msgbox
 * checks the kind, then offers the request to the modal seam, where a script may answer in place
 * of a user; otherwise it builds a fresh box, loads it, lets prepare place the buttons and texts,
 * and shows it. Buttons and keys all end in answerWith, which stores the answer and hides the box,
 * and VD_Msgbox reads it from there. The functions in msgbox hold the rules for each kind of box
 * and need no window.
 */
#include "vd/ui_common/CD_frmMsgbox.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/skin_style.h"
#include "platform/ui/twips.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/window_pictures.h"

#include <QLabel>

namespace vd {
namespace msgbox {

// Works from the right edge leftwards but inserts each place at the front, so the result reads
// left to right. With a right edge of 4275 and buttons 1005 wide, YesNo puts picNo at 3270 and
// picYes at 2205; YesNoCancel puts picCancel at 3270, picNo at 2205 and picYes at 1140. An unknown
// kind gives an empty list.
std::vector<ButtonPlace> buttonPlaces(int type, int rightEdge, int buttonWidth)
{
    constexpr int gap = 60;
    std::vector<const char*> rightToLeft;
    switch (type) {
    case CD_frmMsgbox::OkOnly:
        rightToLeft = {"picOK"};
        break;
    case CD_frmMsgbox::YesNo:
        rightToLeft = {"picNo", "picYes"};
        break;
    case CD_frmMsgbox::YesNoCancel:
        rightToLeft = {"picCancel", "picNo", "picYes"};
        break;
    default:
        return {};
    }
    std::vector<ButtonPlace> places;
    // Starts one gap too far right, because the loop takes off a gap with every button; the first
    // one then ends exactly at rightEdge.
    int left = rightEdge + gap;
    for (const char* button : rightToLeft) {
        left -= gap + buttonWidth;
        places.insert(places.begin(), {QString::fromLatin1(button), left});
    }
    return places;
}

// Gives the most cautious answer the kind offers: Cancel where there is one, else No, else Ok.
// VD_Msgbox also uses it for a box that closed without an answer.
int escapeAnswer(int type)
{
    switch (type) {
    case CD_frmMsgbox::YesNoCancel:
        return CD_frmMsgbox::Cancel;
    case CD_frmMsgbox::YesNo:
        return CD_frmMsgbox::No;
    default:
        return CD_frmMsgbox::Ok;
    }
}

// Both question kinds answer Yes; only a plain notice answers Ok.
int enterAnswer(int type)
{
    return type == CD_frmMsgbox::OkOnly ? CD_frmMsgbox::Ok : CD_frmMsgbox::Yes;
}

// VD_Msgbox relies on this check before it builds a box, since buttonPlaces has no buttons for
// other kinds and the user would have nothing to click.
bool isKnownKind(int type)
{
    return type == CD_frmMsgbox::OkOnly || type == CD_frmMsgbox::YesNoCancel || type == CD_frmMsgbox::YesNo;
}

// True only for answers that a button of this kind can give: 2 (Cancel) fits kind 3 but not kind
// 4, which has just Yes and No.
bool isAnswerOf(int type, int answer)
{
    switch (type) {
    case CD_frmMsgbox::OkOnly:
        return answer == CD_frmMsgbox::Ok;
    case CD_frmMsgbox::YesNo:
        return answer == CD_frmMsgbox::Yes || answer == CD_frmMsgbox::No;
    case CD_frmMsgbox::YesNoCancel:
        return answer == CD_frmMsgbox::Yes || answer == CD_frmMsgbox::No || answer == CD_frmMsgbox::Cancel;
    default:
        return false;
    }
}

} // namespace msgbox

namespace {

// The form's design, in twips.
constexpr int kFormWidth = 4440;
constexpr int kFormHeight = 1920;
constexpr int kMessageLeft = 135;
constexpr int kMessageWidth = 4140;
constexpr int kButtonTop = 1485;
constexpr int kButtonWidth = 1005;
// The button row ends at 1485 + 405 = 1890 twips, 30 above the form's lower edge.
constexpr int kButtonHeight = 405;

QLabel* makeLabel(const QString& name, QWidget* parent, const QFont& font, platform::ui::skin::Colour colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps Qt from reading a message that contains angle brackets as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, platform::ui::skin::colour(colour));
    label->setPalette(palette);
    return label;
}

// The left edge of 0 is only a start value; the button stays hidden until prepare moves it to its
// place and shows it.
platform::ui::ClickableLabel* makeButton(const QString& name, const QString& picture, QWidget* parent)
{
    auto* button = new platform::ui::ClickableLabel(name, parent);
    button->setPicture(vd::window_pictures::picture(picture));
    platform::ui::placeTwips(*button, 0, kButtonTop, kButtonWidth, kButtonHeight);
    button->hide();
    return button;
}

// Line breaks of the program's texts ("\r\n") as the label shows them.
QString displayText(const QString& text)
{
    QString shown = text;
    // The pair must go first: replacing single "\r" characters before it would turn each "\r\n"
    // into two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace

CD_frmMsgbox::CD_frmMsgbox()
    : Form(QStringLiteral("CD_frmMsgbox"), Placement::Window)
{
    setKeyPreview(true);
    setFixedSize(platform::ui::twipsToPixels(kFormWidth), platform::ui::twipsToPixels(kFormHeight));
    setPicture(vd::window_pictures::picture(QStringLiteral("MSGBOX_BACKGROUND")));

    using platform::ui::skin::Colour;
    QFont titleFont = platform::ui::skin::captionFont(8.25, true);
    // The named family is tried first, and the caption font's own families remain as fallbacks.
    titleFont.setFamilies(QStringList{QStringLiteral("MS Sans Serif")} + titleFont.families());
    lblTitle = makeLabel(QStringLiteral("lblTitle"), this, titleFont, Colour::Paper);
    platform::ui::placeTwips(*lblTitle, 120, 135, 4200, 255);

    lblMsg = makeLabel(QStringLiteral("lblMsg"), this, platform::ui::skin::captionFont(8.25, false), Colour::Ink);
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label ends at 495 + 875 = 1370 twips, which leaves 115 free above the buttons at 1485.
    platform::ui::placeTwips(*lblMsg, kMessageLeft, 495, kMessageWidth, 875);

    picYes = makeButton(QStringLiteral("picYes"), QStringLiteral("MSGBOX_YES"), this);
    picNo = makeButton(QStringLiteral("picNo"), QStringLiteral("MSGBOX_NO"), this);
    picCancel = makeButton(QStringLiteral("picCancel"), QStringLiteral("MSGBOX_CANCEL"), this);
    picOK = makeButton(QStringLiteral("picOK"), QStringLiteral("MSGBOX_OK"), this);
    connect(picOK, &platform::ui::ClickableLabel::clicked, this, &CD_frmMsgbox::picOK_Click);
    connect(picYes, &platform::ui::ClickableLabel::clicked, this, &CD_frmMsgbox::picYes_Click);
    connect(picNo, &platform::ui::ClickableLabel::clicked, this, &CD_frmMsgbox::picNo_Click);
    connect(picCancel, &platform::ui::ClickableLabel::clicked, this, &CD_frmMsgbox::picCancel_Click);
}

// Shows the buttons of the kind but hides none, so it expects a box not yet prepared for another
// kind; VD_Msgbox makes a new one for each call.
void CD_frmMsgbox::prepare(const QString& message, int type, const QString& title)
{
    // The buttons stand against the message label's right edge.
    const int rightEdge = static_cast<int>(platform::ui::roundHalfEven(double(kMessageLeft) + kMessageWidth));
    // Kept for Form_KeyUp, which needs the kind to turn Escape and Enter into an answer.
    m_type = type;
    for (const auto& place : msgbox::buttonPlaces(type, rightEdge, kButtonWidth)) {
        // The lookup goes by name and its result is used unchecked, so the names in buttonPlaces
        // must stay equal to those the constructor gives the buttons.
        auto* button = findChild<platform::ui::ClickableLabel*>(place.button);
        platform::ui::placeTwips(*button, place.left, kButtonTop, kButtonWidth, kButtonHeight);
        button->show();
    }
    lblMsg->setText(displayText(trimBlanks(message)));
    lblTitle->setText(displayText(trimBlanks(title)));
    centreOnScreen();
}

int CD_frmMsgbox::VD_Msgbox(const QString& mMessage, int mType, const QString& mTitle)
{
    return guarded("CD_frmMsgbox", "VD_Msgbox", [&] {
        if (!msgbox::isKnownKind(mType))
            VD_FAIL(QStringLiteral("No message box of kind %1").arg(mType));

        // The record carries the trimmed texts with their own line breaks; displayText is applied
        // only to what the labels show.
        platform::ui::ModalRecord request;
        request.box = platform::ui::ModalBox::MessageBox;
        request.title = trimBlanks(mTitle);
        request.text = trimBlanks(mMessage);
        request.type = mType;
        if (const auto scripted = platform::ui::modalSeam().intercept(request, msgbox::escapeAnswer(mType))) {
            // A script may answer only what a user could have clicked; a 6 (Yes) for a box of kind
            // 0, for example, is a fault.
            if (!msgbox::isAnswerOf(mType, scripted->toInt()))
                VD_FAIL(QStringLiteral("The script answered %1 to a message box of kind %2")
                            .arg(scripted->toString())
                            .arg(mType));
            return scripted->toInt();
        }

        CD_frmMsgbox box;
        box.Load();
        box.prepare(mMessage, mType, mTitle);
        box.ShowModal(platform::ui::NestedLoop::MessageBox);
        // A box closed by other means than its buttons and keys counts as Escape.
        const int answer = box.answer() != 0 ? box.answer() : msgbox::escapeAnswer(mType);
        // The answer is already copied to a local, so nothing is read from the box after it is
        // unloaded.
        box.Unload();
        return answer;
    });
}

// Stores the answer before hiding, so that it is in place when VD_Msgbox goes on after ShowModal.
void CD_frmMsgbox::answerWith(int answer)
{
    m_answer = answer;
    Hide();
}

void CD_frmMsgbox::picOK_Click()
{
    answerWith(Ok);
}

void CD_frmMsgbox::picYes_Click()
{
    answerWith(Yes);
}

void CD_frmMsgbox::picNo_Click()
{
    answerWith(No);
}

void CD_frmMsgbox::picCancel_Click()
{
    answerWith(Cancel);
}

void CD_frmMsgbox::Form_KeyUp(int keyCode, int shift)
{
    (void)shift;
    // Other keys do nothing. With a YesNo box Escape gives No and Enter gives Yes.
    if (keyCode == platform::ui::kKeyEscape)
        answerWith(msgbox::escapeAnswer(m_type));
    else if (keyCode == platform::ui::kKeyReturn)
        answerWith(msgbox::enterAnswer(m_type));
}

void CD_frmMsgbox::Form_MouseDown(int button, int shift, int x, int y)
{
    (void)shift;
    (void)x;
    (void)y;
    if (button == platform::ui::kLeftButton)
        UTIL_modForm::DragForm(*this);
}

} // namespace vd
