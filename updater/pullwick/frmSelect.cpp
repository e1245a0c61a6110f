/*
 * Lets the user pick updates from a list and read the page of each one. Invoke fills the list from
 * the shared Entries and shows the window modally; clicks then change the Selection of an entry in
 * place, so the choice is already stored when the window hides. Row n of the grid stands for
 * Entries[n], and the methods here rely on that match. Hiding the window lets the run go on, while
 * unloading it ends the program.
 */
#include "updater/pullwick/frmSelect.h"

#include "updater/pullwick/downloader_state.h"
#include "updater/pullwick/frmConnect.h"
#include "updater/pullwick/frmStatus.h"
#include "updater/pullwick/modDownloadUpdates.h"
#include "updater/pullwick/state_icons.h"
#include "updater/pullwick/update_page.h"
#include "updater/pullwick/window_pictures.h"

#include "dravent/dravent_interfaces.h"
#include "platform/browser/web_browser.h"
#include "platform/grid/grid.h"
#include "platform/grid/text_format.h"
#include "platform/ui/platform_message_box.h"

#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace pullwick {

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 540;
const QString kAllUpdates = QStringLiteral("View ALL Updates");

// The same text serves as the menu item and as the key cmbSelect_Click compares with, so both must
// be built here. Group "ALL" gives exactly kAllUpdates.
QString filterItem(const QString& group)
{
    return QStringLiteral("View ") + group + QStringLiteral(" Updates");
}

