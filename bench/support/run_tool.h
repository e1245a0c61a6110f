// Runs a reference tool (sort, cat) for a benchmark to compare against.
#pragma once

#include <QStringList>

#include <string>
#include <vector>

namespace vd::bench {

// Runs the program with LC_ALL=C, its output thrown away, and waits for it;
// aborts when it cannot start or does not succeed.
void runTool(const std::vector<std::string>& arguments);

// `cat` of the files to /dev/null: the yardstick of the benchmarks that read
// a whole market.
void catFiles(const QStringList& files);

} // namespace vd::bench
