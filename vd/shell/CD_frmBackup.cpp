#include "vd/shell/CD_frmBackup.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/nested_loops.h"
#include "platform/ui/skin_style.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/installation_folders.h"
#include "vd/core/long_work.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modMain.h"
#include "vd/core/modSettings.h"
#include "vd/core/ole_date.h"
#include "vd/core/posix_file.h"
#include "vd/core/progress_steps.h"
#include "vd/core/regional_settings.h"
#include "vd/core/unusable_place.h"
#include "vd/html_views/VIEW_frmDesktop.h"
#include "vd/html_views/modHelp.h"
#include "vd/shell/CD_frmRestore.h"
#include "vd/shell/archive_placing.h"
#include "vd/shell/arkbel_archive.h"
#include "vd/shell/backup_pictures.h"
#include "vd/shell/backup_rules.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmProcessing.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/VDBAS_CommonDialog.h"
#include "vd/ui_common/dialog_controls.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <cerrno>
#include <string>

namespace vd {

namespace {
const QString kFormName = QStringLiteral("CD_frmBackup");
constexpr const char* kModule = "CD_frmBackup";
const QString kBackupError = QStringLiteral("Backup Error");
const QString kNoBackup = QStringLiteral("No backup was made.");
namespace layout = backup_pictures::backup_wizard;

QCheckBox* tickBox(const QString& name, int row, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setGeometry(layout::kFirstTick.translated(0, row * layout::kTickStep));
    return box;
}

QDate today() { return dateFromOle(currentDateTime()); }

void setFileDialog(const QString& title)
{
    FileDialogSettings& s = VDBAS_CommonDialog::settings();
    s.Filters = {{QStringLiteral("Archive Files (*.zip)"), QStringLiteral("*.zip")},
                 {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}};
    s.Flags = VDBAS_CommonDialog::OFN_HIDEREADONLY;
    s.Title = title;
    s.InitialDir = core().BackupPath;
}

// The staging folder Data/Backup/Temp/, opened through its guard. A folder
// reached through a link, another user's or one that others may write is
// refused with its reason before anything in it is touched.
GuardedFolder openStaging()
{
    GuardedFolder staging = GuardedFolder::open(installationFolder(), folders::pathOf(folders::kBackupStaging));
    if (!staging.isOpen())
        failAtFolder(staging, kNoBackup);
    // A copy that a killed backup left beside its archive goes first.
    shell::removeStrayCopy(staging);
    return staging;
}

// The staging folder's files as a folder listing gives them: plain files,
// hidden ones left out.
QStringList stagedFiles(const GuardedFolder& staging)
{
    QStringList names = staging.fileNames();
    names.removeIf([](const QString& name) { return name.startsWith(QLatin1Char('.')); });
    return names;
}

// Removes whatever stands at the name: a file, a link (never followed) or a
// folder with all it holds.
void removeStaged(const GuardedFolder& staging, const QString& name)
{
    if (!staging.removeFile(name) && !staging.removeSubfolder(name))
        failWriting(staging.handlePath() + name, errno, kNoBackup);
}

// Clears what an earlier backup staged: every visible entry but a folder
// (the restore stages in one), a planted link as well as a file, removed
// unfollowed.
void clearStaged(const GuardedFolder& staging)
{
    for (const std::string& entry : posix_file::entryNames(staging.descriptor())) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(entry));
        if (entry.front() != '.' && staging.exists(name) && !staging.isSubfolder(name))
            removeStaged(staging, name);
    }
}

// The one chosen file in the folder it was chosen in, with ".zip" appended
// unless it ends so. The folder is named rather than taken as the current
// one, so that the archive can land nowhere else.
QString chosenArchive(const FileDialogResult& result)
{
    return shell::withZipExtension(result.Folder + result.Names.value(1));
}

// Copies a data file into the staging folder, replacing a copy there; a
// file that cannot be copied stops the backup, named with the cause.
void copyIntoStaging(const QString& source, const QString& target)
{
    if (modFileManip::FileExists(source))
        modFileManip::copyReplacing(source, target, GuardedFolder::Place::Installation, kNoBackup);
}

// The program is to end while a backup runs: it stops with its temporary
// archive removed, and no archive is placed.
struct StoppedByTheEnd {};

