// Progress handed to a bar that counts its steps in 16 bits: a count past
// 32,767 is scaled down, done and total alike, so that neither wraps to a
// negative number (which the bar refuses) and their ratio stays.
#pragma once

#include "vd/core/record_limit.h"

#include <cstdint>

namespace vd {

struct SixteenBitProgress {
    std::int16_t current = 0;
    std::int16_t total = 0;
};

// `done` of `total` steps (0 <= done <= total).
inline SixteenBitProgress sixteenBitProgress(qint64 done, qint64 total)
{
    const qint64 scale = total / record_limit::kMost16BitCount + 1;
    return {static_cast<std::int16_t>(done / scale), static_cast<std::int16_t>(total / scale)};
}

} // namespace vd
