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
#include <cstring>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pullwick {

namespace {

using platform::com::AutomationError;
using platform::com::IDispatch;
using platform::com::Variant;

// The server's name could not be resolved.
constexpr platform::com::HRESULT kNameNotResolved = static_cast<platform::com::HRESULT>(0x80072EE7u);
// The transfer library could not write what it downloaded.
constexpr platform::com::HRESULT kWriteFault = static_cast<platform::com::HRESULT>(0x8003001Du);

Variant propertyOf(IDispatch* property, const char* member)
{
    return platform::com::callByName(property, QString::fromLatin1(member), platform::com::DISPATCH_PROPERTYGET);
}

bool isNameNotResolved(const AutomationError& error)
{
    return error.hresult() == kNameNotResolved || error.number() == kNameNotResolved;
}

// A file step that failed: the place the user knows by its path and the
// system's reason for the failure.
class StepFailure : public std::runtime_error {
public:
    StepFailure(const QString& place, int error)
        : std::runtime_error(place.toStdString())
        , m_place(place)
        , m_error(error)
    {
    }
    const QString& place() const { return m_place; }
    QString reason() const { return QString::fromLocal8Bit(std::strerror(m_error)); }

private:
    QString m_place;
    int m_error;
};

// Removes the file the transfer library downloaded; throws when it stays.
void removeDownloaded(const QString& downloaded)
{
    if (::unlink(QFile::encodeName(downloaded).constData()) != 0 && errno != ENOENT)
        throw StepFailure(downloaded, errno);
}

// Moves the file the transfer library downloaded to `name` in the open
// `folder` (see updater/guarded_files.h), keeping its permission bits; a
// downloaded file that is not there moves nothing. Throws the step that
// failed when it cannot be moved: reading the downloaded file, or writing
// the copy. The downloaded file goes either way.
void moveDownloaded(const QString& downloaded, const vd::GuardedFolder& folder, const QString& name)
{
    const vd::posix_file::Descriptor source(
        vd::posix_file::openRetrying(QFile::encodeName(downloaded).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    if (source.get() < 0 && errno == ENOENT)
        return;
    struct stat info {};
    vd::posix_file::CopySide failed = vd::posix_file::CopySide::Reading;
    if (source.get() < 0 || ::fstat(source.get(), &info) != 0
        || !updater::copyReplacing(source.get(), folder, name, name + updater::kCopyingSuffix, info.st_mode & 0777,
                                   &failed)) {
        const int error = errno;
        const StepFailure failure(failed == vd::posix_file::CopySide::Reading
                                      ? downloaded
                                      : folder.shownPath() + QLatin1Char('/') + name,
                                  error);
        ::unlink(QFile::encodeName(downloaded).constData());
        throw failure;
    }
    removeDownloaded(downloaded);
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

// The transfer library could not write the download on this computer (its
// temporary folder is full, say): the connection was not at fault.
bool isLocalWriteFault(const AutomationError& error)
{
    return error.hresult() == kWriteFault || error.number() == kWriteFault;
}

const QString kListError = QStringLiteral("Update List Error");

// Ends the run with the box of a list that could not be had.
void listFailed(const QString& text)
{
    platform::ui::platformMessageBox(text, kListError);
    modDownloadUpdates::CLOSE_Downloader();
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
        if (isLocalWriteFault(error)) {
            listFailed(QStringLiteral("The update list could not be downloaded. %1.").arg(error.description()));
            return;
        }
        // Any other failed download: a list that is not there is reported next.
    } catch (const StepFailure& failure) {
        listFailed(QStringLiteral("The update list could not be stored as %1: %2.")
                       .arg(failure.place(), failure.reason()));
        return;
    }
    state.ListDone = true;
    if (state.ListWait)
        state.ListWait->quit();
}

// A finished patch download: the file it left, empty when it failed, and
// why when it failed on this computer. Throws the read's error when the
// server could not be reached at all.
PatchOrder::Arrival downloadedPatch(const QString& key, const QString& target, IDispatch* property)
{
    PatchOrder::Arrival patch{key, patchNameOf(target), {}, {}};
    try {
        patch.downloaded = downloadedFile(property);
    } catch (const AutomationError& error) {
        if (isNameNotResolved(error))
            throw;
        if (isLocalWriteFault(error))
            patch.localFailure = error.description();
    }
    return patch;
}

// Stores the downloaded patch as "<name>.pmu"; why it could not be stored
// when it was not (its downloaded file is then removed).
std::optional<QString> storingFailure(const PatchOrder::Arrival& patch)
{
    const vd::GuardedFolder& update = downloader().UpdateFolder;
    const QString stored = patch.name + QStringLiteral(".pmu");
    if (!isPlainPatchName(patch.name)) {
        QFile::remove(patch.downloaded);
        return QStringLiteral("that is no plain file name");
    }
    try {
        moveDownloaded(patch.downloaded, update, stored);
    } catch (const StepFailure& failure) {
        if (update.exists(stored) && !update.isFile(stored))
            return QStringLiteral("a folder or a link stands at that name");
        const bool ofTheCopy = failure.place() == update.shownPath() + QLatin1Char('/') + stored;
        return ofTheCopy ? failure.reason() : failure.place() + QStringLiteral(": ") + failure.reason();
    }
    if (!update.isFile(stored))
        return QStringLiteral("the downloaded file was gone");
    return std::nullopt;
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
    if (!patch.localFailure.isEmpty()) {
        state.PatchMissed = true;
        platform::ui::platformMessageBox(QStringLiteral("The update %1 could not be downloaded. %2. It will be offered "
                                                        "again.")
                                             .arg(stored, patch.localFailure),
                                         kDownloadError);
    } else if (patch.downloaded.isEmpty()) {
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
    try {
        downloader().Patches.arrive(downloadedPatch(key, target, property));
    } catch (const AutomationError&) {
        connectionError();
        return;
    }
    settlePatchesInOrder();
}

} // namespace pullwick
