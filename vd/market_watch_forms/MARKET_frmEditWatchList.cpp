/*
 * Edits one watch list in a grid that serves as the working copy. Edit_WatchList makes a window
 * and open fills its grid from the saved list; adding and deleting then change grid rows only.
 * Nothing is written until lblOK_Click passes the whole grid to the save, so lblExit_Click drops
 * the edits just by unloading. Typed text passes through txtSymbol_Change, which puts it in upper
 * case, and then through checkAddition, which decides whether it becomes a row.
 */
#include "vd/market_watch_forms/MARKET_frmEditWatchList.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/key_codes.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/market_watch_forms/watch_list_pictures.h"
#include "vd/market_watch/watch_list_rules.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/ui_common/modListView.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vd {

namespace {

const QString kFormName = QStringLiteral("MARKET_frmEditWatchList");
const QString kManagerName = QStringLiteral("MARKET_frmManageWatchLists");
constexpr char kModule[] = "MARKET_frmEditWatchList";

namespace layout = watch_list_pictures::edit_watch_list;
using dialog_controls::buttonOver;
using watch_list_rules::Addition;

// For messages with nothing to choose; the box's answer is dropped.
void showNotice(const QString& text, const QString& title)
{
    CD_frmMsgbox::VD_Msgbox(text, CD_frmMsgbox::OkOnly, title);
}

// Grid rows count from 1 while the string list counts from 0, so row 1 becomes texts[0]. The texts
// are passed on untrimmed, as checkAddition trims them itself.
QStringList rowTexts(const platform::grid::Grid& grid)
{
    QStringList texts;
    for (int row = 1; row <= grid.Rows(); ++row)
        texts.append(grid.CellText(row, 1));
    return texts;
}

} // namespace

MARKET_frmEditWatchList::MARKET_frmEditWatchList()
    : DialogForm(kFormName)
{
    setFixedSize(layout::kWindow);
    setPicture(watch_list_pictures::picture(QStringLiteral("EDITWATCHLIST_BACKGROUND")));

    txtSymbol = dialog_controls::textBoxInField(QStringLiteral("txtSymbol"), layout::kSymbol, this);
    // A line edit handles its keys itself, so the form watches them through this filter to let
    // Return add the symbol.
    txtSymbol->installEventFilter(this);
    connect(txtSymbol, &QLineEdit::textChanged, this, [this] { txtSymbol_Change(); });

    lstEquities = new platform::grid::Grid(QStringLiteral("lstEquities"), this);
    lstEquities->setGeometry(layout::kEquities);
    lstEquities->setHeaderVisible(false);
    connect(lstEquities, &platform::grid::Grid::KeyUp, this,
            [this](int keyCode, int shift) { lstEquities_KeyUp(keyCode, shift); });

    lblAdd = buttonOver(QStringLiteral("lblAdd"), layout::kAdd, QStringLiteral("add symbol"), this);
    lblDelete = buttonOver(QStringLiteral("lblDelete"), layout::kDelete, QStringLiteral("remove symbol"), this);
    lblSearch = buttonOver(QStringLiteral("lblSearch"), layout::kSearch, QStringLiteral("symbol lookup"), this);
    lblOK = buttonOver(QStringLiteral("lblOK"), layout::kOK, QStringLiteral("apply"), this);
    lblExit = buttonOver(QStringLiteral("lblExit"), layout::kExit, QString(), this);
    lblHelp = buttonOver(QStringLiteral("lblHelp"), layout::kHelp, QStringLiteral("help"), this);

    using platform::ui::ClickableLabel;
    connect(lblAdd, &ClickableLabel::clicked, this, [this] { lblAdd_Click(); });
    connect(lblDelete, &ClickableLabel::clicked, this, [this] { lblDelete_Click(); });
    connect(lblSearch, &ClickableLabel::clicked, this, [this] { lblSearch_Click(); });
    connect(lblOK, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });
    connect(lblExit, &ClickableLabel::clicked, this, [this] { lblExit_Click(); });
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
}

// Each call makes its own editor. It is marked to delete itself on unload, so the returned pointer
// is good only while the window is open.
MARKET_frmEditWatchList* MARKET_frmEditWatchList::Edit_WatchList(const QString& sWatchList)
{
    return guarded(kModule, "Edit_WatchList", [&] {
        auto* editor = new MARKET_frmEditWatchList;
        editor->setDeleteOnUnload(true);
        // Closing hands the input back to the manager that opened the editor.
        editor->setReturnForm(platform::ui::existingFormInstance(kManagerName));
        editor->open(sWatchList);
        return editor;
    });
}

