// Counts in the portfolio engine's messages: a whole number with a comma
// between each group of three digits, whatever the user's locale ("32,767").
#pragma once

#include <QLocale>
#include <QString>

namespace vd::count_text {

inline QString thousands(qint64 n) { return QLocale(QLocale::English).toString(n); }

} // namespace vd::count_text
