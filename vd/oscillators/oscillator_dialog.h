// The common part of the oscillators' options dialogs: the message box
// titled "Duration Error" for refused entries, and the checks of the typed
// durations and levels.
#pragma once

#include "vd/chart_items/options_dialog.h"

#include <QLineEdit>

namespace vd {

class OscillatorDialog : public OptionsDialog {
public:
    using OptionsDialog::OptionsDialog;

protected:
    QString refusalTitle() const override { return QStringLiteral("Duration Error"); }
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