// The column has to exist before the rows are filled in, and the rows before the column is fitted
// to them. The window is shown last, already complete.
void MARKET_frmEditWatchList::open(const QString& name)
{
    Load();
    lstEquities->AddColumn(QStringLiteral("Main"));
    lstEquities->setImageList(&platform::grid::sharedImageList());
    // The load below and the save in lblOK_Click are both given this member, so they work on the
    // same list.
    m_listName = name;
    modMarketWatch::WATCHLIST_LOAD(m_listName);
    modMarketWatch::WATCHLIST_DISPLAYINEDITLIST(*lstEquities);
    modListView::LISTVIEW_FitFirstColumn(*lstEquities);
    centreOnScreen();
    Show();
}

// Return acts when the key is released, and releases produced by auto-repeat are passed over, so
// holding the key down adds the symbol once. The event still goes on to the base class afterwards.
bool MARKET_frmEditWatchList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSymbol && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && platform::ui::keyCode(*key) == platform::ui::kKeyReturn)
            lblAdd_Click();
    }
    return DialogForm::eventFilter(watched, event);
}

// Puts typed or pasted text in upper case. The signals are blocked around setText because it would
// otherwise emit textChanged and enter this handler again.
void MARKET_frmEditWatchList::txtSymbol_Change()
{
    guarded(kModule, "txtSymbol_Change", [&] {
        const QString typed = txtSymbol->text().toUpper();
        if (typed != txtSymbol->text()) {
            const QSignalBlocker quiet(txtSymbol);
            txtSymbol->setText(typed);
        }
        // Uses the length of the upper-case text, since toUpper can lengthen a string (a German
        // sharp s becomes SS). The cursor goes to the end after every change, also one made in the
        // middle.
        txtSymbol->setCursorPosition(int(typed.size()));
    });
}

// The selection is tested here so that Delete pressed with no row selected does nothing, whereas
// the delete button answers that case with a notice.
void MARKET_frmEditWatchList::lstEquities_KeyUp(int keyCode, int shift)
{
    (void)shift;
    if (keyCode == platform::ui::kKeyDelete && lstEquities->SelectedRow() != 0)
        lblDelete_Click();
}

// Every refusal returns out of the switch, so only Addition::Add reaches the code that changes the
// grid. After a refusal the typed text stays in the box and can be corrected.
void MARKET_frmEditWatchList::lblAdd_Click()
{
    guarded(kModule, "lblAdd_Click", [&] {
        switch (watch_list_rules::checkAddition(rowTexts(*lstEquities), txtSymbol->text())) {
        case Addition::Nothing:
            return;
        case Addition::Full:
            showNotice(modMarketWatch::overLimitMessage(), QStringLiteral("Error"));
            return;
        case Addition::AlreadyListed:
            showNotice(QStringLiteral("The symbol you have selected is already in the current watch list."),
                       QStringLiteral("Add Error"));
            return;
        case Addition::Add:
            break;
        }
        // Writing to the row after the last one appends it. The text is trimmed just as
        // checkAddition trims it for comparing, and the box is cleared only after it has been
        // read.
        lstEquities->CellDetails(lstEquities->Rows() + 1, 1, trimBlanks(txtSymbol->text()),
                                 platform::grid::kTextSingleLineWordEllipsis, platform::grid::icons::kListItem);
        txtSymbol->clear();
        modListView::LISTVIEW_FitFirstColumn(*lstEquities);
    });
}

// Row 0 means that no row is selected. The row number is taken before the question and used for
// the removal, so exactly the selected row goes even if another one holds the same text. The saved
// list still has the symbol until OK.
void MARKET_frmEditWatchList::lblDelete_Click()
{
    guarded(kModule, "lblDelete_Click", [&] {
        const int row = lstEquities->SelectedRow();
        if (row == 0) {
            showNotice(QStringLiteral("Please select the equity that you would like to remove from the list."),
                       QStringLiteral("Remove Error"));
            return;
        }
        const QString question = QStringLiteral("Are you sure you want to delete '")
                               + trimBlanks(lstEquities->CellText(row, 1)) + QStringLiteral("' ?");
        if (CD_frmMsgbox::VD_Msgbox(question, CD_frmMsgbox::YesNo, QStringLiteral("Confirmation")) == CD_frmMsgbox::Yes)
            lstEquities->RemoveRow(row);
    });
}

void MARKET_frmEditWatchList::lblSearch_Click()
{
    // The lookup receives the text box itself, so a symbol it sets there passes through
    // txtSymbol_Change like a typed one and still has to be added.
    guarded(kModule, "lblSearch_Click", [&] { callHook(windowHooks().lookupSymbol, *txtSymbol); });
}

void MARKET_frmEditWatchList::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        // The save reads the grid, so it has to run before Unload, after which the window deletes
        // itself.
        modMarketWatch::WATCHLIST_SAVEFROMEDITFORM(m_listName, *lstEquities);
        Unload();
    });
}

void MARKET_frmEditWatchList::lblExit_Click()
{
    guarded(kModule, "lblExit_Click", [&] { Unload(); });
}

void MARKET_frmEditWatchList::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

} // namespace vd
