// The file helpers of modMain: stored-symbol tests and the delete, rename
// and copy that the whole program uses. A file or folder that cannot be
// used is a place error (unusable_place.h), the old files kept.
#include "vd/core/modMain.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/modFileManip.h"
#include "vd/core/unusable_place.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>

namespace vd::modMain {

namespace {
QString storedFile(const QString& folder, const QString& symbol, const char* extension)
{
    return folder + QLatin1Char('_') + symbol.trimmed() + QLatin1String(extension);
}

// Removes the file at `path`; one that cannot be removed raises a place
// error that names it and says `notDone`.
void removeOrFail(const QString& path, const QString& notDone)
{
    if (modFileManip::removeFile(path))
        return;
    const int error = errno;
    const UnusablePlace refused = unwritablePlace(path, error, notDone);
    if (refused.kind() == UnusablePlace::Kind::Folder)
        throw refused;
    throw UnusablePlace(UnusablePlace::Kind::File, refused.place(), refused.cause(),
                        QStringLiteral("The file %1 cannot be removed: %2.").arg(refused.place(), refused.cause()),
                        notDone);
}
} // namespace

bool DataExists(const QString& symbol)
{
    return modFileManip::FileExists(storedFile(vd::core().PriceDataPath, symbol, ".vdd"));
}

bool ReadableDataExists(const QString& symbol, const QString& notDone)
{
    const QString& prices = vd::core().PriceDataPath;
    const GuardedFolder folder = GuardedFolder::openIfPresent(installationFolder(), prices);
    if (!folder.isOpen()) {
        if (!folder.refusal().isEmpty())
            failAtFolder(folder, notDone);
        return false;
    }
    const QString path = storedFile(prices, symbol, ".vdd");
    const QString name = path.mid(prices.size());
    if (!folder.exists(name))
        return false;
    // Never waits on a fifo; a link is not followed.
    const posix_file::Descriptor file(folder.openFile(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    plainFileSize(file.get(), path, notDone);
    return true;
}

bool InfoExists(const QString& symbol)
{
    return modFileManip::FileExists(storedFile(vd::core().InfoPath, symbol, ".vdi"));
}

void DELETE_File(const QString& path)
{
    vd::guarded("modMain", "DELETE_File", [&] {
        if (modFileManip::FileExists(path))
            removeOrFail(path, QStringLiteral("It was not deleted."));
    });
}

void COPY_File(const QString& source, const QString& target)
{
    vd::guarded("modMain", "COPY_File", [&] {
        if (modFileManip::FileExists(source))
            modFileManip::copyReplacing(source, target, GuardedFolder::Place::Installation,
                                        QStringLiteral("%1 was not copied there.").arg(GuardedFolder::shownPathOf(source)));
    });
}

void RENAME_File(const QString& oldPath, const QString& newPath)
{
    vd::guarded("modMain", "RENAME_File", [&] {
        if (!modFileManip::FileExists(oldPath))
            return;
        // The copy is kept in the user's action first: when the old file
        // cannot be removed, the copy goes again and the old stays alone.
        const QString notRenamed = QStringLiteral("%1 was not renamed.").arg(GuardedFolder::shownPathOf(oldPath));
        keepFileForAction(newPath, notRenamed);
        modFileManip::copyReplacing(oldPath, newPath, GuardedFolder::Place::Installation, notRenamed);
        removeOrFail(oldPath, notRenamed);
    });
}

} // namespace vd::modMain
