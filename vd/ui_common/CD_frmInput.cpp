/*
 * Asks for one name in a box that lives on the stack for a single call. InptBox loads and prepares
 * the box, offers the question to the modal seam, and runs the modal loop only when the seam gave
 * no answer at all. Scripted answers go through the same OK and quit handlers as clicks. Those
 * handlers record the outcome in m_answer and m_answered, from which result() works out the text
 * to return.
 */
#include "vd/ui_common/CD_frmInput.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/skin_style.h"
#include "platform/ui/twips.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/window_pictures.h"

#include <QLineEdit>

namespace vd {

namespace {

constexpr const char* kFormName = "CD_frmInput";
// The form's design, in twips.
constexpr int kFormWidth = 3105;
constexpr int kFormHeight = 1080;

} // namespace

CD_frmInput::CD_frmInput()
    : Form(QString::fromLatin1(kFormName), Placement::Window)
{
    setKeyPreview(true);
    setFixedSize(platform::ui::twipsToPixels(kFormWidth), platform::ui::twipsToPixels(kFormHeight));

    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setFrame(false);
    txtInput->setFont(platform::ui::skin::captionFont(8.25, false));
    platform::ui::placeTwips(*txtInput, 135, 705, 2355, 225);
    // The signal also fires when code sets a different text, so prepare and a restored old name
    // pass through txtInput_Change as well.
    connect(txtInput, &QLineEdit::textChanged, this, [this] { txtInput_Change(); });

    lblOK = new platform::ui::ClickableLabel(QStringLiteral("lblOK"), this);
    platform::ui::placeTwips(*lblOK, 2640, 600, 375, 375);
    connect(lblOK, &platform::ui::ClickableLabel::clicked, this, [this] { lblOK_Click(); });

    lblQuit = new platform::ui::ClickableLabel(QStringLiteral("lblQuit"), this);
    platform::ui::placeTwips(*lblQuit, 120, 120, 255, 135);
    connect(lblQuit, &platform::ui::ClickableLabel::clicked, this, [this] { lblQuit_Click(); });
}

void CD_frmInput::prepare(std::int16_t BoxId, std::int16_t MaxLength, const QString& ToEditText,
                          const inputbox::NameSources& namesInUse)
{
    // Checked before anything is changed, because the kind selects both the header picture and the
    // rules that checkName applies.
    if (!inputbox::isKnownKind(BoxId))
        VD_FAIL(QStringLiteral("No input box of kind %1").arg(BoxId));
    setPicture(vd::window_pictures::picture(inputbox::headerPicture(BoxId)));
    m_oldText = ToEditText;
    // Set directly because QLineEdit sends no textChanged when the new text equals the one it
    // already holds.
    m_answer = ToEditText;
    m_maxLength = MaxLength;
    m_kind = BoxId;
    m_sources = namesInUse;
    // Without this reset the loop in InptBox would not run and an earlier answer would be
    // returned.
    m_answered = false;
    txtInput->setText(ToEditText);
    UTIL_modForm::TEXTBOX_Highlight(*txtInput);
    centreOnScreen();
}

// m_answer follows every change of the text box, so it may hold a half-typed name; it counts only
// once m_answered is set.
QString CD_frmInput::result() const
{
    // Closed by other means than OK or cancel: nothing was accepted.
    if (!m_answered || m_answer == inputbox::kCancelMarker)
        return m_oldText;
    return m_answer;
}

QString CD_frmInput::InptBox(std::int16_t BoxId, std::int16_t MaxLength, const QString& ToEditText,
                             const inputbox::NameSources& namesInUse)
{
    return guarded(kFormName, "InptBox", [&] {
        CD_frmInput box;
        box.Load();
        box.prepare(BoxId, MaxLength, ToEditText, namesInUse);
        bool scripted = false;
        // Each pass offers one try. A refused name leaves the box unanswered, so the next pass
        // asks again, with the text and selection the refusal left behind.
        while (!box.answered()) {
            platform::ui::ModalRecord request;
            request.box = platform::ui::ModalBox::InputBox;
            request.type = BoxId;
            request.text = box.txtInput->text();
            request.details = {{QStringLiteral("header"), inputbox::headerPicture(BoxId)},
                               {QStringLiteral("maxLength"), int(MaxLength)},
                               {QStringLiteral("oldText"), ToEditText},
                               {QStringLiteral("selectedText"), box.txtInput->selectedText()}};
            const auto typed = platform::ui::modalSeam().intercept(request, QVariant());
            if (!typed)
                break;
            scripted = true;
            box.answerScripted(*typed);
        }
        // If a script ends after refused names only, the box is not shown: it stays unanswered and
        // the old text is returned.
        if (!scripted)
            box.ShowModal(platform::ui::NestedLoop::InputBox);
        const QString result = box.result();
        box.Unload();
        return result;
    });
}

void CD_frmInput::answerScripted(const QVariant& typed)
{
    // An empty string is still a valid QVariant, so it is checked as a typed name; only a QVariant
    // without a value cancels.
    if (!typed.isValid()) {
        lblQuit_Click();
        return;
    }
    txtInput->setText(typed.toString());
    lblOK_Click();
}

void CD_frmInput::txtInput_Change()
{
    guarded(kFormName, "txtInput_Change", [&] { m_answer = trimBlanks(txtInput->text()); });
}

void CD_frmInput::lblQuit_Click()
{
    guarded(kFormName, "lblQuit_Click", [&] {
        m_answer = inputbox::kCancelMarker;
        m_answered = true;
        // Hides instead of unloading, since InptBox still has to read the result and then unloads
        // the box itself.
        Hide();
    });
}

void CD_frmInput::lblOK_Click()
{
    guarded(kFormName, "lblOK_Click", [&] {
        // The check gets the text as it stands in the box, not the trimmed m_answer. When it
        // passes, the name it returns replaces m_answer.
        const inputbox::Verdict verdict = inputbox::checkName(m_kind, m_maxLength, txtInput->text(), m_sources);
        if (!verdict.refusal) {
            m_answer = verdict.answer;
            m_answered = true;
            Hide();
            return;
        }
        // From here on m_answered stays false and the box stays visible, so the user can try again
        // after the message.
        const inputbox::Refusal& refusal = *verdict.refusal;
        CD_frmMsgbox::VD_Msgbox(refusal.message, CD_frmMsgbox::OkOnly, refusal.title);
        switch (refusal.after) {
        case inputbox::TextBoxAfter::Unchanged:
            break;
        case inputbox::TextBoxAfter::RestoreOld:
            txtInput->setText(m_oldText);
            // The restored name is highlighted just like a refused one.
            [[fallthrough]];
        case inputbox::TextBoxAfter::SelectTyped:
            UTIL_modForm::TEXTBOX_Highlight(*txtInput);
            break;
        }
    });
}

void CD_frmInput::Form_KeyUp(int keyCode, int shift)
{
    (void)shift;
    // The keys share the handlers of the labels, so a name entered with Enter passes the same
    // check as one confirmed by a click.
    guarded(kFormName, "Form_KeyUp", [&] {
        if (keyCode == platform::ui::kKeyEscape)
            lblQuit_Click();
        else if (keyCode == platform::ui::kKeyReturn)
            lblOK_Click();
    });
}

void CD_frmInput::Form_MouseDown(int button, int shift, int x, int y)
{
    (void)shift;
    (void)x;
    (void)y;
    guarded(kFormName, "Form_MouseDown", [&] {
        if (button == platform::ui::kLeftButton)
            UTIL_modForm::DragForm(*this);
    });
}

} // namespace vd
