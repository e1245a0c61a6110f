#include "updater/pullwick/frmStatus.h"

#include "updater/pullwick/downloader_state.h"
#include "updater/pullwick/frmSelect.h"
#include "updater/pullwick/status_cells.h"

#include "platform/grid/grid.h"

#include <QPainter>

namespace pullwick {

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 220;

QPixmap windowPicture()
{
    QPixmap picture(kWidth, kHeight);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, kHeight);
    shade.setColorAt(0, QColor(0x2c, 0x4a, 0x7c));
    shade.setColorAt(1, QColor(0x12, 0x24, 0x44));
    painter.fillRect(picture.rect(), shade);
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(14);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(12, 6, kWidth - 24, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Downloading updates"));
    return picture;
}

} // namespace

frmStatus::frmStatus()
    : Form(QStringLiteral("frmStatus"), Placement::Window)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Download Status"));
    setFixedSize(kWidth, kHeight);
    setPicture(windowPicture());
    lstStatus = new platform::grid::Grid(QStringLiteral("lstStatus"), this);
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
    if (max > 0)
        lstStatus->setCellText(row, lstStatus->ColumnIndex(QStringLiteral("Percentage")),
                               percentageText(current, max));
}

void frmStatus::STATUS_Remove(const QString& name)
{
    const int row = rowOf(name);
    if (row == 0)
        return;
    lstStatus->RemoveRow(row);
    --selectForm().NumberOfFilesToDownload;
}

void frmStatus::clearRows()
{
    Load();
    lstStatus->Clear(false);
}

} // namespace pullwick
