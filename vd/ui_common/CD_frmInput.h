// The name input box: the one dialog for naming a saved thing (a new watch
// list, filter set or chart set, or a new name for one of these or for a
// portfolio). It shows the header picture of its purpose, checks the name
// on OK (inputbox::checkName) and stays open, with a message, until a name
// passes or the user cancels. Shown modally through the modal seam.
#pragma once

#include "platform/ui/form.h"
#include "vd/ui_common/input_box_checks.h"

#include <QString>

#include <cstdint>

class QLineEdit;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmInput : public platform::ui::Form {
    Q_OBJECT
public:
    CD_frmInput();

    // Asks for a name of kind `BoxId` (an InputBoxKind) and returns the
    // accepted name, in file-name form for watch lists and chart sets, or
    // `ToEditText` when the user cancelled. `MaxLength` limits the typed text;
    // `namesInUse` gives the names a new one must differ from (the caller
    // fills the source its kind asks).
    static QString InptBox(std::int16_t BoxId, std::int16_t MaxLength, const QString& ToEditText,
                           const inputbox::NameSources& namesInUse);

    // Sets the box up for one question, ready to show.
    void prepare(std::int16_t BoxId, std::int16_t MaxLength, const QString& ToEditText,
                 const inputbox::NameSources& namesInUse);
    // True once OK accepted a name or the box was cancelled.
    bool answered() const { return m_answered; }
    // The result of the question: the answer, or the old text after a cancel.
    QString result() const;

protected:
    void Form_KeyUp(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, int x, int y) override;

private:
    void lblOK_Click();
    void lblQuit_Click();
    void txtInput_Change();
    // One scripted try: the text typed and OK, or a cancel (an invalid answer).
    void answerScripted(const QVariant& typed);

    QLineEdit* txtInput;
    platform::ui::ClickableLabel* lblOK;
    platform::ui::ClickableLabel* lblQuit;
    QString m_oldText;
    QString m_answer;
    std::int16_t m_maxLength = 0;
    std::int16_t m_kind = 0;
    bool m_answered = false;
    inputbox::NameSources m_sources;
};

} // namespace vd
