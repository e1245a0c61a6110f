// The common part of the chart items' options dialogs: a borderless form
// with text boxes (or a list) and the labels lblOK and lblExit as its
// buttons. OK (or Enter) checks the entries: when they pass, the dialog
// hides; otherwise the dialog's message is shown and the dialog stays open
// with the entries as typed. Exit (or Escape) marks the dialog cancelled and
// hides it. A left-button press on the surface drags the form, and a text
// box selects its whole text when it gets the focus.
//
// Most dialogs are made of captioned text boxes, filled with their defaults
// at every opening, and an optional check box that starts unticked; a dialog
// with other controls puts its own defaults and entries in.
//
// The dialogs go through the modal seam: a script types the entries of each
// try and presses OK, or leaves with Exit. A try types the boxes in order; a
// further entry "1" ticks the check box.
#pragma once

#include "vd/chart_items/IndicatorHandler.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/dialog_form.h"

#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class OptionsDialog : public DialogForm {
    Q_OBJECT
public:
    struct Box {
        const char* name;
        const char* caption;
        const char* defaultText;
    };
    struct Tick {
        const char* name;
        const char* caption;
    };

    // `formName` names the form and its errors; `title` is shown at the top,
    // above `boxes` (one row each, in order) and the check box `tick`.
    OptionsDialog(const char* formName, const QString& title, std::initializer_list<Box> boxes = {},
                  std::optional<Tick> tick = std::nullopt);

    bool cancelled() const { return m_cancelled; }

    // The text of box `index` (in the order given) with the blanks around it removed.
    QString trimmed(int index) const;
    bool ticked() const;

    // Shows a new dialog of type `Dialog` and answers "CANCEL" when it was
    // left with Exit, else `build(dialog)`; the dialog is unloaded before
    // the answer is returned. Errors go to the fatal error reporter under
    // the form's name and `method`.
    template <typename Dialog, typename Build>
    static QString invoke(const char* method, Build build)
    {
        return guarded(Dialog::kFormName, method, [&] {
            Dialog dialog;
            dialog.run();
            QString result = IndicatorToken::Cancel;
            if (!dialog.cancelled())
                result = build(dialog);
            dialog.Unload();
            return result;
        });
    }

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
    virtual void putDefaults();
    // True when every entry passes the dialog's checks.
    virtual bool entriesPass() const = 0;
    virtual QString refusalMessage() const = 0;
    virtual QString refusalTitle() const = 0;
    // What the controls hold, and a scripted try typed into them, in order.
    virtual QStringList entries() const;
    virtual void typeEntries(const QStringList& typed);

    QLineEdit* box(int index) const { return m_boxes.at(static_cast<std::size_t>(index)); }
    const char* formName() const { return m_formName; }

    void cancelAction() override { lblExit_Click(); }
    void okAction() override { lblOK_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A captioned text box at row `row` (from 0) that highlights its text on focus.
    QLineEdit* addTextBox(const QString& name, const QString& caption, int row);
    void addTick(const Tick& tick, int row);
    // Moves the buttons down when the rows need more room than the form has.
    void growForRows(int rows);

    const char* m_formName;
    std::vector<QLineEdit*> m_boxes;
    std::vector<QString> m_defaults;
    QCheckBox* m_tick = nullptr;
    bool m_cancelled = false;
    bool m_hidden = false;
};

} // namespace vd
