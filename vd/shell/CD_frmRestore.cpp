#include "vd/shell/CD_frmRestore.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/grid/text_format.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/nested_loops.h"
#include "vd/core/fatal_error.h"
#include "vd/core/long_work.h"
#include "vd/core/modFileManip.h"
#include "vd/core/unusable_place.h"
#include "vd/html_views/modHelp.h"
#include "vd/shell/arkbel_archive.h"
#include "vd/shell/backup_pictures.h"
#include "vd/shell/modMain_interface.h"
#include "vd/shell/restore_staging.h"
#include "vd/shell/startup.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmWorking.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/dialog_controls.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>

namespace vd {

namespace {
const QString kFormName = QStringLiteral("CD_frmRestore");
constexpr const char* kModule = "CD_frmRestore";
const QString kRestoreError = QStringLiteral("Restore Error");
const QString kNothingRestored = QStringLiteral("Nothing was restored.");
namespace layout = backup_pictures::restore_wizard;

// Columns, 1-based as the grid counts them.
constexpr int kIcon = 1;
constexpr int kMain = 2;
constexpr int kExt = 3;
constexpr int kName = 4;
// Item data of a group row's "Ext" cell, which tells it from a file row
// whose last four characters happen to read like a group key.
constexpr std::int32_t kGroupRow = 1;
} // namespace

CD_frmRestore::CD_frmRestore()
    : DialogForm(kFormName)
{
    using dialog_controls::buttonOver;
    setFixedSize(layout::kWindow);
    setPicture(backup_pictures::picture(QStringLiteral("RESTORE_BACKGROUND")));

    lstRestore = new platform::grid::Grid(QStringLiteral("lstRestore"), this);
    lstRestore->setGeometry(layout::kList.adjusted(2, 2, -2, -2));
    lstRestore->setHeaderVisible(false);
    lstRestore->setGridLines(false);
    lstRestore->setBackColor(Qt::white);
    lstRestore->setHighlightColors(QColor(0, 0, 128), Qt::white);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    lstRestore->setFont(font);
    connect(lstRestore, &platform::grid::Grid::MouseUp, this, [this](int, int, int, int) { lstRestore_MouseUp(); });

    lblQuit = buttonOver(QStringLiteral("lblQuit"), layout::kQuit, QStringLiteral("close"), this);
    lblToggleSelect = buttonOver(QStringLiteral("lblToggleSelect"), layout::kToggleSelect,
                                 QStringLiteral("toggle restore status"), this);
    lblSelectAll = buttonOver(QStringLiteral("lblSelectAll"), layout::kSelectAll, QStringLiteral("select all"), this);
    lblHelp = buttonOver(QStringLiteral("lblHelp"), layout::kHelp, QStringLiteral("help"), this);
    lblOK = buttonOver(QStringLiteral("lblOK"), layout::kOK, QStringLiteral("apply"), this);

    using platform::ui::ClickableLabel;
    connect(lblQuit, &ClickableLabel::clicked, this, [this] { lblQuit_Click(); });
    connect(lblToggleSelect, &ClickableLabel::clicked, this, [this] { lblToggleSelect_Click(); });
    connect(lblSelectAll, &ClickableLabel::clicked, this, [this] { lblSelectAll_Click(); });
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
    connect(lblOK, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });
}

CD_frmRestore::~CD_frmRestore() = default;

CD_frmRestore& CD_frmRestore::instance()
{
    return platform::ui::formInstanceOf<CD_frmRestore>(kFormName);
}

