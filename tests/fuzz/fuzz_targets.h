// The readers of bytes from outside the program, each driven the way the
// program drives it on a file it did not write: a broker's price file, a
// user's data file after a disk fault, an update list from the network.
// Every fuzz target runs one of them; the corpus test replays every kept
// input through the same function.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <span>
#include <string_view>

namespace vd_fuzz {

// Runs one reader on `input` in the scratch folder `scratch`, which holds
// nothing else of value. A reader may refuse the input with its own error;
// anything it writes must stay below `scratch`.
using Exercise = void (*)(QByteArrayView input, const QString& scratch);

struct FuzzTarget {
    const char* name;
    Exercise exercise;
};

std::span<const FuzzTarget> fuzzTargets();
// nullptr when no target has that name.
const FuzzTarget* findFuzzTarget(std::string_view name);

} // namespace vd_fuzz
