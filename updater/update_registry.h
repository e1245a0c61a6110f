// Registry names shared by the downloader and the launcher (below
// HKEY_LOCAL_MACHINE): the revisions of the two patch series, and one mark
// per downloaded patch, named "<name>.pmu" and holding "DOWNLOADED".
#pragma once

#include <QString>

namespace updater {

inline const QString kVendrelKey = QStringLiteral("SOFTWARE\\Pemrick\\Vendrel\\");
inline const QString kDownloadMarksKey = QStringLiteral("SOFTWARE\\Pemrick\\Vendrel\\Updates\\");
inline const QString kDownloadedMark = QStringLiteral("DOWNLOADED");

} // namespace updater
