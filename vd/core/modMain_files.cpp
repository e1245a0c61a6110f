// The file helpers of modMain: stored-symbol tests and the delete, rename
// and copy that the whole program uses. A file or folder that cannot be
// used is a place error (unusable_place.h), the old files kept.
#include "vd/core/modMain.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/unusable_place.h"

#include <QFile>

#include <cerrno>

namespace vd::modMain {

namespace {
QString storedFile(const QString& folder, const QString& symbol, const char* extension)
{
    return folder + QLatin1Char('_') + symbol.trimmed() + QLatin1String(extension);
}
} // namespace

bool DataExists(const QString& symbol)
{
    return modFileManip::FileExists(storedFile(vd::core().PriceDataPath, symbol, ".vdd"));
}

bool InfoExists(const QString& symbol)
{
    return modFileManip::FileExists(storedFile(vd::core().InfoPath, symbol, ".vdi"));
}

void DELETE_File(const QString& path)
{
    vd::guarded("modMain", "DELETE_File", [&] {
        if (modFileManip::FileExists(path) && !modFileManip::removeFile(path))
            failWriting(path, errno, {});
    });
}

void COPY_File(const QString& source, const QString& target)
{
    vd::guarded("modMain", "COPY_File", [&] {
        if (modFileManip::FileExists(source))
            modFileManip::copyReplacing(source, target);
    });
}

void RENAME_File(const QString& oldPath, const QString& newPath)
{
    vd::guarded("modMain", "RENAME_File", [&] {
        if (!modFileManip::FileExists(oldPath))
            return;
        modFileManip::copyReplacing(oldPath, newPath);
        if (!modFileManip::removeFile(oldPath))
            failWriting(oldPath, errno, {});
    });
}

} // namespace vd::modMain
