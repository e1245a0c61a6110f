// The common part of the chart items' options dialogs: a borderless form
// with text boxes (or a list) and the labels lblOK and lblExit as its
// buttons. OK (or Enter) checks the entries: when they pass, the dialog
// hides; otherwise the dialog's message is shown and the dialog stays open
// with the entries as typed. Exit (or Escape) marks the dialog cancelled and
// hides it. A left-button press on the surface drags the form, and a text
// box selects its whole text when it gets the focus.
//
// The dialogs go through the modal seam: a script types the entries of each
// try and presses OK, or leaves with Exit.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <QStringList>

class QLineEdit;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class OptionsDialog : public DialogForm {
    Q_OBJECT
public:
    // `formName` names the form and its errors; `title` is shown at the top.
    OptionsDialog(const char* formName, const QString& title);

    bool cancelled() const { return m_cancelled; }

    // Loads the dialog with its default entries, not yet shown.
    void prepare();
    // Clears the cancelled flag, puts the defaults in and shows the dialog
    // modally (or plays a script's tries) until it hides.
    void run();

    // Event handlers.
    void lblOK_Click();
    void lblExit_Click();

    platform::ui::ClickableLabel* lblOK = nullptr;
    platform::ui::ClickableLabel* lblExit = nullptr;

protected:
    virtual void putDefaults() = 0;
    // True when every entry passes the dialog's checks.
    virtual bool entriesPass() const = 0;
    virtual QString refusalMessage() const = 0;
    virtual QString refusalTitle() const = 0;
    // What the boxes hold, and a scripted try typed into them, in order.
    virtual QStringList entries() const = 0;
    virtual void typeEntries(const QStringList& typed) = 0;

    // A captioned text box at row `row` (from 0) that highlights its text on focus.
    QLineEdit* addTextBox(const QString& name, const QString& caption, int row);
    const char* formName() const { return m_formName; }

    void cancelAction() override { lblExit_Click(); }
    void okAction() override { lblOK_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const char* m_formName;
    bool m_cancelled = false;
    bool m_hidden = false;
};

} // namespace vd
