/*
 * Lists the symbols found in the price and information folders and lets the user add, open,
 * rename, split-adjust or delete them. Loading sets up the grid's columns and then fills one row
 * per entry; icons::kEmptySquare in a mark column is read as "no such file", which the removal
 * code depends on. The text box and the list steer each other: typing selects the first matching
 * row, selecting a row fills the box, and m_searching breaks the circle. The buttons act on the
 * selected row, where 0 means none, and either hand over to another dialog or delete the file at
 * once.
 */
#include "vd/market_data_upkeep/CD_frmInformationManager.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/nested_loops.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modMain.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data_upkeep/CD_frmRenameCompany.h"
#include "vd/market_data_upkeep/CD_frmSplitAdjustment.h"
#include "vd/market_data_upkeep/stored_symbols.h"
#include "vd/market_data_upkeep/symbol_upkeep_pictures.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmWorking.h"
#include "vd/ui_common/dialog_controls.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace vd {

namespace {

// Used both to construct the form and to find its instance, so the two places must keep the same
// name.
const QString kFormName = QStringLiteral("CD_frmInformationManager");
constexpr char kModule[] = "CD_frmInformationManager";

namespace layout = symbol_upkeep_pictures::information_manager;
namespace icons = platform::grid::icons;

// Widths in pixels of the three columns.
constexpr int kMarkColumnWidth = 22;
constexpr int kSymbolColumnWidth = 155;
// The wizard's section menu.
constexpr int kWizardMenu = 0;

using dialog_controls::buttonOver;

QStringList filesIn(const QString& folder)
{
    QStringList names;
    modFileManip::FilesToArray(folder, false, false, names);
    return names;
}

void showNotice(const QString& text, const QString& title)
{
    CD_frmMsgbox::VD_Msgbox(text, CD_frmMsgbox::OkOnly, title);
}

// Any result other than Yes counts as a refusal.
bool confirmed(const QString& question, const QString& title)
{
    return CD_frmMsgbox::VD_Msgbox(question, CD_frmMsgbox::YesNo, title) == CD_frmMsgbox::Yes;
}

} // namespace

CD_frmInformationManager::CD_frmInformationManager()
    : DialogForm(kFormName)
{
    // The controls below are placed at fixed rectangles from the same layout, so the window must
    // not be resized away from them.
    setFixedSize(layout::kWindow);
    setWindowTitle(QStringLiteral("Information Manager"));
    setPicture(symbol_upkeep_pictures::picture(QStringLiteral("INFOMANAGER_BACKGROUND")));

    txtInput = dialog_controls::textBoxInField(QStringLiteral("txtInput"), layout::kInput, this);
    // Lets eventFilter see the box's key releases, which is how Enter in the box reaches
    // lblAdd_Click.
    txtInput->installEventFilter(this);
    connect(txtInput, &QLineEdit::textChanged, this, [this] { txtInput_Change(); });

    lstSymbols = new platform::grid::Grid(QStringLiteral("lstSymbols"), this);
    lstSymbols->setGeometry(layout::kSymbols);
    // Also fires when the code itself selects a row, as the search in txtInput_Change does; the
    // handler has to tell the two cases apart.
    connect(lstSymbols, &platform::grid::Grid::SelectionChange, this,
            [this](int row, int column) { lstSymbols_SelectionChange(row, column); });
    connect(lstSymbols, &platform::grid::Grid::KeyUp, this,
            [this](int keyCode, int shift) { lstSymbols_KeyUp(keyCode, shift); });

    lblAdd = buttonOver(QStringLiteral("lblAdd"), layout::kAdd, QStringLiteral("add symbol"), this);
    lblStockInfo = buttonOver(QStringLiteral("lblStockInfo"), layout::kStockInfo,
                          QStringLiteral("open symbol information wizard"), this);
    lblRemoveData =
        buttonOver(QStringLiteral("lblRemoveData"), layout::kRemoveData, QStringLiteral("remove price data"), this);
    lblRemoveInfo =
        buttonOver(QStringLiteral("lblRemoveInfo"), layout::kRemoveInfo, QStringLiteral("remove information"), this);
    lblRenameCompany = buttonOver(QStringLiteral("lblRenameCompany"), layout::kRename, QStringLiteral("rename"), this);
    lblSplitAdjustment = buttonOver(QStringLiteral("lblSplitAdjustment"), layout::kSplitAdjustment,
                                QStringLiteral("split adjustment"), this);
    lblOK = buttonOver(QStringLiteral("lblOK"), layout::kOK, QStringLiteral("apply"), this);
    lblHelp = buttonOver(QStringLiteral("lblHelp"), layout::kHelp, QStringLiteral("help"), this);

    using platform::ui::ClickableLabel;
    connect(lblAdd, &ClickableLabel::clicked, this, [this] { lblAdd_Click(); });
    connect(lblStockInfo, &ClickableLabel::clicked, this, [this] { lblStockInfo_Click(); });
    connect(lblRemoveData, &ClickableLabel::clicked, this, [this] { lblRemoveData_Click(); });
    connect(lblRemoveInfo, &ClickableLabel::clicked, this, [this] { lblRemoveInfo_Click(); });
    connect(lblRenameCompany, &ClickableLabel::clicked, this, [this] { lblRenameCompany_Click(); });
    connect(lblSplitAdjustment, &ClickableLabel::clicked, this, [this] { lblSplitAdjustment_Click(); });
    connect(lblOK, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });

    // Runs after the dialog pattern has enabled the other forms again.
    connect(this, &Form::unloaded, this,
            [] { guarded(kModule, "Form_Unload", [] { callHook(windowHooks().refreshDesktop); }); });
}

