// The file helpers of modMain: stored-symbol tests and the delete, rename
// and copy that the whole program uses.
#include "vd/core/modMain.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"

#include <QFile>

#include <stdexcept>

namespace vd::modMain {

namespace {
QString storedFile(const QString& folder, const QString& symbol, const char* extension)
{
    return folder + QLatin1Char('_') + symbol.trimmed() + QLatin1String(extension);
}

// Copies `source` over `target`, replacing a target that exists; a failure
// keeps the old target and is a fatal error.
void copyReplacing(const QString& source, const QString& target)
{
    try {
        modFileManip::copyReplacing(source, target);
    } catch (const std::runtime_error& error) {
        VD_FAIL(QString::fromUtf8(error.what()));
    }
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
            VD_FAIL(QStringLiteral("Permission denied: %1").arg(path));
    });
}

void COPY_File(const QString& source, const QString& target)
{
    vd::guarded("modMain", "COPY_File", [&] {
        if (modFileManip::FileExists(source))
            copyReplacing(source, target);
    });
}

void RENAME_File(const QString& oldPath, const QString& newPath)
{
    vd::guarded("modMain", "RENAME_File", [&] {
        if (!modFileManip::FileExists(oldPath))
            return;
        copyReplacing(oldPath, newPath);
        if (!modFileManip::removeFile(oldPath))
            VD_FAIL(QStringLiteral("Permission denied: %1").arg(oldPath));
    });
}

} // namespace vd::modMain
