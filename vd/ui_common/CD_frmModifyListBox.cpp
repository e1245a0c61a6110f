/*
 * Lets the user choose which columns of another grid are visible by moving column keys between a
 * left list of hidden columns and a right list of shown ones. Invoke remembers the target grid and
 * POPULATE_Columns fills both lists from its present state. Moves change only the lists; Apply
 * alone writes to the target, so Cancel can simply unload and Revert can fill the lists again. The
 * target pointer is held from Invoke until the dialog unloads.
 */
#include "vd/ui_common/CD_frmModifyListBox.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/modListView.h"
#include "vd/ui_common/window_pictures.h"

namespace vd {

namespace {

using platform::grid::Grid;

const QString kFormName = QStringLiteral("CD_frmModifyListBox");
constexpr char kModule[] = "CD_frmModifyListBox";

// The dialog's design on its 497 x 377 background, in pixels.
constexpr QSize kFormSize(497, 377);
const QRect kHiddenList(18, 62, 190, 252);
const QRect kShownList(289, 62, 190, 252);
constexpr int kButtonBandTop = 330;
constexpr QSize kButtonSize(67, 27);
constexpr int kButtonRowTop = kButtonBandTop + 12;

// A row of either list: the column's key on one line, cut at a word, with the list-item icon.
void addKeyRow(Grid& list, const QString& key)
{
    // The cell holds the plain column key because moveSelected copies it and lblApply_Click uses
    // it to find the column again. Any change to the text for display would break that link.
    list.CellDetails(list.Rows() + 1, 1, key, platform::grid::kTextSingleLineWordEllipsis,
                     platform::grid::icons::kListItem);
}

Grid* makeList(const QString& name, const QRect& geometry, QWidget* parent)
{
    auto* list = new Grid(name, parent);
    list->setHeaderVisible(false);
    list->setGeometry(geometry);
    return list;
}

} // namespace

CD_frmModifyListBox::CD_frmModifyListBox()
    : DialogForm(kFormName)
{
    setFixedSize(kFormSize);
    setPicture(window_pictures::columnChooserBackground({kHiddenList, kShownList, kButtonBandTop}));
    m_left = makeList(QStringLiteral("lstLeft"), kHiddenList, this);
    m_right = makeList(QStringLiteral("lstRight"), kShownList, this);
    connect(m_left, &Grid::DblClick, this, [this] { lstLeft_DblClick(); });
    connect(m_right, &Grid::DblClick, this, [this] { lstRight_DblClick(); });

    // Centres the buttons in the gap between the lists. QRect::right() is the last pixel inside,
    // 18 + 190 - 1 = 207, so the middle is (207 + 289) / 2 = 248 and the button starts at 248 - 33
    // = 215.
    const int middle = (kHiddenList.right() + kShownList.left()) / 2 - kButtonSize.width() / 2;
    connect(addButton(QStringLiteral("lstLeftToRight"), QStringLiteral("Include"), false, QStringLiteral("include"),
                      QPoint(middle, kHiddenList.top() + 80)),
            &platform::ui::ClickableLabel::clicked, this, &CD_frmModifyListBox::lstLeftToRight_Click);
    connect(addButton(QStringLiteral("lstRightToLeft"), QStringLiteral("Exclude"), false, QStringLiteral("exclude"),
                      QPoint(middle, kHiddenList.top() + 120)),
            &platform::ui::ClickableLabel::clicked, this, &CD_frmModifyListBox::lstRightToLeft_Click);
    connect(addButton(QStringLiteral("lblHelp"), QStringLiteral("Help"), false, QStringLiteral("help"),
                      QPoint(kHiddenList.left(), kButtonRowTop)),
            &platform::ui::ClickableLabel::clicked, this, &CD_frmModifyListBox::lblHelp_Click);
    // The row is laid out from the right edge of the shown list, 478 + 1 = 479, in steps of 67 + 8
    // = 75. The added 8 drops the gap after the last button: Revert starts at 262, Apply at 337
    // and Cancel at 412, which ends exactly at 479.
    const int right = kShownList.right() + 1;
    const int step = kButtonSize.width() + 8;
    connect(addButton(QStringLiteral("lblRevertToPrevious"), QStringLiteral("Revert"), false,
                      QStringLiteral("revert"), QPoint(right - 3 * step + 8, kButtonRowTop)),
            &platform::ui::ClickableLabel::clicked, this, &CD_frmModifyListBox::lblRevertToPrevious_Click);
    connect(addButton(QStringLiteral("lblApply"), QStringLiteral("Apply"), true, QStringLiteral("apply"),
                      QPoint(right - 2 * step + 8, kButtonRowTop)),
            &platform::ui::ClickableLabel::clicked, this, &CD_frmModifyListBox::lblApply_Click);
    connect(addButton(QStringLiteral("lblCancel"), QStringLiteral("Cancel"), false, QString(),
                      QPoint(right - step + 8, kButtonRowTop)),
            &platform::ui::ClickableLabel::clicked, this, &CD_frmModifyListBox::lblCancel_Click);
}

platform::ui::ClickableLabel* CD_frmModifyListBox::addButton(const QString& name, const QString& caption,
                                                             bool primary, const QString& toolTip, QPoint at)
{
    // The dialog owns the button; the pointer is returned so that the constructor can connect its
    // click.
    auto* button = new platform::ui::ClickableLabel(name, this);
    button->setPicture(window_pictures::button(caption, primary, kButtonSize));
    button->setGeometry(QRect(at, kButtonSize));
    button->setToolTip(toolTip);
    return button;
}

CD_frmModifyListBox& CD_frmModifyListBox::instance()
{
    return platform::ui::formInstanceOf<CD_frmModifyListBox>(kFormName);
}

void CD_frmModifyListBox::Invoke(Grid& ListView)
{
    guarded(kModule, "Invoke", [&] {
        // Must be set before POPULATE_Columns, which fails without a target. Only the address is
        // kept, so the grid has to outlive its use by the dialog.
        m_target = &ListView;
        POPULATE_Columns();
        centreOnScreen();
        Show();
    });
}

void CD_frmModifyListBox::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        m_left->setImageList(&platform::grid::sharedImageList());
        m_right->setImageList(&platform::grid::sharedImageList());
        // Each list has this one column, and the rows, the sort key and the width fitting all
        // refer to it as column 1.
        m_left->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
        m_right->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
        // Becoming the only enabled form follows from the dialog pattern.
    });
}

