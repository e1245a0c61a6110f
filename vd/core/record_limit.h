// The writer's side of a counted file's limit. A file whose records are
// counted in 16 bits is read only up to the most that count holds; a file
// with more is set aside as damaged (damaged_file.h). So a writer never makes
// a file its own reader would refuse: a save that would pass the limit is
// refused before the file is touched, and the user is told why.
#pragma once

#include <QString>

namespace vd::record_limit {

// The most records a file counted with a signed 16-bit number holds.
inline constexpr qint64 kMost16BitCount = 32'767;

// True when `count` records (what the file would hold after the save) lie
// within `most`. Otherwise tells the user, with one message box, that the
// file at `path` holds at most `most` `records` (a plural noun such as
// "filter sets"), that nothing was saved and the file is as it was, and
// returns false; the caller then writes nothing.
bool fits(const QString& path, qint64 count, qint64 most, const QString& records);

} // namespace vd::record_limit
