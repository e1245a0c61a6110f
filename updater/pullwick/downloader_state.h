// What the downloader keeps for its run: the offered updates, its work
// folder, the flags of the run, the count of patch downloads, its three
// windows, and how the program ends.
#pragma once

#include "updater/pullwick/patch_order.h"
#include "updater/pullwick/update_list.h"

#include "vd/core/guarded_folder.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QEventLoop;

namespace pullwick {

class frmSelect;
class frmStatus;
class frmConnect;

struct DownloaderState {
    DownloaderState();
    ~DownloaderState();
    DownloaderState& operator=(DownloaderState&&);

    std::vector<UpdateListEntry> Entries{1}; // numbered from 1; element 0 is never used
    // The update folder "<program>/Data/Update" and the work folder "Temp"
    // below it, each opened once through its guard when the run starts;
    // everything the run writes or removes in them goes through these.
    vd::GuardedFolder UpdateFolder;
    vd::GuardedFolder WorkFolder;
    bool ListDone = false;                   // the list download finished, or the downloader closes
    bool DownloadChosen = false;             // the user pressed "Download Selected"
    bool Ended = false;                      // the program has ended
    // Patch downloads started, finished (stored or failed) and stored.
    int StartedDownloads = 0;
    int FinishedDownloads = 0;
    int StoredPatches = 0;
    // The started patch downloads in the order their patches are stored.
    PatchOrder Patches;
    // A patch of the run could not be stored: the later ones are not
    // stored either, so that no series is left with a gap.
    bool PatchMissed = false;
    QEventLoop* ListWait = nullptr; // runs while the list downloads

    // Whether the computer is on line (the platform's test unless a test sets its own).
    std::function<bool()> ConnectionTest;
    // What ending the program does beyond marking the run ended (the
    // program leaves its event loop).
    std::function<void()> EndHook;

    std::unique_ptr<frmSelect> Select;
    std::unique_ptr<frmStatus> Status;
    std::unique_ptr<frmConnect> Connect;
};

DownloaderState& downloader();
// Closes the windows and forgets everything: the program's last step
// before its application object goes, and the tests' between runs.
void resetDownloader();

// The three windows, made on first use.
frmSelect& selectForm();
frmStatus& statusForm();
frmConnect& connectForm();

// Ends the program: nothing more happens in this run.
void endProgram();
bool programEnded();

} // namespace pullwick
