/*
 * Shows download progress in a grid keyed by download name. Progress events received by frmSelect
 * reach STATUS_Update, which finds or adds the row, and settlePatchesInOrder calls STATUS_Remove
 * once a patch has had its turn. Adding and removing a row also moves the count held by frmSelect,
 * so the two stay in step.
 */
#include "updater/pullwick/frmStatus.h"

#include "updater/pullwick/downloader_state.h"
#include "updater/pullwick/frmSelect.h"
#include "updater/pullwick/status_cells.h"
#include "updater/pullwick/window_pictures.h"

#include "platform/grid/grid.h"

namespace pullwick {

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 220;

} // namespace

frmStatus::frmStatus()
    : Form(QStringLiteral("frmStatus"), Placement::Window)
{
    makeFixedDialog(*this, QStringLiteral("Download Status"), QSize(kWidth, kHeight));
    setPicture(dialogPicture(QSize(kWidth, kHeight), QStringLiteral("Downloading updates")));
    lstStatus = new platform::grid::Grid(QStringLiteral("lstStatus"), this);
    // Leaves 10 pixels at the sides and bottom: 34 + (220 - 44) = 210 of 220.
    lstStatus->setGeometry(10, 34, kWidth - 20, kHeight - 44);
}

void frmStatus::Form_Load()
{
    lstStatus->Clear(true);
    lstStatus->AddColumn(QStringLiteral("Name"), QStringLiteral("Name"), platform::grid::kHeaderLeft, -1, 170);
    lstStatus->AddColumn(QStringLiteral("Current"), QStringLiteral("Current"), platform::grid::kHeaderLeft, -1, 95);
    lstStatus->AddColumn(QStringLiteral("Max"), QStringLiteral("Max"), platform::grid::kHeaderLeft, -1, 95);
    lstStatus->AddColumn(QStringLiteral("Percentage"), QStringLiteral("Percentage"), platform::grid::kHeaderLeft, -1,
                         75);
}

void frmStatus::Form_Unload(bool& /*cancel*/)
{
    endProgram();
}

int frmStatus::rowOf(const QString& name) const
{
    const int column = lstStatus->ColumnIndex(QStringLiteral("Name"));
    for (int row = 1; row <= lstStatus->Rows(); ++row) {
        if (lstStatus->CellText(row, column).trimmed() == name.trimmed())
            return row;
    }
    // Rows count from 1, so 0 can stand for no such row.
    return 0;
}

void frmStatus::STATUS_Update(const QString& name, qint64 current, qint64 max)
{
    Load();
    int row = rowOf(name);
    if (row == 0) {
        ++selectForm().NumberOfFilesToDownload;
        row = lstStatus->Rows() + 1;
        lstStatus->setCellText(row, lstStatus->ColumnIndex(QStringLiteral("Name")), name);
    }
    lstStatus->setCellText(row, lstStatus->ColumnIndex(QStringLiteral("Current")), bytesText(current));
    lstStatus->setCellText(row, lstStatus->ColumnIndex(QStringLiteral("Max")), bytesText(max));
    // Without a positive expected size there is no percentage to work out, and the cell keeps what
    // it held.
    if (max > 0)
        lstStatus->setCellText(row, lstStatus->ColumnIndex(QStringLiteral("Percentage")),
                               percentageText(current, max));
}

void frmStatus::STATUS_Remove(const QString& name)
{
    const int row = rowOf(name);
    // A download that ended without reporting progress has no row and was never counted.
    if (row == 0)
        return;
    lstStatus->RemoveRow(row);
    --selectForm().NumberOfFilesToDownload;
}

void frmStatus::clearRows()
{
    Load();
    // The list download's progress may have left an "UpdateList" row, which listFinished does not
    // remove. The count is not touched here; DOWNLOAD_Updates zeroes it just before.
    lstStatus->Clear(false);
}

} // namespace pullwick
