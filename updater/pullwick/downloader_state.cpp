/*
 * Holds the single state object of a run, makes its windows on demand and ends the run. Window
 * code and signal handling reach the same object through downloader(), so an end started anywhere
 * is seen everywhere through Ended.
 */
#include "updater/pullwick/downloader_state.h"

#include "updater/pullwick/frmConnect.h"
#include "updater/pullwick/frmSelect.h"
#include "updater/pullwick/frmStatus.h"

#include "vd/core/modAPI.h"

#include <QEventLoop>

namespace pullwick {

DownloaderState::DownloaderState()
    : ConnectionTest(&vd::modAPI::InternetConnection)
{
}

// Defaulted here, where the three window classes are complete, because the unique_ptr members need
// that to delete them.
DownloaderState::~DownloaderState() = default;
DownloaderState& DownloaderState::operator=(DownloaderState&&) = default;

DownloaderState& downloader()
{
    static DownloaderState state;
    return state;
}

void resetDownloader()
{
    // The windows go first, while the data they read through downloader() still stands. The move
    // assignment alone would replace Entries and the folders before them.
    auto& state = downloader();
    state.Select.reset();
    state.Status.reset();
    state.Connect.reset();
    state = DownloaderState();
}

frmSelect& selectForm()
{
    auto& state = downloader();
    if (!state.Select)
        state.Select = std::make_unique<frmSelect>();
    return *state.Select;
}

frmStatus& statusForm()
{
    auto& state = downloader();
    if (!state.Status)
        state.Status = std::make_unique<frmStatus>();
    return *state.Status;
}

frmConnect& connectForm()
{
    auto& state = downloader();
    if (!state.Connect)
        state.Connect = std::make_unique<frmConnect>();
    return *state.Connect;
}

void endProgram()
{
    auto& state = downloader();
    if (state.Ended)
        return;
    // Set before anything else, so that a call made again from a closing window or from the hook
    // returns at once and EndHook runs once per run.
    state.Ended = true;
    state.ListDone = true;
    state.Patches.discardWaiting();
    if (state.ListWait)
        state.ListWait->quit();
    if (state.EndHook)
        state.EndHook();
}

bool programEnded()
{
    return downloader().Ended;
}

} // namespace pullwick