CD_frmInformationManager& CD_frmInformationManager::instance()
{
    return platform::ui::formInstanceOf<CD_frmInformationManager>(kFormName);
}

void CD_frmInformationManager::Form_Load()
{
    // The order matters: the columns must exist before POPULATE_Symbols writes cells into them by
    // column number.
    guarded(kModule, "Form_Load", [&] {
        setUpGrid();
        centreOnScreen();
        POPULATE_Symbols();
    });
}

void CD_frmInformationManager::setUpGrid()
{
    // The argument true is for a fresh set-up, where the columns are added anew below;
    // POPULATE_Symbols calls Clear without it and goes on using the columns made here.
    lstSymbols->Clear(true);
    lstSymbols->setImageList(&platform::grid::sharedImageList());
    // The two mark columns are too narrow for a caption: each header shows
    // the icon its cells show for a stored file.
    lstSymbols->AddColumn(QStringLiteral("Data"), QString(), platform::grid::kHeaderCentre, icons::kPriceData,
                          kMarkColumnWidth);
    lstSymbols->AddColumn(QStringLiteral("Info"), QString(), platform::grid::kHeaderCentre, icons::kInformation,
                          kMarkColumnWidth);
    // The columns must be added in the order of kDataColumn, kInfoColumn and kSymbolColumn, since
    // cells are addressed by those constants.
    lstSymbols->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
    lstSymbols->setColumnWidth(kSymbolColumn, kSymbolColumnWidth);
}

void CD_frmInformationManager::POPULATE_Symbols()
{
    guarded(kModule, "POPULATE_Symbols", [&] {
        lstSymbols->Clear();
        CD_frmWorking::instance().Invoke(this);
        // The fill below runs without returning to the event loop, so waiting events are let
        // through first, giving the working window a chance to appear.
        platform::ui::passEventsDuringWork();
        // Redrawing is held back while rows are added and sorted, and must be switched on again
        // afterwards or the list would stay stale.
        lstSymbols->setRedraw(false);
        fillGrid();
        lstSymbols->setRedraw(true);
        CD_frmWorking::instance().Unload();
    });
}

void CD_frmInformationManager::fillGrid()
{
    const std::vector<StoredSymbolEntry> entries =
        stored_symbols::listStoredSymbols(filesIn(core().InfoPath), filesIn(core().PriceDataPath));
    for (const StoredSymbolEntry& entry : entries) {
        // Rows count from 1: in an empty grid Rows() is 0 and the first entry goes into row 1.
        // Writing to the row after the last one is what extends the grid.
        const int row = lstSymbols->Rows() + 1;
        lstSymbols->CellDetails(row, kDataColumn, QString(), platform::grid::kTextSingleLineWordEllipsis,
                                stored_symbols::dataIcon(entry));
        lstSymbols->CellDetails(row, kInfoColumn, QString(), platform::grid::kTextSingleLineWordEllipsis,
                                stored_symbols::infoIcon(entry));
        lstSymbols->CellDetails(row, kSymbolColumn, entry.Symbol);
    }
    if (entries.empty())
        return;
    // Earlier sort keys are dropped first, so the symbol column is the sole key. The ascending
    // order also matters to the search in txtInput_Change, which takes the first match from the
    // top.
    auto& sort = lstSymbols->SortObject();
    sort.Clear();
    sort.setKey(1, kSymbolColumn, platform::grid::SortOrder::Ascending, platform::grid::SortType::TextNoCase);
    lstSymbols->Sort();
}

