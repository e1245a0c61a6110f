/*
 * Holds the fixed texts of the three backup kinds, the list of folders for the general backup and
 * the naming of archives.
 */
#include "vd/shell/backup_rules.h"

#include "vd/core/core_context.h"

namespace vd::shell {

const BackupKind& generalBackup()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const BackupKind kind{
        QStringLiteral("TEMP_Backup.zip"), QStringLiteral("Backup "),
        QStringLiteral("The information you decided to backup consists of 0 files. There is nothing to backup.")};
    return kind;
}

const BackupKind& priceDataBackup()
{
    static const BackupKind kind{
        QStringLiteral("TEMP_PriceDataBackup.zip"), QStringLiteral("PriceData "),
        QStringLiteral("You do not have any price data files in your data directory. There is nothing to backup.")};
    return kind;
}

const BackupKind& informationBackup()
{
    static const BackupKind kind{QStringLiteral("TEMP_InfoBackup.zip"), QStringLiteral("Info "),
                                 QStringLiteral("You do not have any symbol information files in your info "
                                                "directory. There is nothing to backup.")};
    return kind;
}

std::array<QString, 5> generalBackupFolders()
{
    const CoreContext& c = core();
    return {c.PortfolioPath, c.WatchListPath, c.UrlPath, c.FilterSetPath, c.ChartSetPath};
}

QString defaultArchiveName(const QString& prefix, const QDate& day)
{
    // The prefix is joined on outside arg(), so a percent sign in it is never taken for a place
    // marker.
    return prefix + QStringLiteral("%1-%2-%3.zip").arg(day.day()).arg(day.month()).arg(day.year());
}

QString withZipExtension(const QString& name)
{
    // A name shorter than four characters is compared whole: "a" becomes "a.zip", while "Old.ZIP"
    // stays as it is.
    return name.right(4).toUpper() == QLatin1String(".ZIP") ? name : name + QStringLiteral(".zip");
}

} // namespace vd::shell
