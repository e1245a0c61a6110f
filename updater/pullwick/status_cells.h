// The texts of a download's row in the status window.
#pragma once

#include <QString>

namespace pullwick {

// "<n> bytes".
QString bytesText(qint64 bytes);
// current / max x 100, rounded to 2 decimal places with halves to the even
// digit, without trailing zeros, and "%": 512 of 2048 is "25%", 91 of 200 is
// "45.5%". `max` must be above 0.
QString percentageText(qint64 current, qint64 max);

} // namespace pullwick
