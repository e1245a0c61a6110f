/*
 * Keeps the grid in step with the watch-list files on disk. The handlers that add, rename or
 * remove a list act through modMarketWatch or modMain and then call UPDATE_WatchLists, which reads
 * the file names again, so the grid is not patched row by row. The handlers for an existing list
 * take their target from the selected row. Rename and remove turn the shown name into its
 * file-name form with modMain::tagName before they build a path.
 */
#include "vd/market_watch_forms/MARKET_frmManageWatchLists.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/key_codes.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modMain.h"
#include "vd/core/window_hooks.h"
#include "vd/market_watch_forms/MARKET_frmEditWatchList.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/market_watch_forms/watch_list_pictures.h"
#include "vd/market_watch/watch_list_rules.h"
#include "vd/ui_common/CD_frmInput.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/ui_common/modListView.h"

namespace vd {

namespace {

const QString kFormName = QStringLiteral("MARKET_frmManageWatchLists");
constexpr char kModule[] = "MARKET_frmManageWatchLists";
// Shared by the add and rename prompts, so both put the same length to the input box.
constexpr std::int16_t kNameLength = 30;

namespace layout = watch_list_pictures::manage_watch_lists;
using dialog_controls::buttonOver;

// The box offers only OK, so its result carries no choice and is dropped.
void showNotice(const QString& text, const QString& title)
{
    CD_frmMsgbox::VD_Msgbox(text, CD_frmMsgbox::OkOnly, title);
}

} // namespace

MARKET_frmManageWatchLists::MARKET_frmManageWatchLists()
    : DialogForm(kFormName)
{
    setFixedSize(layout::kWindow);
    setPicture(watch_list_pictures::picture(QStringLiteral("MANAGEWATCHLISTS_BACKGROUND")));

    // The grid is created with this form as its Qt parent, which deletes it; the raw pointer
    // member does not own it.
    lstSavedLists = new platform::grid::Grid(QStringLiteral("lstSavedLists"), this);
    lstSavedLists->setGeometry(layout::kSavedLists);
    lstSavedLists->setHeaderVisible(false);
    connect(lstSavedLists, &platform::grid::Grid::KeyUp, this,
            [this](int keyCode, int shift) { lstSavedLists_KeyUp(keyCode, shift); });
    // A double-click ignores the reported cell and takes the path of the edit button, so it acts
    // on the selected row and shows the same notice when there is none.
    connect(lstSavedLists, &platform::grid::Grid::DblClick, this, [this](int, int) { lblEditList_Click(); });

    lblEditList = buttonOver(QStringLiteral("lblEditList"), layout::kEditList, QStringLiteral("edit"), this);
    lblAdd = buttonOver(QStringLiteral("lblAdd"), layout::kAdd, QStringLiteral("add watch lists"), this);
    lblRename = buttonOver(QStringLiteral("lblRename"), layout::kRename, QStringLiteral("rename watch lists"), this);
    lblRemove = buttonOver(QStringLiteral("lblRemove"), layout::kRemove, QStringLiteral("remove watch lists"), this);
    lblHelp = buttonOver(QStringLiteral("lblHelp"), layout::kHelp, QStringLiteral("help"), this);
    lblOK = buttonOver(QStringLiteral("lblOK"), layout::kOK, QStringLiteral("apply"), this);

    using platform::ui::ClickableLabel;
    connect(lblEditList, &ClickableLabel::clicked, this, [this] { lblEditList_Click(); });
    connect(lblAdd, &ClickableLabel::clicked, this, [this] { lblAdd_Click(); });
    connect(lblRename, &ClickableLabel::clicked, this, [this] { lblRename_Click(); });
    connect(lblRemove, &ClickableLabel::clicked, this, [this] { lblRemove_Click(); });
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
    connect(lblOK, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });
}

// The lookup uses the same kFormName that the constructor hands to DialogForm; the two have to
// stay equal.
MARKET_frmManageWatchLists& MARKET_frmManageWatchLists::instance()
{
    return platform::ui::formInstanceOf<MARKET_frmManageWatchLists>(kFormName);
}

// Sets the grid up from scratch at each load. Clear(true) comes before AddColumn, whereas the
// plain Clear() in UPDATE_WatchLists is followed by writes to the column added here.
void MARKET_frmManageWatchLists::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        lstSavedLists->Clear(true);
        lstSavedLists->AddColumn(QStringLiteral("Lists"), QStringLiteral("Lists"));
        modListView::LISTVIEW_FitFirstColumn(*lstSavedLists);
        lstSavedLists->setImageList(&platform::grid::sharedImageList());
        centreOnScreen();
        // The rows come last because they are written to column 1 and carry an icon from the image
        // list set above.
        UPDATE_WatchLists();
    });
}

