/*
 * Builds the list of screening conditions, keeps named sets of them and runs them over the current
 * watch list. The conditions are held by the modMarketWatch functions and the left-hand grid only
 * displays them, so handlers change the list there first and then refill the grid. The current set
 * and the current watch list are shared state from marketWatch(). Adding a condition may open an
 * options dialog for each indicator before anything is stored. Applying hides the window, runs the
 * screening, shows the result and only then unloads.
 */
#include "vd/market_watch_forms/MARKET_frmFilterDesigner.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/skin_style.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/unusable_place.h"
#include "vd/core/window_hooks.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/filter_sets.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/market_watch_forms/modMarketWatch_screening.h"
#include "vd/market_watch_forms/watch_list_pictures.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmInput.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/ui_common/modListView.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace vd {

namespace {

const QString kFormName = QStringLiteral("MARKET_frmFilterDesigner");
constexpr char kModule[] = "MARKET_frmFilterDesigner";
// The length limit given to the input box, for a new set's name and for a renamed one alike.
constexpr std::int16_t kSetNameLength = 30;
// The operators in the order in which the drop-down list offers them; lblClear_Click searches with
// kSplitOrder instead.
const char* const kOperators[] = {"=", "<>", ">", ">=", "<", "<="};
// Tried in this order, so that the two-character operators are found before
// the one-character ones they contain.
const char* const kSplitOrder[] = {"<=", ">=", "<>", ">", "<", "="};

namespace layout = watch_list_pictures::filter_designer;

void notice(const QString& text, const QString& title)
{
    CD_frmMsgbox::VD_Msgbox(text, CD_frmMsgbox::OkOnly, title);
}

// Only Yes counts as consent; any other answer of the box leaves things as they are.
bool confirmed(const QString& text, const QString& title)
{
    return CD_frmMsgbox::VD_Msgbox(text, CD_frmMsgbox::YesNo, title) == CD_frmMsgbox::Yes;
}

QComboBox* comboIn(const QString& name, const QRect& field, bool editable, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    // An editable combo box by default adds the typed text to its items when Return is pressed.
    // That would turn any text into an item, and itemChosen could no longer tell a listed
    // indicator from a typed word.
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    // The box sits 2 pixels inside the drawn field on each side, so a field 100 wide holds a box
    // 96 wide and the painted frame stays visible.
    combo->setGeometry(field.adjusted(2, 2, -2, -2));
    combo->setFont(platform::ui::skin::captionFont(8.25, false));
    return combo;
}

platform::grid::Grid* listIn(const QString& name, const QRect& field, QWidget* parent)
{
    auto* grid = new platform::grid::Grid(name, parent);
    grid->setGeometry(field.adjusted(2, 2, -2, -2));
    grid->setHeaderVisible(false);
    return grid;
}

// An item of the combo box is chosen: its text is the box's text.
bool itemChosen(const QComboBox& combo)
{
    // The index alone is not enough: in an editable box it can still point to the last chosen item
    // after the user has changed the text. The index is tested first because -1 stands for no
    // item.
    return combo.currentIndex() >= 0 && combo.itemText(combo.currentIndex()) == combo.currentText();
}

} // namespace