// Runs one backup. What the state of a file or the chosen place stops is
// named in one box; the wizard stays open and the program goes on. When the
// program is to end, the backup stops at its next file and says nothing
// more: the end says that no archive was made.
template <typename Body> void runBackup(Body&& body)
{
    const LongWork work(QStringLiteral("The session ended during a backup: no archive was made; the backup wizard "
                                       "makes it again."));
    try {
        body();
    } catch (const StoppedByTheEnd&) {
    } catch (const UnusablePlace& place) {
        if (endingRequested())
            tellNotDone(place.text());
        else
            tellUnusablePlace(place, kBackupError);
    }
}

// The temporary archive that another program removed before it was placed
// as `chosen`.
UnusablePlace temporaryArchiveGone(const GuardedFolder& staging, const QString& archiveName, const QString& chosen)
{
    const QString staged = QDir::toNativeSeparators(staging.shownPath() + QLatin1Char('/') + archiveName);
    const QString cause = QStringLiteral("it is gone");
    return UnusablePlace(UnusablePlace::Kind::File, staged, cause,
                         QStringLiteral("The archive cannot be saved as %1: its temporary file %2 is gone.")
                             .arg(QDir::toNativeSeparators(chosen), staged),
                         kNoBackup);
}

// The files of `folder` to back up. The folder is reached through its guard
// and each of its entries must be a plain file: a backup that leaves out
// what it cannot read is no backup, so the place is told and none is made.
// A missing folder holds nothing to back up.
QStringList filesOf(const QString& folder)
{
    const GuardedFolder opened = GuardedFolder::openIfPresent(installationFolder(), folder);
    if (!opened.isOpen() && !opened.refusal().isEmpty())
        failAtFolder(opened, kNoBackup);
    QStringList names;
    if (!opened.isOpen())
        return names;
    for (const std::string& entry : posix_file::entryNames(opened.descriptor())) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(entry));
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (!opened.isFile(name))
            failReading(folder + name, EINVAL, kNoBackup);
        names.push_back(name);
    }
    return names;
}
} // namespace

CD_frmBackup::CD_frmBackup()
    : DialogForm(kFormName)
{
    using dialog_controls::buttonOver;
    setFixedSize(layout::kWindow);
    setPicture(backup_pictures::picture(QStringLiteral("BACKUP_BACKGROUND")));

    lblCurrentMarket = new QLabel(this);
    lblCurrentMarket->setTextFormat(Qt::PlainText);
    lblCurrentMarket->setObjectName(QStringLiteral("lblCurrentMarket"));
    lblCurrentMarket->setGeometry(layout::kMarketStrip.adjusted(12, 0, -12, 0));
    lblCurrentMarket->setFont(platform::ui::skin::captionFont(8, true));
    lblCurrentMarket->setStyleSheet(QStringLiteral("color: white"));

    chkPortfolio = tickBox(QStringLiteral("chkPortfolio"), 0, this);
    chkWatchlists = tickBox(QStringLiteral("chkWatchlists"), 1, this);
    chkSavedURLs = tickBox(QStringLiteral("chkSavedURLs"), 2, this);
    chkFilterSets = tickBox(QStringLiteral("chkFilterSets"), 3, this);
    chkChartSets = tickBox(QStringLiteral("chkChartSets"), 4, this);

    lblBackup = buttonOver(QStringLiteral("lblBackup"), layout::kBackup, QStringLiteral("backup"), this);
    lblBackupPriceData = buttonOver(QStringLiteral("lblBackupPriceData"), layout::kBackupPriceData,
                                    QStringLiteral("backup price data files"), this);
    lblBackupInfo = buttonOver(QStringLiteral("lblBackupInfo"), layout::kBackupInfo,
                               QStringLiteral("backup stock information files"), this);
    lblRestore = buttonOver(QStringLiteral("lblRestore"), layout::kRestore, QStringLiteral("restore"), this);
    lblHelp = buttonOver(QStringLiteral("lblHelp"), layout::kHelp, QString(), this);
    lblApply = buttonOver(QStringLiteral("lblApply"), layout::kApply, QStringLiteral("apply"), this);

    using platform::ui::ClickableLabel;
    connect(lblBackup, &ClickableLabel::clicked, this, [this] { lblBackup_Click(); });
    connect(lblBackupPriceData, &ClickableLabel::clicked, this, [this] { lblBackupPriceData_Click(); });
    connect(lblBackupInfo, &ClickableLabel::clicked, this, [this] { lblBackupInfo_Click(); });
    connect(lblRestore, &ClickableLabel::clicked, this, [this] { lblRestore_Click(); });
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
    connect(lblApply, &ClickableLabel::clicked, this, [this] { lblApply_Click(); });
}

