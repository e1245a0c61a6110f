// The date labels under a pane's X axis for X points first..last, from the
// date of each X point. By the span last - first: a day label ("7/3") at
// every point up to 7, every second point up to 14, every third up to 22;
// from 23 on one label per month, at the first point of the month whose day
// is 5 or less after a point whose day was above 5: the year in January,
// else the month's whole name (span up to 90), its abbreviation (up to 180)
// or the abbreviation's first letter. A span below 0 gives no label.
#pragma once

#include "vd/core/ole_date.h"

#include <QLocale>
#include <QString>

#include <vector>

namespace vd {

struct DateLabel {
    int x = 0;
    QString text;
    bool operator==(const DateLabel&) const = default;
};

// `dates` holds the date of X point x at index x; a point outside it is a
// fatal error of the caller's procedure. Month names come from `locale`.
std::vector<DateLabel> dateLabels(int first, int last, const std::vector<OleDate>& dates, const QLocale& locale);

} // namespace vd