MARKET_frmFilterDesigner::MARKET_frmFilterDesigner()
    : DialogForm(kFormName)
{
    setFixedSize(layout::kWindow);
    setPicture(watch_list_pictures::picture(QStringLiteral("FILTERDESIGNER_BACKGROUND")));

    cmbIndicator = comboIn(QStringLiteral("cmbIndicator"), layout::kIndicator, false, this);
    cmbOperator = comboIn(QStringLiteral("cmbOperator"), layout::kOperator, false, this);
    cmbIndicatorTwo = comboIn(QStringLiteral("cmbIndicatorTwo"), layout::kIndicatorTwo, true, this);
    // Typing goes to the combo box's inner line edit, not to the box, so the filter is installed
    // there. The line edit exists only because this box was made editable.
    cmbIndicatorTwo->lineEdit()->installEventFilter(this);

    lstFilters = listIn(QStringLiteral("lstFilters"), layout::kFilters, this);
    connect(lstFilters, &platform::grid::Grid::KeyUp, this, [this](int keyCode, int) { lstFilters_KeyUp(keyCode); });
    lstSavedFilters = listIn(QStringLiteral("lstSavedFilters"), layout::kSavedFilters, this);
    connect(lstSavedFilters, &platform::grid::Grid::KeyUp, this,
            [this](int keyCode, int) { lstSavedFilters_KeyUp(keyCode); });
    connect(lstSavedFilters, &platform::grid::Grid::DblClick, this,
            [this](int row, int column) { lstSavedFilters_DblClick(row, column); });

    using Self = MARKET_frmFilterDesigner;
    connectButton(lblAdd, "lblAdd", layout::kAdd, QStringLiteral("add filter"), &Self::lblAdd_Click);
    connectButton(lblClear, "lblClear", layout::kClear, QStringLiteral("clear selected"), &Self::lblClear_Click);
    connectButton(lblClearAll, "lblClearAll", layout::kClearAll, QStringLiteral("clear all"), &Self::lblClearAll_Click);
    connectButton(lblApply, "lblApply", layout::kApply, QStringLiteral("apply"), &Self::lblApply_Click);
    connectButton(lblLoadFilterSet, "lblLoadFilterSet", layout::kLoad, QStringLiteral("load"),
                  &Self::lblLoadFilterSet_Click);
    connectButton(lblSave, "lblSave", layout::kSave, QStringLiteral("save"), &Self::lblSave_Click);
    connectButton(lblRename, "lblRename", layout::kRename, QStringLiteral("rename"), &Self::lblRename_Click);
    connectButton(lblDelete, "lblDelete", layout::kDelete, QStringLiteral("remove"), &Self::lblDelete_Click);
    connectButton(lblHelp, "lblHelp", layout::kHelp, QStringLiteral("help"), &Self::lblHelp_Click);
}

// The label comes in as a reference to the member pointer, which is how the member gets its value.
// The handler is copied into the connection as a member function pointer and called on this form.
void MARKET_frmFilterDesigner::connectButton(platform::ui::ClickableLabel*& label, const char* name,
                                             const QRect& area, const QString& toolTip,
                                             void (MARKET_frmFilterDesigner::*handler)())
{
    label = dialog_controls::buttonOver(QString::fromLatin1(name), area, toolTip, this);
    connect(label, &platform::ui::ClickableLabel::clicked, this, [this, handler] { (this->*handler)(); });
}

MARKET_frmFilterDesigner& MARKET_frmFilterDesigner::instance()
{
    return platform::ui::formInstanceOf<MARKET_frmFilterDesigner>(kFormName);
}

// The boxes and grids are emptied before they are filled, so loading the form again does not
// double their entries. Both indicator boxes get the same names in the same order; the second one
// also accepts a typed number.
void MARKET_frmFilterDesigner::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        for (platform::grid::Grid* grid : {lstFilters, lstSavedFilters}) {
            grid->Clear(true);
            grid->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
            modListView::LISTVIEW_FitFirstColumn(*grid);
            grid->setImageList(&platform::grid::sharedImageList());
        }
        cmbOperator->clear();
        for (const char* op : kOperators)
            cmbOperator->addItem(QString::fromLatin1(op));
        // Adding the first item to an empty combo box selects it. Setting -1 undoes that, so the
        // box reads as empty and lblAdd_Click can tell that the user has not chosen yet.
        cmbOperator->setCurrentIndex(-1);
        cmbIndicator->clear();
        cmbIndicatorTwo->clear();
        const IndicatorRegistry& registry = chartItems().Registry;
        // Registry positions run from 1 up to and including count().
        for (int position = 1; position <= registry.count(); ++position) {
            const IndicatorEntry& entry = registry.at(position);
            // An entry without a handler cannot be asked for its operations here, nor for its
            // options in operandOf, so it is not offered.
            if (!entry.Handler)
                continue;
            // Indicators of the two kinds tested below are left out of both boxes.
            const std::int32_t kind = entry.Handler->Operations();
            if (kind != IndicatorKind::PricePaneOnly && kind != IndicatorKind::OscillatorOnly) {
                cmbIndicator->addItem(entry.ShortName);
                cmbIndicatorTwo->addItem(entry.ShortName);
            }
        }
        cmbIndicator->setCurrentIndex(-1);
        cmbIndicatorTwo->setCurrentIndex(-1);
        // An editable box can hold text while no item is chosen, so its text is emptied as well as
        // its index.
        cmbIndicatorTwo->setEditText(QString());
        modMarketWatch::Filter_UpdateList(*lstFilters);
        modMarketWatch::FILTERSET_UpdateList(*lstSavedFilters);
        centreOnScreen();
    });
}