// Gives an empty string when no row is selected, so callers that act on the symbol test the row
// first.
QString CD_frmInformationManager::selectedSymbol() const
{
    const int row = lstSymbols->SelectedRow();
    return row == 0 ? QString() : trimBlanks(lstSymbols->CellText(row, kSymbolColumn));
}

void CD_frmInformationManager::Form_KeyUp(int keyCode, int shift)
{
    (void)shift;
    // Enter belongs to the text box and the list, each with its own action.
    if (keyCode == platform::ui::kKeyEscape)
        cancelAction();
}

bool CD_frmInformationManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtInput && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Holding Enter down produces repeated releases marked as auto-repeat; skipping them makes
        // one press add one symbol.
        if (!key->isAutoRepeat())
            txtInput_KeyUp(platform::ui::keyCode(*key));
    }
    // The event is passed on even after Enter was handled, so the box and the base class still get
    // it.
    return DialogForm::eventFilter(watched, event);
}

// Closing is all that is left to do here: each removal took effect when it was confirmed, so there
// are no pending changes to apply or discard.
void CD_frmInformationManager::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] { Unload(); });
}

void CD_frmInformationManager::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

void CD_frmInformationManager::txtInput_KeyUp(int keyCode)
{
    if (keyCode == platform::ui::kKeyReturn)
        lblAdd_Click();
}

// Puts the text in capitals and selects the first row whose symbol starts with it. Typing "ab"
// gives "AB", which selects ABC if that is the first such row. An empty box matches every symbol,
// so clearing it selects row 1. Without a match the selection stays where it was.
void CD_frmInformationManager::txtInput_Change()
{
    guarded(kModule, "txtInput_Change", [&] {
        const QString typed = txtInput->text().toUpper();
        if (typed != txtInput->text()) {
            // setText would emit textChanged and enter this handler again; the blocker covers just
            // this replacement and ends with the block.
            const QSignalBlocker quiet(txtInput);
            txtInput->setText(typed);
        }
        txtInput->setCursorPosition(int(typed.size()));
        for (int row = 1; row <= lstSymbols->Rows(); ++row) {
            if (lstSymbols->CellText(row, kSymbolColumn).left(typed.size()) == typed) {
                // While this is set, the selection handler leaves the box alone; otherwise typing
                // "AB" would be overwritten at once with the full symbol found. The rollback
                // restores the flag on the early return too.
                const QScopedValueRollback searching(m_searching, true);
                lstSymbols->setSelectedRow(row);
                return;
            }
        }
    });
}

void CD_frmInformationManager::lstSymbols_SelectionChange(int lRow, int lCol)
{
    (void)lCol;
    // Filling the box triggers txtInput_Change, which searches for the same symbol. As the list is
    // sorted ascending, ABC stands before ABCD, so the search for "ABC" lands on the row just
    // chosen. Selections made by the search itself are ignored here, and so is row 0.
    guarded(kModule, "lstSymbols_SelectionChange", [&] {
        if (lRow != 0 && !m_searching)
            txtInput->setText(trimBlanks(lstSymbols->CellText(lRow, kSymbolColumn)));
    });
}

void CD_frmInformationManager::lstSymbols_KeyUp(int keyCode, int shift)
{
    (void)shift;
    if (keyCode == platform::ui::kKeyReturn)
        lblStockInfo_Click();
}

void CD_frmInformationManager::openWizard(const QString& symbol)
{
    // Passes this form along with the symbol and the menu to open on; every route into the wizard
    // from this window comes through here.
    callHook(windowHooks().openStockInformation, StockInformationRequest{symbol, kWizardMenu, nullptr, this});
}

void CD_frmInformationManager::lblAdd_Click()
{
    guarded(kModule, "lblAdd_Click", [&] {
        // Only a valid symbol may become a file name.
        const QString typed = txtInput->text();
        // The check sees the text exactly as typed; blanks are trimmed afterwards, when the symbol
        // goes to the wizard. The symbol need not be in the list.
        if (!stored_symbols::isAcceptedTypedSymbol(typed)) {
            showNotice(QStringLiteral("Valid symbols have between 3 and 6 letters."), QStringLiteral("Symbol Error"));
            return;
        }
        openWizard(trimBlanks(typed));
    });
}