void CD_frmModifyListBox::Form_Unload(bool& cancel)
{
    (void)cancel;
    // The lists go with the dialog; the next load starts them afresh.
    m_left->Clear(true);
    m_right->Clear(true);
    // After this a fill or an apply stops with an error until Invoke names a grid again, instead
    // of reaching a grid that may be gone.
    m_target = nullptr;
}

void CD_frmModifyListBox::POPULATE_Columns()
{
    guarded(kModule, "POPULATE_Columns", [&] {
        Load(); // the lists' first use loads the dialog
        if (!m_target)
            VD_FAIL(QStringLiteral("Object variable not set"));
        // Only the rows may go here: the column is made in Form_Load and is not added again before
        // the new rows are written.
        m_left->Clear();
        m_right->Clear();
        // Puts each column in exactly one list. If Name and Price are visible and Code is hidden,
        // the right list gets Name and Price and the left one Code.
        for (int column = 1; column <= m_target->Columns(); ++column)
            addKeyRow(m_target->ColumnVisible(column) ? *m_right : *m_left, m_target->ColumnKey(column));
        SORT_Columns();
        modListView::LISTVIEW_FitFirstColumn(*m_right);
        modListView::LISTVIEW_FitFirstColumn(*m_left);
    });
}

void CD_frmModifyListBox::SORT_Columns()
{
    guarded(kModule, "SORT_Columns", [&] {
        for (Grid* list : {m_left, m_right}) {
            // Old sort keys are dropped first, so the text of column 1 is the only thing that
            // orders the rows. The target's column order is lost in the lists, which does no harm
            // because Apply goes by key and not by row.
            list->SortObject().Clear();
            list->SortObject().setKey(1, 1, platform::grid::SortOrder::Ascending, platform::grid::SortType::Text);
        }
        // Both lists stop painting until both are sorted, so no half-sorted state is drawn.
        m_left->setRedraw(false);
        m_right->setRedraw(false);
        m_left->Sort();
        m_right->Sort();
        m_left->setRedraw(true);
        m_right->setRedraw(true);
    });
}