void MARKET_frmManageWatchLists::UPDATE_WatchLists()
{
    lstSavedLists->Clear();
    // Writing to Rows() + 1 appends: after the Clear the first name goes to row 1, the second to
    // row 2. The names are the shown ones, not file names, which is why the other methods must
    // convert them before using a path.
    for (const QString& name : watch_list_rules::shownListNames(modMarketWatch::watchListFiles()))
        lstSavedLists->CellDetails(lstSavedLists->Rows() + 1, 1, name, platform::grid::kTextSingleLineWordEllipsis,
                                   platform::grid::icons::kWatchList);
    modListView::LISTVIEW_FitFirstColumn(*lstSavedLists);
}

QString MARKET_frmManageWatchLists::selectedList() const
{
    // Rows count from 1, which leaves 0 free to mean that nothing is selected.
    const int row = lstSavedLists->SelectedRow();
    return row == 0 ? QString() : lstSavedLists->CellText(row, 1);
}

// Expects a name in file-name form. Rename and remove pass the shown name of an existing list
// through tagName first.
QString MARKET_frmManageWatchLists::listFile(const QString& fileNameForm) const
{
    return modMarketWatch::watchListFilePath(fileNameForm);
}

void MARKET_frmManageWatchLists::lstSavedLists_KeyUp(int keyCode, int shift)
{
    (void)shift;
    // Without a selection the Delete key does nothing, while the remove button answers the same
    // case with a notice. With one, the key goes through the same confirmation as the button.
    if (keyCode == platform::ui::kKeyDelete && lstSavedLists->SelectedRow() != 0)
        lblRemove_Click();
}

void MARKET_frmManageWatchLists::lblAdd_Click()
{
    guarded(kModule, "lblAdd_Click", [&] {
        // The input box gets the function that lists the files, not a finished list, so it can ask
        // for the names itself.
        const QString answer = CD_frmInput::InptBox(kAddWatchList, kNameLength, QString(),
                                                    {.watchListFiles = &modMarketWatch::watchListFiles});
        // An empty answer ends here, before the entries are cleared or a file is written.
        if (answer.isEmpty())
            return;
        // WATCHLIST_SAVE is given only a name, so the entries it writes come from state the market
        // watch holds. Clearing them first makes the new list start empty; in the other order the
        // file would be written before the clearing.
        modMarketWatch::WATCHLIST_ENTRYCLEARALL();
        modMarketWatch::WATCHLIST_SAVE(answer);
        UPDATE_WatchLists();
    });
}

void MARKET_frmManageWatchLists::lblRename_Click()
{
    guarded(kModule, "lblRename_Click", [&] {
        // Without a selected row there is no list to rename.
        if (lstSavedLists->SelectedRow() == 0)
            return;
        const QString shown = selectedList();
        // Both forms of the old name are needed: the shown one fills the prompt, the file-name
        // form leads to the existing file.
        const QString fileNameForm = modMain::tagName(shown);
        const QString answer = CD_frmInput::InptBox(kRenameWatchList, kNameLength, shown,
                                                    {.watchListFiles = &modMarketWatch::watchListFiles});
        // When renameMoves says no, neither the file nor the grid is touched.
        if (!watch_list_rules::renameMoves(answer, shown, fileNameForm))
            return;
        modMain::RENAME_File(listFile(fileNameForm), listFile(answer));
        UPDATE_WatchLists();
    });
}

void MARKET_frmManageWatchLists::lblEditList_Click()
{
    guarded(kModule, "lblEditList_Click", [&] {
        // Checked first because selectedList would otherwise give an empty name to the editor.
        if (lstSavedLists->SelectedRow() == 0) {
            showNotice(QStringLiteral("Please select the WatchList you wish to edit."), QStringLiteral("Edit Error"));
            return;
        }
        // The editor is given the shown name with its blanks trimmed, not the tagName form used
        // for paths.
        MARKET_frmEditWatchList::Edit_WatchList(trimBlanks(selectedList()));
    });
}

void MARKET_frmManageWatchLists::lblRemove_Click()
{
    guarded(kModule, "lblRemove_Click", [&] {
        if (lstSavedLists->SelectedRow() == 0) {
            showNotice(QStringLiteral("Please select the Watch List that you wish to delete from the list."),
                       QStringLiteral("Remove Error"));
            return;
        }
        // The name is read once, before the question, and used for both the question and the path,
        // so the file deleted is the one the user was asked about.
        const QString shown = selectedList();
        const QString question = QStringLiteral("Are you sure you wish to delete '") + shown + QStringLiteral("'?");
        // Only an explicit Yes goes on to the deletion; whatever else the box returns leaves the
        // file in place.
        if (CD_frmMsgbox::VD_Msgbox(question, CD_frmMsgbox::YesNo, QStringLiteral("Remove Confirmation"))
            != CD_frmMsgbox::Yes)
            return;
        modMain::DELETE_File(listFile(modMain::tagName(shown)));
        UPDATE_WatchLists();
    });
}

void MARKET_frmManageWatchLists::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] { Unload(); });
}

void MARKET_frmManageWatchLists::lblHelp_Click()
{
    // Help is reached through a hook, so this form needs no knowledge of the window that shows it.
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

} // namespace vd
