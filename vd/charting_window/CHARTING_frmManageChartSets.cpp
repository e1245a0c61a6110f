/*
 * Shows the chart set files as readable names and applies renames and deletes straight to those
 * files. A name has two forms, the tagged one in the file name and the untagged one in the grid,
 * and it is converted whenever it passes from one to the other. Form_Load prepares the single
 * column and fills it. Rename and delete start from the selected row, turn its text back into a
 * file path, act on the file and then bring the list up to date.
 */
#include "vd/charting_window/CHARTING_frmManageChartSets.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/key_codes.h"
#include "vd/charting/chart_pictures.h"
#include "vd/charting_window/chart_sets.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modMain.h"
#include "vd/core/name_tags.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/data_file_io.h"
#include "vd/ui_common/CD_frmInput.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/ui_common/input_box_checks.h"
#include "vd/ui_common/modListView.h"

namespace vd {

namespace {

const QString kFormName = QStringLiteral("CHARTING_frmManageChartSets");
constexpr char kModule[] = "CHARTING_frmManageChartSets";
constexpr std::int16_t kNameLength = 30;
const QString kExtension = QStringLiteral(".vdc");

namespace layout = chart_pictures::manage_chart_sets;

// Expects the name in its file-name form and adds folder and extension; a name read from the grid
// has to go through tagName first.
QString chartSetFile(const QString& fileNameForm) { return inFolder(core().ChartSetPath, fileNameForm + kExtension); }

} // namespace

// Makes and wires the controls once. The list's column and rows are left to Form_Load.
CHARTING_frmManageChartSets::CHARTING_frmManageChartSets() : DialogForm(kFormName)
{
    setFixedSize(layout::kWindow);
    setPicture(chart_pictures::picture(QStringLiteral("MANAGECHARTSETS_BACKGROUND")));
    lstSavedCharts = new platform::grid::Grid(QStringLiteral("lstSavedCharts"), this);
    lstSavedCharts->setGeometry(layout::kSavedCharts);
    lstSavedCharts->setHeaderVisible(false);
    connect(lstSavedCharts, &platform::grid::Grid::KeyUp, this, [this](int keyCode, int) { lstSavedCharts_KeyUp(keyCode); });
    using dialog_controls::buttonOver;
    lblRename = buttonOver(QStringLiteral("lblRename"), layout::kRename, QStringLiteral("rename chart set"), this);
    lblDelete = buttonOver(QStringLiteral("lblDelete"), layout::kDelete, QStringLiteral("delete chart set"), this);
    lblHelp = buttonOver(QStringLiteral("lblHelp"), layout::kHelp, QStringLiteral("help"), this);
    lblOK = buttonOver(QStringLiteral("lblOK"), layout::kOK, QStringLiteral("apply"), this);
    using platform::ui::ClickableLabel;
    connect(lblRename, &ClickableLabel::clicked, this, [this] { lblRename_Click(); });
    connect(lblDelete, &ClickableLabel::clicked, this, [this] { lblDelete_Click(); });
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
    connect(lblOK, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });
}

CHARTING_frmManageChartSets& CHARTING_frmManageChartSets::instance()
{
    return platform::ui::formInstanceOf<CHARTING_frmManageChartSets>(kFormName);
}

void CHARTING_frmManageChartSets::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        // This clear is followed by adding the column again, while the plain Clear in
        // LIST_SavedCharts counts on the column staying in place.
        lstSavedCharts->Clear(true);
        lstSavedCharts->AddColumn(QStringLiteral("SavedCharts"));
        modListView::LISTVIEW_FitFirstColumn(*lstSavedCharts);
        lstSavedCharts->setImageList(&platform::grid::sharedImageList());
        centreOnScreen();
        LIST_SavedCharts();
    });
}

void CHARTING_frmManageChartSets::LIST_SavedCharts()
{
    // Clearing first lets the method serve as a refresh after a rename, and leaves an empty list
    // when there are no files.
    lstSavedCharts->Clear();
    const QStringList files = modCharting::chartSetFiles();
    if (files.isEmpty())
        return;
    for (const QString& file : files) {
        // The comparison is case-sensitive, so a name ending in .VDC is passed over. The four
        // characters tested are the same four that chopped(4) removes below.
        if (file.right(4) != kExtension)
            continue;
        lstSavedCharts->CellDetails(lstSavedCharts->Rows() + 1, 1, modMain::untagName(file.chopped(4)),
                                    platform::grid::kTextSingleLineWordEllipsis, platform::grid::icons::kChartSet);
    }
    modListView::LISTVIEW_FitFirstColumn(*lstSavedCharts);
}

void CHARTING_frmManageChartSets::lstSavedCharts_KeyUp(int keyCode)
{
    // The key takes the same path as the delete label, so the confirmation is asked here too.
    if (keyCode == platform::ui::kKeyDelete)
        lblDelete_Click();
}

void CHARTING_frmManageChartSets::lblDelete_Click()
{
    guarded(kModule, "lblDelete_Click", [&] {
        const int row = lstSavedCharts->SelectedRow();
        // Rows count from 1; 0 means that nothing is selected.
        if (row == 0)
            return;
        const QString name = trimBlanks(lstSavedCharts->CellText(row, 1));
        // Any answer other than Yes leaves both the file and the row as they are.
        if (CD_frmMsgbox::VD_Msgbox(QStringLiteral("Are you sure you want to delete '") + name + QStringLiteral("' ?"),
                                    CD_frmMsgbox::YesNo, QStringLiteral("Confirmation")) != CD_frmMsgbox::Yes)
            return;
        // The file call comes before the row is removed. Taking out this one row keeps the list in
        // step without reading the folder again.
        modMain::DELETE_File(chartSetFile(modMain::tagName(name)));
        lstSavedCharts->RemoveRow(row);
    });
}

void CHARTING_frmManageChartSets::lblRename_Click()
{
    guarded(kModule, "lblRename_Click", [&] {
        const int row = lstSavedCharts->SelectedRow();
        if (row == 0)
            return;
        const QString oldName = lstSavedCharts->CellText(row, 1);
        // The old name is offered as the starting text, and the text is limited by kNameLength.
        // The function that lists the existing sets is handed over rather than a list made
        // beforehand.
        const QString newName = CD_frmInput::InptBox(kRenameChartSet, kNameLength, oldName,
                                                            {.chartSetFiles = &modCharting::chartSetFiles});
        // A cancel gives the old name back unchanged.
        if (newName == oldName || newName == modMain::tagName(oldName))
            return;
        // The old name comes from the grid and must be tagged to find its file. The new name is
        // used as the input box returned it, already in file-name form, which is why the test
        // above also compares it with the tagged old name.
        modMain::RENAME_File(chartSetFile(modMain::tagName(oldName)), chartSetFile(newName));
        // The folder is read again so that the renamed set appears at the place chartSetFiles
        // gives it, which may differ from its old row.
        LIST_SavedCharts();
    });
}

void CHARTING_frmManageChartSets::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] { Unload(); });
}

void CHARTING_frmManageChartSets::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

} // namespace vd
