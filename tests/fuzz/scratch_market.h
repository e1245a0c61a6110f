// The installation a fuzz input is read in: a market "ASX" with its price,
// information, incoming, watch-list and settings folders below a scratch
// folder, emptied before every input so that no input sees another's files.
// A fatal error the program would report (and end on) is thrown as
// FatalErrorReported instead, so the run goes on with the next input.
#pragma once

#include "vd/core/fatal_error.h"
#include "vd/core/unusable_place.h"

#include <QByteArrayView>
#include <QString>

#include <stdexcept>
#include <vector>

namespace vd_fuzz {

class FatalErrorReported : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Empties `scratch`, makes the market's folders and points the program's
// folders and contexts at them.
void prepareScratchMarket(const QString& scratch);

// Writes `bytes` to `path` (its folder must exist).
void writeInput(const QString& path, QByteArrayView bytes);

// The bytes of the file at `path`; nothing when it cannot be read.
QByteArray contentsOf(const QString& path);

// True when the file at `path` still holds `input`, or when its reader set
// it aside: then a file "<name>.damaged-<date-time>" beside it holds `input`
// whole. Either is a handled outcome of a reader that only reads.
bool keptWhole(const QString& path, QByteArrayView input);

// The input cut into `count` parts: the first 2 * (count - 1) bytes give
// the lengths of all parts but the last (16-bit, little-endian), the rest
// of the input follows part by part. A short input gives empty parts.
std::vector<QByteArrayView> splitInput(QByteArrayView input, int count);

// The input grown to a file of many records: the first two bytes give a
// repeat count (16-bit, little-endian; at least 1), the rest of the input
// follows that many times, the whole held to kMostGrownBytes. A short input
// reaches a record count the fuzzer's length cap would never let it write,
// such as a count past a reader's 16-bit limit.
inline constexpr qsizetype kMostGrownBytes = 4 * 1024 * 1024;
QByteArray grownInput(QByteArrayView input);

// Runs `read`, taking a reported or raised fatal error, or a place it cannot
// use (told in one box, the program going on), as the reader's refusal: for
// readers whose faults end the program by design (a line of an import file
// that cannot be converted, a damaged instruction) or that name a folder
// (an instruction's folder that is not there).
template <typename Read>
void refusedOrRead(Read&& read)
{
    try {
        read();
    } catch (const FatalErrorReported&) {
    } catch (const vd::FatalError&) {
    } catch (const vd::UnusablePlace&) {
    }
}

// Ends the run like a crash, so that the fuzzer keeps the input.
[[noreturn]] void endedTheProgram(const char* what);

// Runs `read`, a reader of a user's data file: however damaged the file,
// it never ends the program. In the scratch market nothing the program may
// end on (a locked file, a missing folder, a full disk) ever happens, so
// reaching the fatal reporter is a fault of the reader.
template <typename Read>
void readWithoutEnding(Read&& read)
{
    try {
        read();
    } catch (const FatalErrorReported& error) {
        endedTheProgram(error.what());
    } catch (const vd::FatalError& error) {
        endedTheProgram(error.what());
    }
}

} // namespace vd_fuzz
