// The backup wizard: copies the user's data into zip archives placed where
// the user chooses (a general backup of the ticked groups, or every price or
// information file of the current market), and leads to the restore of such
// an archive. Each archive is built under a fixed temporary name in the
// staging folder Data/Backup/Temp/ and then moved to the chosen place. The
// staging folder is opened once through its guard and every step in it goes
// through that open folder, so a link planted there never leads outside.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <QStringList>

class QCheckBox;
class QLabel;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class GuardedFolder;

class CD_frmBackup : public DialogForm {
    Q_OBJECT
public:
    CD_frmBackup();

    // The program's one backup wizard, made on first use.
    static CD_frmBackup& instance();

    void RUN_GeneralBackup();
    void lblBackup_Click() { RUN_GeneralBackup(); }
    void lblBackupPriceData_Click();
    void lblBackupInfo_Click();
    void lblRestore_Click();
    void lblHelp_Click();
    void lblApply_Click();

protected:
    void Form_Load() override;
    void cancelAction() override { lblApply_Click(); }
    void okAction() override { lblApply_Click(); }

private:
    // The general backup of the ticked groups.
    void backUpChosenGroups();
    void singleFolderBackup(const QString& folder, int kind);
    // Builds the temporary archive `archiveName` in the staging folder from
    // `files` of `folder`, behind the progress window. An archive that
    // cannot be built is removed; the place error goes on to the caller.
    void buildArchive(const GuardedFolder& staging, const QString& archiveName, const QString& folder,
                      const QStringList& files);
    // Writes the archive; the archive object is let go when it returns.
    void writeArchive(const GuardedFolder& staging, const QString& archiveName, const QString& folder,
                      const QStringList& files);
    // Asks where the archive goes and moves it there from the staging
    // folder; false when cancelled.
    bool placeArchive(const GuardedFolder& staging, const QString& archiveName, const QString& namePrefix);
    void setDialogSettings(const QString& title);

    QLabel* lblCurrentMarket;
    QCheckBox* chkPortfolio;
    QCheckBox* chkWatchlists;
    QCheckBox* chkSavedURLs;
    QCheckBox* chkFilterSets;
    QCheckBox* chkChartSets;
    platform::ui::ClickableLabel* lblBackup;
    platform::ui::ClickableLabel* lblBackupPriceData;
    platform::ui::ClickableLabel* lblBackupInfo;
    platform::ui::ClickableLabel* lblRestore;
    platform::ui::ClickableLabel* lblHelp;
    platform::ui::ClickableLabel* lblApply;
};

} // namespace vd
