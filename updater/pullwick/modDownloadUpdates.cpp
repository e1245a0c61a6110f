#include "updater/pullwick/modDownloadUpdates.h"

#include "updater/pullwick/downloader_state.h"
#include "updater/pullwick/frmConnect.h"
#include "updater/pullwick/frmSelect.h"
#include "updater/pullwick/frmStatus.h"
#include "updater/guarded_files.h"
#include "updater/update_registry.h"

#include "platform/com/automation.h"
#include "platform/com/server_library.h"
#include "platform/ui/platform_message_box.h"
#include "vd/core/installation.h"
#include "vd/core/installation_folders.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modRegistry.h"
#include "vd/core/record_codec.h"

#include <QEventLoop>
#include <QFile>

namespace pullwick::modDownloadUpdates {

namespace {

const QString kBuiltInBaseUrl = QStringLiteral("https://updates.pemrick.example/html/products/Vendrel/updates/");
constexpr int kFileDownload = 1; // dftFile
// The update list is a few lines of text; a server that sends more is cut
// off here. A patch carries no size in the list, so it keeps the transfer
// library's own generous limit (a size limit of 0).
constexpr int kUpdateListSizeLimit = 4 << 20;

void message(const QString& text, const QString& title)
{
    platform::ui::platformMessageBox(text, title);
}

// Starts one download of at most `sizeLimit` bytes (0: the transfer
// library's own limit); a download the transfer object refuses or cannot
// start gives false.
bool startDownload(const QString& key, const QString& url, const QString& data, int sizeLimit)
{
    auto& transfer = selectForm().AsyncDownloader;
    if (!transfer)
        return false;
    try {
        using platform::com::Variant;
        platform::com::callByName(transfer.get(), QStringLiteral("SizeLimit"), platform::com::DISPATCH_PROPERTYPUT,
                                  {Variant(sizeLimit)});
        return platform::com::callByName(transfer.get(), QStringLiteral("DownloadFile"),
                                         platform::com::DISPATCH_METHOD,
                                         {Variant(key), Variant(url), Variant(kFileDownload), Variant(data)})
            .toBool();
    } catch (const platform::com::AutomationError&) {
        return false;
    }
}

// Opens the update folder and the work folder below it, once, through
// their guard; the reason when either is refused, else nothing. What a run
// that was killed between a copy and its rename left under a temporary name
// goes first: such a file is never a whole patch, list or page.
QString openFolders()
{
    auto& state = downloader();
    const QString program = vd::installationFolder();
    state.UpdateFolder = vd::GuardedFolder::open(program, vd::folders::pathBelow(program, vd::folders::kUpdate));
    state.WorkFolder = state.UpdateFolder.subfolder(vd::folders::lastLevel(vd::folders::kUpdateWork));
    if (!state.WorkFolder.isOpen())
        return state.WorkFolder.refusal();
    updater::removeTemporaryFiles(state.UpdateFolder);
    updater::removeTemporaryFiles(state.WorkFolder);
    return QString();
}

void waitForTheList()
{
    auto& state = downloader();
    if (state.ListDone)
        return;
    QEventLoop wait;
    state.ListWait = &wait;
    wait.exec();
    state.ListWait = nullptr;
}

// Step 10: every compulsory or chosen update; false when one could not start.
bool startPatchDownloads()
{
    auto& state = downloader();
    for (std::size_t i = 1; i < state.Entries.size(); ++i) {
        const UpdateListEntry& entry = state.Entries[i];
        if (!entry.isDownloaded())
            continue;
        const QString url = updateBaseUrl() + entry.FileName;
        if (!startDownload(entry.FileName, url, QStringLiteral("Zip"), 0)) {
            message(QStringLiteral("There was an error downloading one of the patches, make sure you are connected "
                                   "to the internet or go to the Vendrel web site to get more information."),
                    QStringLiteral("Download Error"));
            return false;
        }
        ++state.StartedDownloads;
        if (isPatchAddress(url))
            state.Patches.expect(entry.FileName);
    }
    return true;
}

} // namespace

QString updateBaseUrl()
{
    QString base = qEnvironmentVariable("PULLWICK_UPDATE_URL");
    if (base.isEmpty())
        return kBuiltInBaseUrl;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

void Main()
{
    auto& state = downloader();
    if (!state.ConnectionTest()) {
        message(QStringLiteral("You do not appear to be connected to the internet. Please connect before running the "
                               "Fetchery."),
                QStringLiteral("No Connection Detected"));
        endProgram();
        return;
    }
    platform::com::registerServerLibrary(vd::installationFolder() + QStringLiteral("/Dravent.so"));
    selectForm().Load();
    DOWNLOAD_Updates();
}

void DOWNLOAD_Updates()
{
    auto& state = downloader();
    connectForm().Show();
    frmSelect& select = selectForm();
    try {
        select.setAsyncDownloader(platform::com::createObject(QStringLiteral("Dravent.clsAsyncTransfer")));
    } catch (const platform::com::AutomationError&) {
        // Without the transfer library nothing can be fetched; reported below.
    }
    // A folder reached through a link, or one others may write, would take
    // the list and the patches outside the installation.
    if (const QString refusal = openFolders(); !refusal.isEmpty()) {
        message(refusal, QStringLiteral("Update Error"));
        CLOSE_Downloader();
        return;
    }
    // The list of an earlier run goes first, so that a failed download can
    // never show it as new.
    state.WorkFolder.removeFile(kUpdateListName);
    if (!startDownload(QStringLiteral("UpdateList"), updateBaseUrl() + QStringLiteral("updates.php"),
                       QStringLiteral("UpdateList"), kUpdateListSizeLimit)) {
        message(QStringLiteral("There was an error downloading update information. Please make sure that you are "
                               "connected to the internet, or check the Vendrel web site for information."),
                QStringLiteral("Update Error"));
        CLOSE_Downloader();
        return;
    }
    waitForTheList();
    if (programEnded())
        return;
    connectForm().ForceUnload();
    if (!READ_UpdateList(state.WorkFolder.handlePath() + kUpdateListName)) {
        message(QStringLiteral("Unable to obtain the update list, or no updates exist. Please contact technical "
                               "support for more information."),
                QStringLiteral("Update List Error"));
        CLOSE_Downloader();
        return;
    }
    select.Invoke();
    if (programEnded() || !state.DownloadChosen || state.Entries.size() <= 1)
        return;
    select.NumberOfFilesToDownload = 0;
    statusForm().clearRows();
    if (!startPatchDownloads()) {
        CLOSE_Downloader();
        return;
    }
    if (state.StartedDownloads > 0) {
        statusForm().Show();
        return;
    }
    message(QStringLiteral("No updates were selected to download, exiting."), QStringLiteral("No Downloads"));
    endProgram();
}

void CLOSE_Downloader()
{
    auto& state = downloader();
    state.ListDone = true;
    if (state.ListWait)
        state.ListWait->quit();
    if (state.Select) {
        state.Select->setAsyncDownloader({});
        state.Select->Unload();
    }
    endProgram();
}

bool READ_UpdateList(const QString& path)
{
    auto& state = downloader();
    state.Entries.assign(1, UpdateListEntry());
    if (!vd::modFileManip::FileExists(path))
        return false;
    QStringList marks;
    std::int32_t count = 0;
    vd::modRegistry::RegistryEnumerateValues(platform::registry::HKEY_LOCAL_MACHINE, updater::kDownloadMarksKey,
                                             marks, count);
    marks = marks.mid(0, count);
    QStringList refused;
    for (UpdateListEntry& entry : parseUpdateList(READ_File(path), marks, &refused))
        state.Entries.push_back(std::move(entry));
    if (!refused.isEmpty())
        message(QStringLiteral("These updates of the update list cannot be downloaded and are left out:\n")
                    + refused.join(QLatin1Char('\n')),
                QStringLiteral("Update List Error"));
    return true;
}

QString READ_File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return vd::fromCp1252(file.readAll());
}

void WRITE_File(const vd::GuardedFolder& folder, const QString& name, const QString& text)
{
    const QByteArray bytes = vd::toCp1252(text + QStringLiteral("\r\n"));
    updater::writeReplacing(folder, name, name + updater::kPartialSuffix, bytes);
}

} // namespace pullwick::modDownloadUpdates