void CD_frmInformationManager::lblStockInfo_Click()
{
    guarded(kModule, "lblStockInfo_Click", [&] {
        // Also reached by Enter in the list. With nothing selected it does nothing, without a
        // notice.
        const int row = lstSymbols->SelectedRow();
        if (row != 0)
            openWizard(lstSymbols->CellText(row, kSymbolColumn));
    });
}

// Keeps the rule that a listed row has at least one file. With both files stored, removing the
// prices just blanks the data icon; removing the information afterwards finds that blank and takes
// the whole row out.
void CD_frmInformationManager::markRemoved(int row, int removedColumn, int otherColumn)
{
    if (lstSymbols->CellIcon(row, otherColumn) == icons::kEmptySquare)
        lstSymbols->RemoveRow(row);
    else
        lstSymbols->setCellIcon(row, removedColumn, icons::kEmptySquare);
}

// Shared by both remove buttons, which differ in folder, extension and the order of the two
// columns. The caller must have made sure that a row is selected, since row 0 is not tested here.
void CD_frmInformationManager::removeStoredFile(const QString& folder, const QString& extension, int removedColumn,
                                                int otherColumn, const QString& question, const QString& title)
{
    // Row and symbol are taken before the question, so the file deleted and the row marked are the
    // ones the user was asked about. The symbol replaces %1 in the question.
    const int row = lstSymbols->SelectedRow();
    const QString symbol = selectedSymbol();
    if (!confirmed(question.arg(symbol), title))
        return;
    if (const auto path = symbolFilePath(folder, symbol, extension))
        modMain::DELETE_File(*path);
    markRemoved(row, removedColumn, otherColumn);
}

void CD_frmInformationManager::lblRemoveData_Click()
{
    guarded(kModule, "lblRemoveData_Click", [&] {
        if (lstSymbols->SelectedRow() == 0) {
            showNotice(QStringLiteral("Please select a symbol."), QStringLiteral("Remove Error"));
            return;
        }
        // The price column is the one being emptied; the information column decides whether the
        // row survives.
        removeStoredFile(core().PriceDataPath, QStringLiteral(".vdd"), kDataColumn, kInfoColumn,
                         QStringLiteral("Are you sure you wish to remove Price Data for '%1'."),
                         QStringLiteral("Confirm Price Data Removal"));
    });
}

void CD_frmInformationManager::lblRemoveInfo_Click()
{
    guarded(kModule, "lblRemoveInfo_Click", [&] {
        if (lstSymbols->SelectedRow() == 0) {
            showNotice(QStringLiteral("You have to select the symbol that you wish to remove Symbol Information for."),
                       QStringLiteral("Remove Error"));
            return;
        }
        // The columns are swapped compared with lblRemoveData_Click: here a row without price data
        // disappears.
        removeStoredFile(core().InfoPath, QStringLiteral(".vdi"), kInfoColumn, kDataColumn,
                         QStringLiteral("Are you sure you wish to remove Symbol Information for '%1'."),
                         QStringLiteral("Confirm Information Removal"));
    });
}

void CD_frmInformationManager::lblRenameCompany_Click()
{
    guarded(kModule, "lblRenameCompany_Click", [&] {
        const int row = lstSymbols->SelectedRow();
        if (row == 0) {
            showNotice(QStringLiteral("Please select a company symbol to rename."),
                       QStringLiteral("Rename Company Error"));
            return;
        }
        CD_frmRenameCompany::instance().Invoke(lstSymbols->CellText(row, kSymbolColumn));
    });
}

void CD_frmInformationManager::lblSplitAdjustment_Click()
{
    guarded(kModule, "lblSplitAdjustment_Click", [&] {
        if (lstSymbols->SelectedRow() == 0) {
            showNotice(QStringLiteral("Please select a stock before attempting a split adjustment."),
                       QStringLiteral("Error"));
            return;
        }
        const QString symbol = selectedSymbol();
        // A symbol may be listed for its information file alone, so a selected row does not prove
        // there are prices to adjust.
        if (modMain::DataExists(symbol))
            CD_frmSplitAdjustment::Invoke(symbol);
        else
            showNotice(QStringLiteral("No price data found for ") + symbol + QLatin1Char('.'),
                       QStringLiteral("Data Error"));
    });
}

} // namespace vd
