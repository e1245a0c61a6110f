// Finds the text of a window that does not fit where it is drawn: a label,
// button, grid cell, grid header or chart label whose text, measured with its
// own font, is wider than the part of its rectangle that the window shows, or
// that was already cut short with an ellipsis; and a row of a month calendar
// that is not shown whole.
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace vd_tools {

struct CutText {
    QString control;   // the control's path of object names below the window
    QString text;
    int needed = 0;    // pixels the text takes
    int available = 0; // pixels its control shows of it
};

// Every shown control below `window` (itself included) whose text is cut.
std::vector<CutText> cutTexts(QWidget& window);

// One line for a report: "<control>: "<text>" needs N px, has M".
QString describe(const CutText& cut);

} // namespace vd_tools
