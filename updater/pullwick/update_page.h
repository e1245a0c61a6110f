// The summary page the selection window shows first.
#pragma once

#include <QString>

namespace pullwick {

QString summaryPage(int updates);

} // namespace pullwick
