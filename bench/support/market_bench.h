// What the benchmarks over a whole market share: the program's folders and
// chart item classes set up for a market written into a temporary folder,
// and a run of the benchmarks beside `cat` of the market's files, the
// yardstick, with the ratio of the medians printed at the end.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace vd::bench {

// Points the price and information folders into `folder` (the information
// folder made), pins the clock to `today`, lets the modal seam answer every
// box and registers the indicator and oscillator classes.
void setUpMarket(const QString& folder, QDate today);

// Runs the benchmarks named on the command line offscreen, the last one
// BM_CatEveryFile (`cat` of `files()` to /dev/null, warm), then prints
// "<label> (medians)": the median of `measured` (the full name of its median
// row) over that of `cat`, against a target of at most 3. Returns main's
// exit code: 1 when a benchmark failed.
int runBesideCat(int argc, char** argv, const char* label, const std::string& measured,
                 std::function<const QStringList&()> files);

} // namespace vd::bench