// The type test makes the cast valid, since a key release always arrives as a QKeyEvent. The event
// goes on to the base class in either case, so the line edit still receives it unless the base
// class keeps it.
bool MARKET_frmFilterDesigner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbIndicatorTwo->lineEdit() && event->type() == QEvent::KeyRelease)
        cmbIndicatorTwo_KeyUp(platform::ui::keyCode(static_cast<QKeyEvent&>(*event)));
    return DialogForm::eventFilter(watched, event);
}

void MARKET_frmFilterDesigner::cmbIndicatorTwo_KeyUp(int keyCode)
{
    if (keyCode == platform::ui::kKeyReturn)
        lblAdd_Click();
}

// Asks for the indicator's options and builds the operand text from them: the name RSI with the
// options 14 gives "RSI (14)". False means that the user cancelled; operand is then left untouched
// and the caller must not use it. An unknown name is a failure, not a cancel.
bool MARKET_frmFilterDesigner::operandOf(const QString& shortName, QString& operand)
{
    IndicatorEntry* entry = chartItems().Registry.find(shortName);
    if (!entry)
        VD_FAIL(QStringLiteral("No indicator is named \"%1\".").arg(shortName));
    const QString options = entry->Handler->Options();
    // The options dialog enables every form when it closes; the designer
    // stays the only enabled one.
    UTIL_modForm::FORMS_Disable(*this, QStringLiteral("CD_frmSystray"));
    if (options == IndicatorToken::Cancel)
        return false;
    operand = shortName + QStringLiteral(" (") + options + QLatin1Char(')');
    return true;
}

// The limit, the missing choices and the second operand are checked before operandOf runs, so no
// options dialog opens for a condition that would be refused anyway. Cancelling either options
// dialog abandons the whole condition, and nothing has been stored by then.
void MARKET_frmFilterDesigner::lblAdd_Click()
{
    guarded(kModule, "lblAdd_Click", [&] {
        // With the limit of 20 named in the message, 19 rows still allow another condition and 20
        // do not.
        if (lstFilters->Rows() > kMaxFilterConditions - 1) {
            notice(QStringLiteral("The limit of filters has been reached (20)."), QStringLiteral("Filter limit reached"));
            return;
        }
        if (cmbOperator->currentText().isEmpty() || cmbIndicator->currentText().isEmpty()) {
            notice(QStringLiteral("You must select both an Indicator and an Operator from the drop-down lists."),
                   QStringLiteral("Add Error"));
            return;
        }
        const QString second = cmbIndicatorTwo->currentText();
        // A number is accepted as typed and needs no item. Only text that is not a number has to
        // match a chosen item.
        const bool secondIsNumber = modMarketWatch::numericOperand(second).has_value();
        if (!secondIsNumber && !itemChosen(*cmbIndicatorTwo)) {
            notice(QStringLiteral("You must enter a numeric value or select a second indicator to add a filter."),
                   QStringLiteral("Add Error"));
            return;
        }
        QString operand1;
        if (!operandOf(cmbIndicator->currentText(), operand1))
            return;
        // A numeric operand keeps this text; for an indicator, operandOf replaces it with the name
        // and its options.
        QString operand2 = second;
        if (!secondIsNumber && !operandOf(second, operand2))
            return;
        // The stored list is changed first and the grid refilled from it, so the grid shows what
        // is actually held.
        modMarketWatch::Filter_ADD(operand1, cmbOperator->currentText(), operand2);
        modMarketWatch::Filter_UpdateList(*lstFilters);
    });
}

