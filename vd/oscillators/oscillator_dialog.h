// The common part of the oscillators' options dialogs: text boxes filled
// with their defaults at every opening, an optional check box that starts
// unticked, the message box titled "Duration Error" for refused entries, and
// the run of a dialog from its opening to the options text it builds.
//
// A scripted try types the boxes in order; a further entry "1" ticks the
// check box.
#pragma once

#include "vd/chart_items/IndicatorHandler.h"
#include "vd/core/fatal_error.h"
#include "vd/indicators/options_dialog.h"

#include <QLineEdit>

#include <initializer_list>
#include <optional>
#include <vector>

class QCheckBox;

namespace vd {

class OscillatorDialog : public OptionsDialog {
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

    OscillatorDialog(const char* formName, const QString& title, std::initializer_list<Box> boxes,
                     std::optional<Tick> tick = std::nullopt);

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

protected:
    void putDefaults() override;
    QString refusalTitle() const override { return QStringLiteral("Duration Error"); }
    QStringList entries() const override;
    void typeEntries(const QStringList& typed) override;

    QLineEdit* box(int index) const { return m_boxes.at(static_cast<std::size_t>(index)); }

private:
    std::vector<QLineEdit*> m_boxes;
    std::vector<QString> m_defaults;
    QCheckBox* m_tick = nullptr;
};

namespace dialog_checks {
// A duration typed into a box: numeric and, rounded half to even, from
// `lowest` to 32767.
bool durationPasses(const QString& typed, int lowest);
// A level typed into a box: numeric and, rounded half to even, from
// `lowest` to `highest`.
bool levelPasses(const QString& typed, int lowest, int highest);
// The whole number a passing level is written as.
QString levelText(const QString& typed);
// The end of an options text with levels: " days. Extremes, ", the bottom
// level, " & " and the top level, each as its whole number.
QString extremesText(const QString& bottom, const QString& top);
// Two passing periods with the smaller one first: they change places unless
// the first is smaller.
void smallerFirst(QString& first, QString& second);
} // namespace dialog_checks

} // namespace vd