CD_frmBackup& CD_frmBackup::instance()
{
    return platform::ui::formInstanceOf<CD_frmBackup>(kFormName);
}

void CD_frmBackup::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        for (QCheckBox* box : {chkPortfolio, chkWatchlists, chkSavedURLs, chkFilterSets, chkChartSets})
            box->setChecked(false);
        lblCurrentMarket->setText(core().MarketName);
        centreOnScreen();
    });
}

void CD_frmBackup::RUN_GeneralBackup()
{
    guarded(kModule, "RUN_GeneralBackup", [&] { runBackup([&] { backUpChosenGroups(); }); });
}

void CD_frmBackup::backUpChosenGroups()
{
    const GuardedFolder staging = openStaging();
    clearStaged(staging);
    const QCheckBox* ticks[] = {chkPortfolio, chkWatchlists, chkSavedURLs, chkFilterSets, chkChartSets};
    const auto folders = shell::generalBackupFolders();
    for (std::size_t group = 0; group < folders.size(); ++group) {
        if (!ticks[group]->isChecked())
            continue;
        for (const QString& name : filesOf(folders[group])) {
            copyIntoStaging(folders[group] + name, staging.handlePath() + name);
            // Each copy is whole; the next backup clears them.
            platform::ui::passEventsDuringWork();
            if (endingRequested())
                throw StoppedByTheEnd{};
        }
    }
    const QStringList files = stagedFiles(staging);
    const shell::BackupKind& kind = shell::generalBackup();
    if (files.isEmpty()) {
        CD_frmMsgbox::VD_Msgbox(kind.nothingMessage, CD_frmMsgbox::OkOnly, shell::kNothingTitle);
        return;
    }
    buildArchive(staging, kind.temporaryArchive, staging.handlePath(), files);
    // Only an archive that reached its place counts as a backup.
    if (placeArchive(staging, kind.temporaryArchive, kind.namePrefix))
        modSettings::record().General.BackUpDate = RegionalSettings::current().shortDate(today());
}

void CD_frmBackup::lblBackupPriceData_Click()
{
    guarded(kModule, "lblBackupPriceData_Click",
            [&] { runBackup([&] { singleFolderBackup(core().PriceDataPath, 0); }); });
}

void CD_frmBackup::lblBackupInfo_Click()
{
    guarded(kModule, "lblBackupInfo_Click", [&] { runBackup([&] { singleFolderBackup(core().InfoPath, 1); }); });
}

void CD_frmBackup::singleFolderBackup(const QString& folder, int kindIndex)
{
    const shell::BackupKind& kind = kindIndex == 0 ? shell::priceDataBackup() : shell::informationBackup();
    const QStringList files = filesOf(folder);
    if (files.isEmpty()) {
        CD_frmMsgbox::VD_Msgbox(kind.nothingMessage, CD_frmMsgbox::OkOnly, shell::kNothingTitle);
        return;
    }
    const GuardedFolder staging = openStaging();
    buildArchive(staging, kind.temporaryArchive, folder, files);
    placeArchive(staging, kind.temporaryArchive, kind.namePrefix);
}

void CD_frmBackup::buildArchive(const GuardedFolder& staging, const QString& archiveName, const QString& folder,
                                const QStringList& files)
{
    try {
        removeStaged(staging, archiveName);
        writeArchive(staging, archiveName, folder, files);
    } catch (const UnusablePlace&) {
        // What was written of the archive (on a full disk, say) is no backup.
        staging.removeFile(archiveName);
        throw;
    }
}