// The grid keeps only a condition's text, so the text is taken apart again to get the two operands
// and the operator that Filter_REMOVE is given.
void MARKET_frmFilterDesigner::lblClear_Click()
{
    guarded(kModule, "lblClear_Click", [&] {
        const int row = lstFilters->SelectedRow();
        if (row == 0) {
            notice(QStringLiteral("You must select a filter in the list to remove it."), QStringLiteral("Clear Error"));
            return;
        }
        const QString text = lstFilters->CellText(row, 1);
        if (!confirmed(QStringLiteral("Are you sure you want to clear filter '") + text + QStringLiteral("'?"),
                       QStringLiteral("Clear Confirmation")))
            return;
        // For "RSI (14) >= 70" the first try, "<=", leaves one part and is skipped; ">=" gives
        // two, and trimming leaves "RSI (14)" and "70". Had "=" come first, the left part would
        // have ended in ">". An operator counts only if it cuts the text into exactly two parts.
        for (const char* op : kSplitOrder) {
            const QString operatorText = QString::fromLatin1(op);
            const QStringList parts = text.split(operatorText);
            if (parts.size() != 2)
                continue;
            modMarketWatch::Filter_REMOVE(trimBlanks(parts[0]), operatorText, trimBlanks(parts[1]));
            modMarketWatch::Filter_UpdateList(*lstFilters);
            return;
        }
        // Reached only when none of the operators split the text in two; the condition then stays
        // in the list.
        notice(QStringLiteral("Error: Unrecognised Operator, please contact the Pemrick Solutions technical support."),
               QStringLiteral("Error"));
    });
}

// With nothing selected the key does nothing, so the notice in lblClear_Click comes only from the
// button.
void MARKET_frmFilterDesigner::lstFilters_KeyUp(int keyCode)
{
    if (keyCode == platform::ui::kKeyDelete && lstFilters->SelectedRow() != 0)
        lblClear_Click();
}

// The question comes even when the list is empty, as the row count is not looked at.
void MARKET_frmFilterDesigner::lblClearAll_Click()
{
    guarded(kModule, "lblClearAll_Click", [&] {
        if (!confirmed(QStringLiteral("Are you sure you want to remove all filters from the list?"),
                       QStringLiteral("Clear All")))
            return;
        modMarketWatch::Filter_CLEAR();
        modMarketWatch::Filter_UpdateList(*lstFilters);
    });
}

void MARKET_frmFilterDesigner::lblApply_Click()
{
    guarded(kModule, "lblApply_Click", [&] {
        // A condition the run refuses is told at every run the user asks for.
        const ToldAtAction toldAtRun;
        // Works on a copy of the name, so the run and the test use the same one even if the shared
        // value changes meanwhile.
        const QString watchList = marketWatch().currentWatchList;
        if (watchList.isEmpty()) {
            Unload();
            return;
        }
        // The window is hidden for the run but stays loaded until the result is displayed. The
        // collected messages come last, when the designer is no longer in front.
        Hide();
        modMarketWatch::Filter_WatchList(watchList);
        modMarketWatch::Filter_DisplayCurrent();
        Unload();
        CD_frmExceptionHandler::EXCEPTION_Display();
    });
}

// Also serves the load button, which passes the selection in place of the clicked cell. Row 0
// means that no set was hit or selected.
void MARKET_frmFilterDesigner::lstSavedFilters_DblClick(int row, int column)
{
    guarded(kModule, "lstSavedFilters_DblClick", [&] {
        if (row == 0) {
            notice(QStringLiteral("Please select the FilterSet you wish to load."), QStringLiteral("FilterSet Load Error"));
            return;
        }
        // The set names stand in column 1, so a column of 0 is raised to 1 before the cell is
        // read. The filter grid is refilled after the set has been loaded.
        modMarketWatch::FILTERSET_Load(lstSavedFilters->CellText(row, std::max(column, 1)));
        modMarketWatch::fillFilterRows(*lstFilters);
    });
}