void CD_frmRestore::Invoke(const QString& file)
{
    guarded(kModule, "Invoke", [&] {
        CD_frmWorking::instance().Invoke(this);
        platform::ui::passEventsDuringWork();
        lstRestore->Clear(true);
        lstRestore->AddColumn(QStringLiteral("Icon"), QStringLiteral("Icon"));
        lstRestore->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
        lstRestore->AddColumn(QStringLiteral("Ext"), QStringLiteral("Ext"), 0, -1, -1, false);
        lstRestore->AddColumn(QStringLiteral("Name"), QStringLiteral("Name"), 0, -1, -1, false);
        lstRestore->setImageList(&platform::grid::sharedImageList());
        if (!modFileManip::FileExists(file)) {
            giveUp([] {
                CD_frmMsgbox::VD_Msgbox(QStringLiteral("That backup file does not exist."), CD_frmMsgbox::OkOnly,
                                        kRestoreError);
            });
            return;
        }
        try {
            fillList(file);
        } catch (const UnusablePlace& place) {
            // An archive that cannot be read is named with the cause, and
            // the wizard closes as for a missing one.
            closeArchive();
            giveUp([&] { tellUnusablePlace(place, kRestoreError); });
            return;
        }
        lstRestore->setColumnWidth(kIcon, 20);
        lstRestore->setColumnWidth(kMain, static_cast<int>(std::lround(lstRestore->width() - 26.0 - 20.0)));
        CD_frmWorking::instance().Unload();
        centreOnScreen();
        Show();
        UTIL_modForm::FORMS_Disable(*this, QStringLiteral("CD_frmSystray"));
    });
}

// Closes the busy window, says why the archive is not listed (`tell`
// shows the box), and closes the wizard, which was never shown: every form
// is enabled again.
void CD_frmRestore::giveUp(const std::function<void()>& tell)
{
    CD_frmWorking::instance().Unload();
    tell();
    Unload();
    UTIL_modForm::FORMS_Enable();
}

void CD_frmRestore::fillList(const QString& file)
{
    if (!m_archive)
        m_archive = std::make_unique<shell::ArkbelArchive>(kNothingRestored);
    m_archive->Open(file);
    m_entryNames = m_archive->entryNames();
    for (const shell::RestoreRow& row : shell::restoreRows(m_entryNames))
        addRow(row);
}

void CD_frmRestore::ADD_FileToList(const QString& name)
{
    guarded(kModule, "ADD_FileToList", [&] { addRow(shell::fileRow(name)); });
}

// Appends a row; restoreRows() already puts the group rows first.
void CD_frmRestore::addRow(const shell::RestoreRow& row)
{
    lstRestore->AddRow();
    const int at = lstRestore->Rows();
    lstRestore->CellDetails(at, kIcon, QString(), platform::grid::kTextSingleLineWordEllipsis, kUnmarked);
    lstRestore->CellDetails(at, kMain, row.description, platform::grid::kTextSingleLineWordEllipsis, row.image);
    lstRestore->CellDetails(at, kExt, row.key, platform::grid::kTextSingleLineWordEllipsis, -1, QColor(), QColor(),
                            nullptr, 0, row.group ? kGroupRow : 0);
    lstRestore->setCellText(at, kName, row.name);
}

shell::RestoreRow CD_frmRestore::rowAt(int row) const
{
    shell::RestoreRow r;
    r.key = lstRestore->CellText(row, kExt);
    r.name = lstRestore->CellText(row, kName);
    r.group = lstRestore->CellItemData(row, kExt) == kGroupRow;
    return r;
}

void CD_frmRestore::lblToggleSelect_Click()
{
    guarded(kModule, "lblToggleSelect_Click", [&] {
        const int row = lstRestore->SelectedRow();
        if (row < 1)
            return;
        lstRestore->setCellIcon(row, kIcon, lstRestore->CellIcon(row, kIcon) == kUnmarked ? kMarked : kUnmarked);
    });
}

void CD_frmRestore::lstRestore_MouseUp() { lblToggleSelect_Click(); }

void CD_frmRestore::lblSelectAll_Click()
{
    guarded(kModule, "lblSelectAll_Click", [&] {
        for (int row = 1; row <= lstRestore->Rows(); ++row)
            lstRestore->setCellIcon(row, kIcon, kMarked);
    });
}

