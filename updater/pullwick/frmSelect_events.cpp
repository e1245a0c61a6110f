// The transfer object's events, received by the selection window: progress
// goes to the status window; a finished list is stored as "Updates.pml"; the
// finished patches are stored as "Data/Update/<name>.pmu" and marked in the
// registry in the order their downloads were started, and once the last
// started patch has finished the run ends.
#include "updater/pullwick/frmSelect.h"

#include "updater/pullwick/downloader_state.h"
#include "updater/pullwick/frmStatus.h"
#include "updater/pullwick/modDownloadUpdates.h"
#include "updater/update_registry.h"

#include "dravent/dravent_interfaces.h"
#include "platform/com/automation.h"
#include "platform/ui/platform_message_box.h"
#include "updater/guarded_files.h"
#include "vd/core/modRegistry.h"
#include "vd/core/posix_file.h"

#include <QEventLoop>
#include <QFile>

#include <cerrno>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>

namespace pullwick {

namespace {

using platform::com::AutomationError;
using platform::com::IDispatch;
using platform::com::Variant;

// The server's name could not be resolved.
constexpr platform::com::HRESULT kNameNotResolved = static_cast<platform::com::HRESULT>(0x80072EE7u);

Variant propertyOf(IDispatch* property, const char* member)
{
    return platform::com::callByName(property, QString::fromLatin1(member), platform::com::DISPATCH_PROPERTYGET);
}

bool isNameNotResolved(const AutomationError& error)
{
    return error.hresult() == kNameNotResolved || error.number() == kNameNotResolved;
}

// Moves the file the transfer library downloaded to `name` in the open
// `folder` (see updater/guarded_files.h), keeping its permission bits; a
// downloaded file that is not there moves nothing. Throws when it cannot be
// moved.
void moveDownloaded(const QString& downloaded, const vd::GuardedFolder& folder, const QString& name)
{
    const vd::posix_file::Descriptor source(
        vd::posix_file::openRetrying(QFile::encodeName(downloaded).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    struct stat info {};
    if (source.get() < 0 && errno == ENOENT)
        return;
    if (source.get() < 0 || ::fstat(source.get(), &info) != 0
        || !updater::copyReplacing(source.get(), folder, name, name + updater::kCopyingSuffix, info.st_mode & 0777))
        throw std::runtime_error("Path/File access error: " + name.toStdString());
    if (!QFile::remove(downloaded))
        throw std::runtime_error("Permission denied: " + downloaded.toStdString());
}

void connectionError()
{
    platform::ui::platformMessageBox(
        QStringLiteral("The update downloader was unable to connect to the update server, please try again later. If "
                       "this is a recurring problem please contact technical support."),
        QStringLiteral("Connection Error"));
    modDownloadUpdates::CLOSE_Downloader();
}

// The downloaded file of a finished read. Throws the read's error.
QString downloadedFile(IDispatch* property)
{
    return propertyOf(property, "Value").toString();
}

void listFinished(IDispatch* property)
{
    auto& state = downloader();
    try {
        const QString downloaded = downloadedFile(property);
        using modDownloadUpdates::kUpdateListName;
        state.WorkFolder.removeFile(kUpdateListName);
        moveDownloaded(downloaded, state.WorkFolder, kUpdateListName);
    } catch (const AutomationError& error) {
        if (isNameNotResolved(error)) {
            connectionError();
            return;
        }
    } catch (const std::exception&) {
        // The step is skipped; a list that is not there is reported next.
    }
    state.ListDone = true;
    if (state.ListWait)
        state.ListWait->quit();
}

// The file a finished patch download left; empty when the download failed.
// Throws the read's error when the server could not be reached at all.
QString downloadedPatch(IDispatch* property)
{
    try {
        return downloadedFile(property);
    } catch (const AutomationError& error) {
        if (isNameNotResolved(error))
            throw;
    }
    return QString();
}

// Stores the downloaded patch as "<name>.pmu"; why it could not be stored
// when it was not (its downloaded file is then removed).
std::optional<QString> storingFailure(const PatchOrder::Arrival& patch)
{
    const vd::GuardedFolder& update = downloader().UpdateFolder;
    const QString stored = patch.name + QStringLiteral(".pmu");
    try {
        if (!isPlainPatchName(patch.name))
            throw std::runtime_error("Bad file name");
        moveDownloaded(patch.downloaded, update, stored);
        if (update.isFile(stored))
            return std::nullopt;
    } catch (const std::exception&) {
    }
    QFile::remove(patch.downloaded);
    return update.exists(stored) && !update.isFile(stored) ? QStringLiteral("a folder or a link stands at that name")
                                                           : QStringLiteral("it could not be written there");
}

// Marks the stored patch as downloaded, so that it is not fetched again; a
// mark that does not read back as written is said.
void markDownloaded(const QString& fileName)
{
    using platform::registry::HKEY_LOCAL_MACHINE;
    vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, updater::kDownloadMarksKey, fileName,
                                         updater::kDownloadedMark, 1);
    const vd::modRegistry::RegistryValue mark =
        vd::modRegistry::RegistryGetKeyValue(HKEY_LOCAL_MACHINE, updater::kDownloadMarksKey, fileName);
    if (!mark.isText() || mark.toText() != updater::kDownloadedMark)
        platform::ui::platformMessageBox(
            QStringLiteral("The update %1 was downloaded but could not be recorded as downloaded, so it will be "
                           "downloaded again.").arg(fileName),
            QStringLiteral("Download Error"));
}

const QString kDownloadError = QStringLiteral("Download Error");

// Stores a patch whose turn has come and marks it; a download that failed
// or a patch that could not be stored is said. Once one was missed, the
// later ones are dropped unmarked, so that they are offered again together
// with the one that was missed.
void settlePatch(const PatchOrder::Arrival& patch)
{
    auto& state = downloader();
    if (state.PatchMissed) {
        if (!patch.downloaded.isEmpty())
            QFile::remove(patch.downloaded);
        platform::ui::platformMessageBox(QStringLiteral("The update %1.pmu was not stored, because an update before it "
                                                        "could not be stored; it will be offered again.")
                                             .arg(patch.name),
                                         kDownloadError);
        return;
    }
    const QString stored = patch.name + QStringLiteral(".pmu");
    if (patch.downloaded.isEmpty()) {
        state.PatchMissed = true;
        platform::ui::platformMessageBox(
            QStringLiteral("There was an error downloading one of the patches, make sure you are connected to the "
                           "internet or go to the Vendrel web site to get more information."),
            kDownloadError);
    } else if (const std::optional<QString> why = storingFailure(patch)) {
        state.PatchMissed = true;
        platform::ui::platformMessageBox(QStringLiteral("The update %1 was downloaded but could not be stored as %2: "
                                                        "%3. It will be offered again.")
                                             .arg(stored, state.UpdateFolder.shownPath() + QLatin1Char('/') + stored,
                                                  *why),
                                         kDownloadError);
    } else {
        markDownloaded(stored);
        ++state.StoredPatches;
    }
}

// Settles the patches whose turn has come, in the order their downloads
// were started; once every started download has ended, the run ends.
void settlePatchesInOrder()
{
    auto& state = downloader();
    while (const std::optional<PatchOrder::Arrival> next = state.Patches.takeNext()) {
        settlePatch(*next);
        statusForm().STATUS_Remove(next->key);
        ++state.FinishedDownloads;
    }
    // A box shown above lets later events in, which may have ended the run.
    if (programEnded() || state.FinishedDownloads < state.StartedDownloads)
        return;
    if (state.StoredPatches > 0)
        platform::ui::platformMessageBox(QStringLiteral("In order for these updates to take effect you must restart "
                                                        "Vendrel. Please close the program and reload it."),
                                         QStringLiteral("Program restart required"));
    modDownloadUpdates::CLOSE_Downloader();
}

} // namespace

void frmSelect::receiveEvent(platform::com::DISPID event, const std::vector<Variant>& arguments)
{
    if (arguments.size() != 4 || programEnded())
        return;
    Variant property;
    platform::com::VariantCopyInd(property.get(), arguments[2].get());
    const QString key = arguments[0].toString();
    const int kind = arguments[1].toInt();
    const QString data = arguments[3].toString();
    if (event == dravent::DISPID_FileReadProgress)
        AsyncDownloader_FileReadProgress(key, kind, property.dispatch(), data);
    else if (event == dravent::DISPID_FileReadComplete)
        AsyncDownloader_FileReadComplete(key, kind, property.dispatch(), data);
}

void frmSelect::AsyncDownloader_FileReadProgress(const QString& key, int /*kind*/, IDispatch* property,
                                                 const QString& /*data*/)
{
    try {
        statusForm().STATUS_Update(key, static_cast<qint64>(propertyOf(property, "BytesRead").toDouble()),
                                   static_cast<qint64>(propertyOf(property, "BytesMax").toDouble()));
    } catch (const AutomationError&) {
    }
}

void frmSelect::AsyncDownloader_FileReadComplete(const QString& key, int /*kind*/, IDispatch* property,
                                                 const QString& /*data*/)
{
    QString target;
    try {
        target = propertyOf(property, "Target").toString();
    } catch (const AutomationError&) {
    }
    if (target.mid(target.lastIndexOf(QLatin1Char('.')) + 1) == QLatin1String("php")) {
        listFinished(property);
        return;
    }
    if (!isPatchAddress(target))
        return;
    QString downloaded;
    try {
        downloaded = downloadedPatch(property);
    } catch (const AutomationError&) {
        connectionError();
        return;
    }
    downloader().Patches.arrive({key, patchNameOf(target), downloaded});
    settlePatchesInOrder();
}

} // namespace pullwick
