// The installation a fuzz input is read in: a market "ASX" with its price,
// information, incoming, watch-list and settings folders below a scratch
// folder, emptied before every input so that no input sees another's files.
// A fatal error the program would report (and end on) is thrown as
// FatalErrorReported instead, so the run goes on with the next input.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <stdexcept>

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

// Runs `read`, taking a reported fatal error as the reader's refusal.
template <typename Read>
void refusedOrRead(Read&& read)
{
    try {
        read();
    } catch (const FatalErrorReported&) {
    }
}

} // namespace vd_fuzz
