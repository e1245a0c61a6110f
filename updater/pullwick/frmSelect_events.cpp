// The transfer object's events, received by the selection window: progress
// goes to the status window; a finished list is stored as "Updates.pml"; a
// finished patch is stored as "Data/Update/<name>.pmu" and marked in the
// registry, and once the last started patch has finished the run ends.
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

// Stores the patch; false when it was not stored (nothing is left behind).
bool storePatch(IDispatch* property, const QString& name)
{
    QString downloaded;
    try {
        downloaded = downloadedFile(property);
        if (!isPlainPatchName(name))
            throw std::runtime_error("Bad file name");
        const QString stored = name + QStringLiteral(".pmu");
        moveDownloaded(downloaded, downloader().UpdateFolder, stored);
        return downloader().UpdateFolder.isFile(stored);
    } catch (const AutomationError& error) {
        if (isNameNotResolved(error))
            throw;
    } catch (const std::exception&) {
    }
    if (!downloaded.isEmpty())
        QFile::remove(downloaded);
    return false;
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
    const QString extension = target.mid(target.lastIndexOf(QLatin1Char('.')) + 1);
    if (extension == QLatin1String("php")) {
        listFinished(property);
        return;
    }
    if (extension != QLatin1String("html"))
        return;

    auto& state = downloader();
    const QString name = patchNameOf(target);
    bool stored = false;
    try {
        stored = storePatch(property, name);
    } catch (const AutomationError&) {
        connectionError();
        return;
    }
    if (stored) {
        markDownloaded(name + QStringLiteral(".pmu"));
        ++state.StoredPatches;
    } else {
        platform::ui::platformMessageBox(
            QStringLiteral("There was an error downloading one of the patches, make sure you are connected to the "
                           "internet or go to the Vendrel web site to get more information."),
            QStringLiteral("Download Error"));
    }
    statusForm().STATUS_Remove(key);
    // The run ends once every started download has finished.
    if (++state.FinishedDownloads < state.StartedDownloads)
        return;
    if (state.StoredPatches > 0)
        platform::ui::platformMessageBox(QStringLiteral("In order for these updates to take effect you must restart "
                                                        "Vendrel. Please close the program and reload it."),
                                         QStringLiteral("Program restart required"));
    modDownloadUpdates::CLOSE_Downloader();
}

} // namespace pullwick