void CD_frmRestore::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { modHelp::INVOKE_Help(*this, QString()); });
}

void CD_frmRestore::lblQuit_Click()
{
    guarded(kModule, "lblQuit_Click", [&] {
        closeArchive();
        Unload();
    });
}

// Closes the archive by letting it go: released, it is closed, and an
// archive only read has nothing to write back, so no closing stops anything.
void CD_frmRestore::closeArchive() { m_archive.reset(); }

void CD_frmRestore::Form_Unload(bool& /*cancel*/)
{
    guarded(kModule, "Form_Unload", [] { UTIL_modForm::FORMS_Enable(); });
}

void CD_frmRestore::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const int answer = CD_frmMsgbox::VD_Msgbox(
            QStringLiteral("Are you sure you wish to restore this data? Restored data will overwrite any current "
                           "data that you have in the program."),
            CD_frmMsgbox::YesNo, QStringLiteral("Restore Confirmation"));
        if (answer == CD_frmMsgbox::No)
            return;
        // From the restore's end until the new start has read the restored
        // files, memory holds what they replaced: an end meanwhile waits for
        // the start, saves none of it and says that the restored data are in
        // place. Begun while the restore's work still runs, so that no end
        // falls between the two unheard.
        std::optional<LongWork> restarting;
        {
            const LongWork work(QStringLiteral("The session ended during a restore: the restore is finished or undone "
                                               "at the next start."));
            modMain::Save_Data();
            bool restored = false;
            try {
                restored = restoreMarkedRows();
            } catch (const UnusablePlace& place) {
                // Nothing was restored: the user is told what stopped it, the
                // wizard closes and the program goes on as it was.
                closeArchive();
                if (endingRequested())
                    tellNotDone(place.text());
                else
                    tellUnusablePlace(place, kRestoreError);
                Unload();
                return;
            }
            // No entry could be put in place, which the user was told: the
            // data are those the save above wrote, and the program goes on
            // with them, as after a restore that stopped.
            if (!restored) {
                closeArchive();
                Unload();
                return;
            }
            if (!endingRequested())
                restarting.emplace(QStringLiteral("The session ended as the program started again after a restore: "
                                                  "the restored data are in place."),
                                   LongWork::Memory::NotToBeSaved);
        }
        if (!restarting) {
            endWithoutRestart();
            return;
        }
        CD_frmMsgbox::VD_Msgbox(
            QStringLiteral("You must restart Vendrel before these changes take effect. This will be done now."),
            CD_frmMsgbox::OkOnly, QStringLiteral("Restart Required"));
        if (endingRequested()) {
            endWithoutRestart();
            return;
        }
        restart();
    });
}

// The program ends without starting again: the next start reads the
// restored files, which what memory holds must not overwrite.
void CD_frmRestore::endWithoutRestart()
{
    closeArchive();
    keepMemoryFromBeingSaved();
    Unload();
}

bool CD_frmRestore::restoreMarkedRows()
{
    std::vector<shell::RestoreStep> steps;
    for (int row = 1; row <= lstRestore->Rows(); ++row) {
        if (lstRestore->CellIcon(row, kIcon) == kUnmarked)
            continue;
        const shell::RestoreRow r = rowAt(row);
        const QString folder = shell::restoreFolder(r);
        for (qint64 entry : shell::restoreEntries(r, m_entryNames))
            steps.push_back({entry, folder});
    }
    return shell::restoreStaged(*m_archive, steps, shell::restoreStagingFolder());
}

// The program starts again in this process and reads the restored files.
// Main runs while this handler is still on the stack, after every form, this
// one included, was unloaded; every other form is destroyed and made afresh
// when the new start uses it, this one lives on until the handler returns.
void CD_frmRestore::restart()
{
    closeArchive();
    modMain::VD_Hide();
    UTIL_modForm::FORMS_UnloadAll(false);
    modMain::resetSubsystemState(this);
    modMain::Main();
}

} // namespace vd
