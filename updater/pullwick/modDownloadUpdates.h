// The downloader's run: check the connection, fetch the update list, let
// the user choose in the selection window, download the chosen patches into
// Data/Update/ and mark each in the registry.
#pragma once

#include "vd/core/guarded_folder.h"

#include <QString>

namespace pullwick::modDownloadUpdates {

// The files of the work folder: the last update list, and the page the
// selection window shows.
inline const QString kUpdateListName = QStringLiteral("Updates.pml");
inline const QString kInfoPageName = QStringLiteral("tempUpdateInfo.html");

// The address below which the list ("updates.php") and the patches lie:
// the one built in, or the one the environment variable
// PULLWICK_UPDATE_URL gives (always ending in "/").
QString updateBaseUrl();

void Main();
void DOWNLOAD_Updates();
// Ends the run: the list wait stops, the transfer object goes, the windows
// close and the program ends.
void CLOSE_Downloader();
// Fills the offered updates from a list file; false when it does not exist.
bool READ_UpdateList(const QString& path);
// The whole file, one character per byte.
QString READ_File(const QString& path);
// Replaces the file `name` of the open folder with the text and a line
// break (CR LF), as updater/guarded_files.h writes files.
void WRITE_File(const vd::GuardedFolder& folder, const QString& name, const QString& text);

} // namespace pullwick::modDownloadUpdates