// The background: a frame round the list at the top and the page at the
// bottom, with a title band between them.
QPixmap windowPicture()
{
    QPixmap picture = dialogPicture(QSize(kWidth, kHeight), QStringLiteral("Available Updates"));
    QPainter painter(&picture);
    painter.fillRect(QRect(8, 236, kWidth - 16, 26), QColor(0x4c, 0x6e, 0xa8));
    painter.setPen(Qt::white);
    painter.setFont(windowFont(15, true));
    painter.drawText(QRect(16, 236, kWidth - 32, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Update Information"));
    painter.setPen(QColor(0x9c, 0xb8, 0xe0));
    // Each frame lies one pixel outside its widget: the list covers x 10 to 509 and y 40 to 229,
    // its frame runs from 9 to 510 and from 39 to 230. Moving a widget in the constructor means
    // moving its frame here.
    painter.drawRect(QRect(9, 39, kWidth - 19, 191));
    painter.drawRect(QRect(9, 267, kWidth - 19, 223));
    return picture;
}

} // namespace

frmSelect::frmSelect()
    : Form(QStringLiteral("frmSelect"), Placement::Window)
    , m_icons(QSize(16, 16))
{
    makeFixedDialog(*this, QStringLiteral("Update Selection"), QSize(kWidth, kHeight));
    setPicture(windowPicture());
    // An entry's Selection is used as its icon number in this list, so the order of stateIcons()
    // has to agree with those values.
    for (const QPixmap& icon : stateIcons())
        m_icons.add(icon);

    cmbSelect = new QComboBox(this);
    cmbSelect->setObjectName(QStringLiteral("cmbSelect"));
    cmbSelect->setEditable(false);
    cmbSelect->setGeometry(kWidth - 230, 8, 220, 24);
    // activated comes only from a choice by the user, so clearing and refilling the box in
    // fillFromUpdateList does not run the filter on a half-filled grid.
    connect(cmbSelect, &QComboBox::activated, this, [this] { cmbSelect_Click(); });

    lstUpdates = new platform::grid::Grid(QStringLiteral("lstUpdates"), this);
    lstUpdates->setGeometry(10, 40, kWidth - 20, 190);
    lstUpdates->setHeaderVisible(false);
    lstUpdates->setGridLines(false); // white lines on white
    // The selected row does not stand out: white on white.
    lstUpdates->setHighlightColors(Qt::white, Qt::black);
    // Qt counts rows and columns from 0, the grid and Entries from 1: a click on the first row's
    // checkbox arrives as (1, 1).
    connect(lstUpdates->view(), &QTableView::clicked, this,
            [this](const QModelIndex& index) { lstUpdates_Click(index.row() + 1, index.column() + 1); });

    webView = new platform::browser::WebBrowser(this);
    webView->setObjectName(QStringLiteral("webView"));
    // The pages come from the update server: shown, never run.
    webView->view().settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    webView->setGeometry(10, 268, kWidth - 20, 222);

    btnDownload = new QPushButton(QStringLiteral("Download Selected"), this);
    btnDownload->setObjectName(QStringLiteral("btnDownload"));
    btnDownload->setGeometry(kWidth - 160, kHeight - 40, 150, 28);
    connect(btnDownload, &QPushButton::clicked, this, [this] { btnDownload_Click(); });
}

frmSelect::~frmSelect() = default;

void frmSelect::setAsyncDownloader(platform::com::ComPtr<platform::com::IDispatch> transfer)
{
    // The old connection is dropped before the object it belongs to is replaced. A null transfer
    // leaves the window without a downloader and without events.
    m_events.disconnect();
    AsyncDownloader = std::move(transfer);
    if (AsyncDownloader)
        m_events = platform::com::connectEvents(
            AsyncDownloader.get(), dravent::DIID_clsAsyncTransferEvents,
            [this](platform::com::DISPID event, const std::vector<platform::com::Variant>& arguments) {
                receiveEvent(event, arguments);
            });
}

QString frmSelect::infoPagePath() const
{
    return downloader().WorkFolder.shownPath() + QLatin1Char('/') + modDownloadUpdates::kInfoPageName;
}

// The page is written through the open work folder; the browser, which
// only reads it, is given its path.
void frmSelect::showPage(const QString& html)
{
    // Every page goes to the same file name and replaces the one before, so the file has to be
    // written before the browser is sent to it.
    modDownloadUpdates::WRITE_File(downloader().WorkFolder, modDownloadUpdates::kInfoPageName, html);
    webView->Navigate(infoPagePath());
}

void frmSelect::Invoke()
{
    fillFromUpdateList();
    ShowModal();
}

void frmSelect::fillFromUpdateList()
{
    const auto& entries = downloader().Entries;
    cmbSelect->clear();
    cmbSelect->addItem(kAllUpdates);
    cmbSelect->setCurrentIndex(0);
    lstUpdates->Clear(true);
    lstUpdates->setImageList(&m_icons);
    lstUpdates->AddColumn(QStringLiteral("Checkbox"), QString(), platform::grid::kHeaderLeft, -1, 20);
    lstUpdates->AddColumn(QStringLiteral("Main"), QString(), platform::grid::kHeaderLeft, -1, kWidth - 20 - 24);
    // Starts at 1 because element 0 is unused; with only that element the grid stays empty and
    // btnDownload_Click takes its exit path.
    for (std::size_t n = 1; n < entries.size(); ++n) {
        const UpdateListEntry& entry = entries[n];
        // Each group gets one filter item, at its first entry. Group "ALL" gets none, since its
        // text would repeat the item added above.
        if (entry.Group != QLatin1String("ALL") && cmbSelect->findText(filterItem(entry.Group)) < 0)
            cmbSelect->addItem(filterItem(entry.Group));
        const int row = static_cast<int>(n);
        lstUpdates->CellDetails(row, 1, QString(), platform::grid::kTextSingleLineWordEllipsis, entry.Selection);
        lstUpdates->setCellText(row, 2, entry.Title);
    }
    showPage(summaryPage(lstUpdates->Rows()));
}

void frmSelect::cmbSelect_Click()
{
    const auto& entries = downloader().Entries;
    const QString chosen = cmbSelect->currentText();
    // Rows are hidden, not removed, so that row numbers keep matching Entries. Entries of group
    // "ALL" show only under the unfiltered view.
    for (int row = 1; row <= lstUpdates->Rows(); ++row)
        lstUpdates->setRowVisible(row, chosen == kAllUpdates
                                           || filterItem(entries[static_cast<std::size_t>(row)].Group) == chosen);
}

void frmSelect::lstUpdates_Click(int row, int column)
{
    auto& entries = downloader().Entries;
    // Also rejects row 0, which would reach the unused element.
    if (row < 1 || row >= static_cast<int>(entries.size()))
        return;
    UpdateListEntry& entry = entries[static_cast<std::size_t>(row)];
    if (column == 1) {
        // Icon 1 is compulsory and stays as it is. A click turns 2 or 3 into 4, and 4 into 3, so
        // an entry that started at 2 goes 2, 4, 3, 4 and does not return to 2.
        switch (lstUpdates->CellIcon(row, 1)) {
        case 1:
            platform::ui::platformMessageBox(
                QStringLiteral("This is a compulsory update, it most likely fixes an important problem with the "
                               "program. You cannot elect to not download this patch."),
                QStringLiteral("Status Change"));
            break;
        case 2:
        case 3:
            entry.Selection = 4;
            break;
        case 4:
            entry.Selection = 3;
            break;
        default:
            break;
        }
        // Copies the stored value back to the grid, because the next click decides by the icon and
        // not by the entry.
        lstUpdates->setCellIcon(row, 1, entry.Selection);
    }
    // Reached for either column, so ticking an update also brings up its page.
    showPage(entry.InfoHtml);
}

void frmSelect::btnDownload_Click()
{
    if (lstUpdates->Rows() == 0) {
        platform::ui::platformMessageBox(QStringLiteral("There are no updates to download, exiting."),
                                         QStringLiteral("Nothing to download"));
        // Marks the run as ended before the window hides, so that code going on after Invoke can
        // already see it through programEnded().
        endProgram();
        Hide();
        return;
    }
    // Set even when no update is ticked; it records only that the button was pressed. Hide is used
    // because Unload would go through Form_Unload and end the program.
    downloader().DownloadChosen = true;
    Hide();
}

void frmSelect::Form_Unload(bool& /*cancel*/)
{
    auto& state = downloader();
    // The pointers are tested directly because statusForm() and connectForm() would create a
    // window just to close it.
    if (state.Status)
        state.Status->Unload();
    if (state.Connect)
        state.Connect->ForceUnload();
    endProgram();
}

} // namespace pullwick