// Shares the path of the double click, including its notice when no set is selected.
void MARKET_frmFilterDesigner::lblLoadFilterSet_Click()
{
    lstSavedFilters_DblClick(lstSavedFilters->SelectedRow(), lstSavedFilters->SelectedCol());
}

void MARKET_frmFilterDesigner::lblSave_Click()
{
    guarded(kModule, "lblSave_Click", [&] {
        // A reference into the shared state, so the assignment at the end changes the current set
        // for the rest of the program.
        QString& current = marketWatch().currentFilterSet;
        // Answering No does not end the save: it goes on to ask for a new name, just as when there
        // is no current set.
        if (!current.isEmpty()
            && confirmed(QStringLiteral("Do you wish to save the current filter set over '") + current +
                             QStringLiteral("'?"),
                         QStringLiteral("Overwrite Confirmation"))) {
            modMarketWatch::FILTERSET_Save(current);
            modMarketWatch::FILTERSET_UpdateList(*lstSavedFilters);
            return;
        }
        // The box is given the function that supplies the existing set names, not a finished list.
        // An empty answer ends the save with nothing changed.
        const QString name = CD_frmInput::InptBox(kAddFilterSet, kSetNameLength, QString(),
                                                  {.filterSetNames = &modMarketWatch::filterSetNames});
        if (name.isEmpty())
            return;
        const bool saved = modMarketWatch::FILTERSET_Save(name);
        modMarketWatch::FILTERSET_UpdateList(*lstSavedFilters);
        // A refused set is not stored, so it does not become the current one.
        if (saved)
            current = name;
    });
}

// Meant for a selected row: both callers test for row 0 and return before they ask for the name.
QString MARKET_frmFilterDesigner::selectedSetName() const
{
    return lstSavedFilters->CellText(lstSavedFilters->SelectedRow(), 1);
}

void MARKET_frmFilterDesigner::lblRename_Click()
{
    guarded(kModule, "lblRename_Click", [&] {
        if (lstSavedFilters->SelectedRow() == 0) {
            notice(QStringLiteral("Please select the saved FilterSet that you wish to rename."),
                   QStringLiteral("FilterSet Rename Error"));
            return;
        }
        const QString selected = selectedSetName();
        const QString renamed = CD_frmInput::InptBox(kRenameFilterSet, kSetNameLength, selected,
                                                     {.filterSetNames = &modMarketWatch::filterSetNames});
        if (renamed.isEmpty() || renamed == selected)
            return;
        // If the renamed set is the current one, the shared name has to follow; otherwise
        // lblSave_Click would offer to save over a name that is no longer in the list.
        QString& current = marketWatch().currentFilterSet;
        if (current == selected)
            current = renamed;
        modMarketWatch::FILTERSET_Rename(selected, renamed);
        modMarketWatch::FILTERSET_UpdateList(*lstSavedFilters);
    });
}

void MARKET_frmFilterDesigner::lblDelete_Click()
{
    guarded(kModule, "lblDelete_Click", [&] {
        if (lstSavedFilters->SelectedRow() == 0) {
            notice(QStringLiteral("Please select the saved FilterSet that you wish to delete."),
                   QStringLiteral("FilterSet Delete Error"));
            return;
        }
        // The name is read before the question and used again after it, so the set deleted is the
        // one the question named.
        const QString selected = selectedSetName();
        if (!confirmed(QStringLiteral("Are you sure you want to delete '") + selected + QStringLiteral("' ?"),
                       QStringLiteral("Delete Confirmation")))
            return;
        modMarketWatch::FILTERSET_Delete(trimBlanks(selected));
        modMarketWatch::FILTERSET_UpdateList(*lstSavedFilters);
    });
}

// Tests for rows, not for a selection: in an empty list Delete does nothing, but with sets listed
// and none selected it brings the notice of lblDelete_Click.
void MARKET_frmFilterDesigner::lstSavedFilters_KeyUp(int keyCode)
{
    if (keyCode == platform::ui::kKeyDelete && lstSavedFilters->Rows() > 0)
        lblDelete_Click();
}

void MARKET_frmFilterDesigner::lblHelp_Click()
{
    // Help is reached through a hook, which gets this form and an empty string.
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

} // namespace vd
