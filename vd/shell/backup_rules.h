// The rules of the data backup that need no window: the three kinds of
// backup, the data groups of the general backup, and the archive names.
#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace vd::shell {

// One kind of backup: its temporary archive (a name in the staging folder
// Data/Backup/Temp/), the prefix of the proposed archive name and the
// message when nothing is there.
struct BackupKind {
    QString temporaryArchive;
    QString namePrefix;
    QString nothingMessage;
};
const BackupKind& generalBackup();
const BackupKind& priceDataBackup();
const BackupKind& informationBackup();

inline const QString kNothingTitle = QStringLiteral("Nothing to Backup");

// The folders of the general backup's five groups in their order:
// portfolios, watch lists, saved URLs, filter sets, chart sets.
std::array<QString, 5> generalBackupFolders();

// The proposed archive name: the prefix, then day-month-year without
// leading zeros, then ".zip" (Info 7-3-2004.zip).
QString defaultArchiveName(const QString& prefix, const QDate& day);
// The name with ".zip" appended unless it ends so in any letter case.
QString withZipExtension(const QString& name);

} // namespace vd::shell