void CD_frmBackup::writeArchive(const GuardedFolder& staging, const QString& archiveName, const QString& folder,
                                const QStringList& files)
{
    shell::ArkbelArchive archive(kNoBackup);
    CD_frmProcessing& progress = CD_frmProcessing::instance();
    progress.Show();
    const auto endProgress = [&] {
        progress.Unload();
        // Closing the progress window enabled every form.
        UTIL_modForm::FORMS_Disable(*this, QStringLiteral("CD_frmSystray"));
    };
    // Half an archive goes with a program that ends where the build stands.
    const LongWork building({}, [&] { staging.removeFile(archiveName); });
    try {
        archive.Create(staging.handlePath() + archiveName, staging.shownPath() + QLatin1Char('/') + archiveName);
        const qint64 last = files.size() - 1;
        for (qint64 i = 0; i <= last; ++i) {
            archive.AddFileByName(folder + files[i], 0);
            platform::ui::passEventsDuringWork();
            if (endingRequested())
                throw StoppedByTheEnd{};
            const SixteenBitProgress step = sixteenBitProgress(i, last);
            progress.StatusPercent(step.current, step.total);
        }
    } catch (const UnusablePlace&) {
        endProgress();
        throw;
    } catch (const StoppedByTheEnd&) {
        endProgress();
        removeStaged(staging, archiveName); // half an archive
        throw;
    }
    endProgress();
    archive.Close();
}

bool CD_frmBackup::placeArchive(const GuardedFolder& staging, const QString& archiveName, const QString& namePrefix)
{
    setFileDialog(QStringLiteral("Choose archive location:"));
    VDBAS_CommonDialog::settings().FileName = shell::defaultArchiveName(namePrefix, today());
    for (;;) {
        const FileDialogResult result = VDBAS_CommonDialog::ShowSave(this, true);
        // The program's end closes the dialog: the archive is not placed.
        if (endingRequested()) {
            removeStaged(staging, archiveName);
            throw StoppedByTheEnd{};
        }
        if (result.Cancelled)
            return false;
        const QString name = chosenArchive(result);
        if (modFileManip::FileExists(name)) {
            const int answer = CD_frmMsgbox::VD_Msgbox(
                QStringLiteral("The selected file name already exists, do you wish to overwrite it?"),
                CD_frmMsgbox::YesNo, QStringLiteral("Overwrite"));
            if (answer != CD_frmMsgbox::Yes)
                continue;
        }
        // Another program may have removed the temporary archive while the
        // dialogs waited: then there is no backup to place, and none counts.
        if (!staging.isFile(archiveName))
            throw temporaryArchiveGone(staging, archiveName, name);
        shell::notePlacing(staging, name, kNoBackup);
        try {
            // The archive goes where the user chose, inside the installation or not.
            modFileManip::copyReplacing(staging.handlePath() + archiveName, name, GuardedFolder::Place::Chosen,
                                        QStringLiteral("The archive was not saved there."));
        } catch (const UnusablePlace& place) {
            // A folder at the name, or a place that cannot be written:
            // nothing there changed, and another place may be chosen.
            shell::forgetPlacing(staging);
            tellUnusablePlace(place, kBackupError);
            continue;
        }
        shell::forgetPlacing(staging);
        if (!staging.removeFile(archiveName))
            failWriting(staging.handlePath() + archiveName, errno,
                        QStringLiteral("The archive was saved as %1.").arg(QDir::toNativeSeparators(name)));
        return true;
    }
}

void CD_frmBackup::lblRestore_Click()
{
    guarded(kModule, "lblRestore_Click", [&] {
        setFileDialog(QStringLiteral("Select archive:"));
        const FileDialogResult result = VDBAS_CommonDialog::ShowOpen(this, true);
        Unload();
        if (result.Cancelled) {
            UTIL_modForm::FORMS_Enable();
            return;
        }
        const QString name = chosenArchive(result);
        const QFileInfo chosen(name);
        if (modFileManip::FileExists(name))
            CD_frmRestore::instance().Invoke(name);
        else if (!chosen.isFile() && (chosen.exists() || chosen.isSymLink())) // a fifo, a folder, a link to nowhere
            tellUnusablePlace(unreadablePlace(name, EINVAL, QStringLiteral("Nothing was restored."),
                                              GuardedFolder::Place::Chosen),
                              QStringLiteral("Open Error"));
        else
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("That file does not exist. Please select another."),
                                    CD_frmMsgbox::OkOnly, QStringLiteral("Open Error"));
    });
}

void CD_frmBackup::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { modHelp::INVOKE_Help(*this, QString()); });
}

void CD_frmBackup::lblApply_Click()
{
    guarded(kModule, "lblApply_Click", [&] {
        html_views::refreshDesktop();
        Unload();
    });
}

} // namespace vd