void CD_frmModifyListBox::moveSelected(Grid& source, Grid& target)
{
    const int selected = source.SelectedRow();
    // Rows count from 1 and 0 means that none is selected. The second test catches a selection
    // past the end, as when the last of 5 rows was moved away and row 5 is still reported.
    if (selected == 0 || selected > source.Rows()) {
        CD_frmMsgbox::VD_Msgbox(QStringLiteral("Please select an item in the list before using this function."),
                                CD_frmMsgbox::OkOnly, QStringLiteral("Selection Error"));
        return;
    }
    // The key is copied before the row is removed, because afterwards the same number means the
    // next row: with row 2 gone, row 2 is the former row 3.
    addKeyRow(target, source.CellText(selected, 1));
    source.RemoveRow(selected);
    // The moved key was added at the end, so the lists are sorted again to bring it into place.
    SORT_Columns();
}

void CD_frmModifyListBox::lstLeftToRight_Click()
{
    guarded(kModule, "lstLeftToRight_Click", [&] { moveSelected(*m_left, *m_right); });
}

void CD_frmModifyListBox::lstRightToLeft_Click()
{
    guarded(kModule, "lstRightToLeft_Click", [&] { moveSelected(*m_right, *m_left); });
}

void CD_frmModifyListBox::lstLeft_DblClick()
{
    // Uses the button's handler, so a double-click moves the selected row and gives the same
    // message when there is none.
    guarded(kModule, "lstLeft_DblClick", [&] { lstLeftToRight_Click(); });
}

void CD_frmModifyListBox::lstRight_DblClick()
{
    guarded(kModule, "lstRight_DblClick", [&] { lstRightToLeft_Click(); });
}

void CD_frmModifyListBox::lblApply_Click()
{
    guarded(kModule, "lblApply_Click", [&] {
        if (!m_target)
            VD_FAIL(QStringLiteral("Object variable not set"));
        // Columns are shown before others are hidden. If A is the only visible column and the user
        // swaps it for B, the grid has both for a moment; the other order would leave it with
        // none.
        for (int row = 1; row <= m_right->Rows(); ++row)
            m_target->setColumnVisible(m_right->CellText(row, 1), true);
        for (int row = 1; row <= m_left->Rows(); ++row)
            m_target->setColumnVisible(m_left->CellText(row, 1), false);
        // Comes last because unloading clears both lists and the target pointer that the loops
        // read.
        Unload();
    });
}

void CD_frmModifyListBox::lblCancel_Click()
{
    guarded(kModule, "lblCancel_Click", [&] { Unload(); });
}

void CD_frmModifyListBox::lblRevertToPrevious_Click()
{
    // Reads the target again, which still has its old state because moves do not touch it. The
    // dialog stays open.
    guarded(kModule, "lblRevertToPrevious_Click", [&] { POPULATE_Columns(); });
}

void CD_frmModifyListBox::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

void CD_frmModifyListBox::Form_KeyUp(int keyCode, int shift)
{
    // The base class does the work; this override only runs it inside guarded under the dialog's
    // own name.
    guarded(kModule, "Form_KeyUp", [&] { DialogForm::Form_KeyUp(keyCode, shift); });
}

void CD_frmModifyListBox::Form_MouseDown(int button, int shift, int x, int y)
{
    guarded(kModule, "Form_MouseDown", [&] { DialogForm::Form_MouseDown(button, shift, x, y); });
}

} // namespace vd
