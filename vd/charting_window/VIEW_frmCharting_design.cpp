// The charting window's design mode: the palettes, design lists and slot
// list, their drops, keys and drags, the recolouring of a row and the symbol
// box.
#include "vd/charting_window/VIEW_frmCharting.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/control_drag.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/twips.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting_window/CHARTING_frmChartColour.h"
#include "vd/charting_window/chart_design_operations.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/chart_numbers.h"
#include "vd/charting/modCharting.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/data_file_io.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/modListView.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vd {

namespace {

// Turns drags, key releases and the symbol box into rows of the design lists and the slot list.
// connectDesignLists ties the grids' signals to the handlers; a press sets a drag mark, a move
// with the left button held starts the drag, and the release clears the mark. The drop handlers
// tell the source by its Name() and take its selected row as the item. m_designDropTarget keeps
// the target of the last palette drop, so that Enter in a palette or in the symbol box runs the
// same drop handler again. A row's location cell ties it to its drawn series, which deleting and
// recolouring rely on.
constexpr const char* kModule = "VIEW_frmCharting";
constexpr int kKeyEnter = 13;
constexpr int kKeyDelete = 46;
constexpr int kLeftButton = 1;
const QString kHiLoOpenClose = QStringLiteral("HiLoOpenClose");
const QString kErrorTitle = QStringLiteral("Error");

void message(const QString& text, const QString& title) { CD_frmMsgbox::VD_Msgbox(text, CD_frmMsgbox::OkOnly, title); }

// Whether the symbol has a price file in the current market. A symbol that
// cannot name a file there has none.
bool hasPriceData(const QString& symbol)
{
    const std::optional<QString> path = symbolFilePath(core().PriceDataPath, symbol, u".vdd");
    if (path && modFileManip::FileExists(*path))
        return true;
    // A symbol that gives no path and a path without a file both end in this one message, so
    // callers return on false without a box of their own.
    message(QStringLiteral("You do not have data on that equity. Please enter a different equity, or use the lookup "
                           "feature."),
            QStringLiteral("Data not found"));
    return false;
}

// The registry entry of a palette's selected row.
IndicatorEntry* selectedEntry(const platform::grid::Grid& palette)
{
    // Column 1 of a palette row is the key looked up in the registry; column 2 feeds the tool tip.
    // The result can be null, so callers test it before using the handler.
    return chartItems().Registry.find(palette.CellText(palette.SelectedRow(), 1));
}

QString shortNameOf(const QString& itemText) { return readChartItemText(itemText).shortName; }

// Removes a design row's drawn series from its pane, then the row.
void deleteDesignRow(platform::grid::Grid& list, int row)
{
    // The series go before the row because their location text is read from that row. The list's
    // Index() doubles as the number of the pane they are drawn on.
    modIndicators::INDICATOR_Delete(shortNameOf(list.CellText(row, design_columns::kMain)),
                                    static_cast<std::int16_t>(list.Index()),
                                    list.CellText(row, design_columns::kLocation));
    list.RemoveRow(row);
}

int topToolbarHeight()
{
    // The hook may be unset; the height then counts as 0 and adds nothing to the press point.
    const auto& height = windowHooks().topToolbarHeight;
    return height ? height() : 0;
}

} // namespace

void VIEW_frmCharting::connectDesignLists()
{
    using platform::grid::Grid;
    for (Grid* list : m_D) {
        // The index is read once here and copied into the handlers, so the lists must exist and
        // carry their final Index() before this method runs.
        const int index = list->Index();
        connect(list, &Grid::DragDrop, this, [this, index](Grid* source, int, int) { D_DragDrop(index, *source); });
        connect(list, &Grid::KeyUp, this, [this, index](int key, int) { D_KeyUp(index, key); });
        connect(list, &Grid::DblClick, this, [this, index](int row, int column) { D_DblClick(index, row, column); });
        connect(list, &Grid::MouseDown, this,
                [this, index](int button, int, int x, int y) { D_MouseDown(index, button, x, y); });
        connect(list, &Grid::MouseMove, this, [this, index](int button, int, int, int) { D_MouseMove(index, button); });
        connect(list, &Grid::MouseUp, this, [this] { D_MouseUp(); });
    }
    connect(m_slots, &Grid::DragDrop, this, [this](Grid* source, int, int) { OscBtmDgn_DragDrop(*source); });
    connect(m_slots, &Grid::KeyUp, this, [this](int key, int) { OscBtmDgn_KeyUp(key); });
    connect(m_slots, &Grid::MouseMove, this, [this](int button, int, int, int) { OscBtmDgn_MouseMove(button); });
    connect(m_lstIndicators, &Grid::KeyUp, this, [this](int key, int) { lstIndicators_KeyUp(key); });
    connect(m_lstIndicators, &Grid::MouseDown, this, [this] { lstIndicators_MouseDown(); });
    connect(m_lstIndicators, &Grid::MouseMove, this, [this](int button, int, int, int) { lstIndicators_MouseMove(button); });
    // The indicator palette shares D_MouseUp, which clears its mark together with those of the
    // design lists. The oscillator palette has a mark and a release handler of its own.
    connect(m_lstIndicators, &Grid::MouseUp, this, [this] { D_MouseUp(); });
    connect(m_lstOscillators, &Grid::KeyUp, this, [this](int key, int) { lstOscillators_KeyUp(key); });
    connect(m_lstOscillators, &Grid::MouseDown, this, [this] { lstOscillators_MouseDown(); });
    connect(m_lstOscillators, &Grid::MouseMove, this,
            [this](int button, int, int, int) { lstOscillators_MouseMove(button); });
    connect(m_lstOscillators, &Grid::MouseUp, this, [this] { lstOscillators_MouseUp(); });
    // A palette's tool tip names the entry of its selected row.
    for (Grid* palette : {m_lstIndicators, m_lstOscillators})
        connect(palette, &Grid::SelectionChange, this, [palette](int row, int) {
            // Rows count from 1, and row 0 means that nothing is selected; the tip then keeps its
            // last text.
            if (row > 0)
                palette->setToolTip(palette->CellText(row, 2));
        });
    // The trash is a label and not a grid, so it has no DragDrop signal to connect and is
    // registered as a drop target instead.
    platform::grid::setDropTarget(*m_picTrash, [this](Grid& source, QPoint) { picTrash_DragDrop(source); });
    connect(m_txtSymbol, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Typed symbols are upper case, the caret after the last character.
        const QString upper = text.toUpper();
        // setText raises textChanged again. That inner run finds the text already in upper case
        // and does not set it a second time: "ab" becomes "AB", and the run for "AB" only places
        // the caret.
        if (upper != text)
            m_txtSymbol->setText(upper);
        m_txtSymbol->setCursorPosition(static_cast<int>(m_txtSymbol->text().size()));
    });
    // Focus and key releases of the symbol box are handled in eventFilter, which sees them only
    // through this installation.
    m_txtSymbol->installEventFilter(this);
    connect(m_lblSearch, &platform::ui::ClickableLabel::clicked, this, &VIEW_frmCharting::lblSearch_Click);
}

bool VIEW_frmCharting::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtSymbol) {
        if (event->type() == QEvent::FocusIn)
            m_txtSymbol->selectAll();
        else if (event->type() == QEvent::KeyRelease)
            txtSymbol_KeyUp(platform::ui::keyCode(*static_cast<QKeyEvent*>(event)));
    }
    // The event is passed on after the extra handling, so selecting the text or replaying a drop
    // does not keep the box from getting it.
    return Form::eventFilter(watched, event);
}

// --- Rows ------------------------------------------------------------------------

bool VIEW_frmCharting::Design_AddEntry(std::int16_t pane, const QString& symbol, const QString& shortName,
                                       const QString& options)
{
    return guarded(kModule, "Design_AddEntry", [&] {
        const QString text = makeChartItemText(symbol, shortName, options);
        platform::grid::Grid& list = D(pane);
        const int rows = list.Rows();
        for (int row = 1; row <= rows; ++row) {
            const QString present = list.CellText(row, design_columns::kMain);
            if (present == text)
                return false;
            // The search is for the name anywhere in a row's text, so a series of another symbol
            // or with other options counts too. An exact repeat of this row has already returned
            // above, without a box.
            if (shortName == kHiLoOpenClose && present.contains(kHiLoOpenClose)) {
                message(QStringLiteral("Only one HiLoOpenClose series per chart is allowed."),
                        QStringLiteral("One HiLoOpenClose"));
                return false;
            }
        }
        // Writing one row past the last is what appends the row. dropIndicator counts on this when
        // it takes list.Rows() as the new row after a true result.
        list.setCellText(rows + 1, design_columns::kMain, text);
        modCharting::RESIZE_D();
        return true;
    });
}

// A repeat is dropped silently, whichever slot holds it. The given slot row is written without a
// look at its content, so the caller has to choose an empty one, as dropOscillator does.
void VIEW_frmCharting::Oscillator_AddEntry(std::int16_t slot, const QString& symbol, const QString& shortName,
                                           const QString& options)
{
    guarded(kModule, "Oscillator_AddEntry", [&] {
        const QString text = makeChartItemText(symbol, shortName, options);
        for (int row = 1; row <= m_slots->Rows(); ++row)
            if (m_slots->CellText(row, design_columns::kMain) == text)
                return;
        m_slots->CellDetails(slot, design_columns::kMain, text, kSlotTextFormat, kEmptySlotIcon);
    });
}

// --- Drops -----------------------------------------------------------------------

void VIEW_frmCharting::D_DragDrop(int index, platform::grid::Grid& source)
{
    guarded(kModule, "D_DragDrop", [&] {
        if (source.SelectedRow() == 0)
            return;
        // The source is known by its control name alone, so renaming a grid breaks its drops. All
        // design lists share the name "D" and differ by Index(); a row dropped on its own list
        // matches no branch and stays where it is.
        const QString name = source.Name();
        if (name == QLatin1String("lstOscillators"))
            message(QStringLiteral("Cannot add an oscillator to an indicator chart. Please select 'Oscillator View' "
                                   "from the layout menu to view oscillators."),
                    kErrorTitle);
        else if (name == QLatin1String("OscBtmDgn"))
            message(QStringLiteral("Cannot move oscillators onto an indicator chart."), kErrorTitle);
        else if (name == QLatin1String("lstIndicators"))
            dropIndicator(index);
        else if (name == QLatin1String("D") && source.Index() != index)
            moveDesignRow(index, source);
    });
}

void VIEW_frmCharting::dropIndicator(int index)
{
    const QString symbol = m_txtSymbol->text();
    if (!hasPriceData(symbol))
        return;
    // Stored only after the price file was found, so a symbol without data leaves Enter pointing
    // at the earlier target. It stays stored if the drop ends at one of the later tests.
    m_designDropTarget = static_cast<std::int16_t>(index);
    IndicatorEntry* entry = selectedEntry(*m_lstIndicators);
    if (entry == nullptr)
        return;
    // The Cancel token ends the drop here, before a row has been written.
    const QString options = entry->Handler->Options();
    if (options == IndicatorToken::Cancel)
        return;
    platform::grid::Grid& list = D(index);
    // The colour is set only after a true result, when the last row is the new one. After a
    // refusal the last row belongs to another item and would be recoloured.
    if (Design_AddEntry(static_cast<std::int16_t>(index), symbol, entry->ShortName, options))
        list.setCellItemData(list.Rows(), design_columns::kColour, entry->Handler->DefaultColour());
}

// The row is copied first and deleted from the source last, so a refusal leaves both lists as they
// were. The comparison ignores blanks at either end of the text, unlike the exact one in
// Design_AddEntry.
void VIEW_frmCharting::moveDesignRow(int index, platform::grid::Grid& source)
{
    platform::grid::Grid& target = D(index);
    const int row = source.SelectedRow();
    const QString text = source.CellText(row, design_columns::kMain);
    for (int present = 1; present <= target.Rows(); ++present) {
        if (target.CellText(present, design_columns::kMain).trimmed() == text.trimmed()) {
            message(QStringLiteral("Cannot transfer this indicator - it already exists on the target chart."),
                    QStringLiteral("Drag-Drop error"));
            return;
        }
    }
    // Taken once, because the first write makes Rows() grow. With three rows in the target, text
    // and colour both go to row 4; a second Rows() + 1 would put the colour in row 5.
    const int added = target.Rows() + 1;
    target.setCellText(added, design_columns::kMain, text);
    // Text and colour move, the location cell does not: it names series on the source pane, which
    // deleteDesignRow removes next.
    target.setCellItemData(added, design_columns::kColour, source.CellItemData(row, design_columns::kColour));
    deleteDesignRow(source, row);
}

void VIEW_frmCharting::OscBtmDgn_DragDrop(platform::grid::Grid& source)
{
    guarded(kModule, "OscBtmDgn_DragDrop", [&] {
        // Drops from the design lists or from the slot list itself match neither branch below and
        // change nothing.
        if (source.SelectedRow() == 0)
            return;
        if (source.Name() == QLatin1String("lstOscillators"))
            dropOscillator();
        else if (source.Name() == QLatin1String("lstIndicators"))
            message(QStringLiteral("Cannot add indicators to an oscillator chart."), kErrorTitle);
    });
}

void VIEW_frmCharting::dropOscillator()
{
    // Set before the price-file test: Enter replays on the slot list even after a failed drop.
    m_designDropTarget = kSlotListTarget;
    const QString symbol = m_txtSymbol->text();
    if (!hasPriceData(symbol))
        return;
    IndicatorEntry* entry = selectedEntry(*m_lstOscillators);
    if (entry == nullptr)
        return;
    int freeSlot = 0;
    // Stops at the first empty row: with slots 1 and 2 taken it gives 3, and with all taken it
    // stays 0. The search comes before Options(), so a full list ends the drop before that call.
    for (int row = 1; row <= kSlotCount && freeSlot == 0; ++row)
        if (m_slots->CellText(row, design_columns::kMain) == kEmptySlotText)
            freeSlot = row;
    if (freeSlot == 0) {
        message(QStringLiteral("No empty slots available"), kErrorTitle);
        return;
    }
    const QString options = entry->Handler->Options();
    if (options == IndicatorToken::Cancel)
        return;
    Oscillator_AddEntry(static_cast<std::int16_t>(freeSlot), symbol, entry->ShortName, options);
    modListView::LISTVIEW_FitFirstColumn(*m_slots);
}

void VIEW_frmCharting::picTrash_DragDrop(platform::grid::Grid& source)
{
    guarded(kModule, "picTrash_DragDrop", [&] {
        const int row = source.SelectedRow();
        if (row == 0)
            return;
        // Rows dragged from the palettes match no branch, so the trash cannot remove palette
        // entries.
        if (source.Name() == QLatin1String("D"))
            deleteDesignRow(source, row);
        else if (source.Name() == QLatin1String("OscBtmDgn"))
            modOscillators::OSCILLATOR_Delete(static_cast<std::int16_t>(row - 1));
    });
}

// --- Keys ------------------------------------------------------------------------

void VIEW_frmCharting::D_KeyUp(int index, int keyCode)
{
    guarded(kModule, "D_KeyUp", [&] {
        platform::grid::Grid& list = D(index);
        const int row = list.SelectedRow();
        // Both bounds are needed: 0 is no selection, and a selected row past the end has nothing
        // to delete.
        if (keyCode == kKeyDelete && row > 0 && row <= list.Rows())
            deleteDesignRow(list, row);
    });
}

void VIEW_frmCharting::OscBtmDgn_KeyUp(int keyCode)
{
    guarded(kModule, "OscBtmDgn_KeyUp", [&] {
        const int row = m_slots->SelectedRow();
        // An empty slot is still a row with text, so the selection alone does not show that there
        // is something to delete. OSCILLATOR_Delete counts slots from 0: row 1 is passed as 0, row
        // 4 as 3.
        if (keyCode == kKeyDelete && row > 0 && m_slots->CellText(row, design_columns::kMain) != kEmptySlotText)
            modOscillators::OSCILLATOR_Delete(static_cast<std::int16_t>(row - 1));
    });
}

void VIEW_frmCharting::lstIndicators_KeyUp(int keyCode)
{
    // Targets 0 to 4 are design lists, 5 is the slot list and belongs to the other palette. The
    // member starts at 0, so Enter before any drop adds to the first list.
    if (keyCode == kKeyEnter && m_designDropTarget >= 0 && m_designDropTarget < kSlotListTarget)
        D_DragDrop(m_designDropTarget, *m_lstIndicators);
}

void VIEW_frmCharting::lstOscillators_KeyUp(int keyCode)
{
    if (keyCode == kKeyEnter && m_designDropTarget == kSlotListTarget)
        OscBtmDgn_DragDrop(*m_lstOscillators);
}

void VIEW_frmCharting::txtSymbol_KeyUp(int keyCode)
{
    if (keyCode != kKeyEnter)
        return;
    // Each branch needs a selection in the palette that fits the target. With target 5 and no
    // oscillator selected, the second test fails as well and Enter does nothing.
    if (m_designDropTarget == kSlotListTarget && m_lstOscillators->SelectedRow() > 0) {
        OscBtmDgn_DragDrop(*m_lstOscillators);
        // Selecting the text lets the next typed symbol replace it. This happens even if the drop
        // was refused.
        m_txtSymbol->selectAll();
    } else if (m_designDropTarget >= 0 && m_designDropTarget < kSlotListTarget && m_lstIndicators->SelectedRow() > 0) {
        D_DragDrop(m_designDropTarget, *m_lstIndicators);
        m_txtSymbol->selectAll();
    }
}

// --- Recolouring -------------------------------------------------------------------

void VIEW_frmCharting::D_DblClick(int index, int row, int column)
{
    guarded(kModule, "D_DblClick", [&] {
        if (column != design_columns::kColour)
            return;
        platform::grid::Grid& list = D(index);
        const auto current = static_cast<std::int16_t>(list.CellItemData(row, design_columns::kColour));
        // The press point comes from the last D_MouseDown, which has to run before the double
        // click is handled.
        const std::int32_t colour = CHARTING_frmChartColour::Invoke(current, m_designPressPoint.x(), m_designPressPoint.y());
        list.setCellItemData(row, design_columns::kColour, colour);
        const QString seriesList = list.CellText(row, design_columns::kLocation);
        // Without a location there are no series to recolour; the colour stored in the row is the
        // whole change.
        if (seriesList.isEmpty())
            return;
        // The location is the group number followed by series numbers, joined by hyphens. "1-4-5"
        // recolours series 4 and 5 of group 1; if that group were of chart type 7 or 8, "1-8"
        // would recolour item 8 / 4 = 2.
        const QStringList numbers = seriesList.split(QLatin1Char('-'));
        const std::int16_t group = toInt16(numbers.at(0).toDouble());
        const int chartType = C(index).model().group(group).chartType();
        const auto pane = static_cast<std::int16_t>(index);
        const auto index16 = static_cast<std::int16_t>(colour);
        if (chartType == 7 || chartType == 8) {
            // A bar or candle item: its item number is its last series / 4.
            modCharting::cChart_ChangeChartColour(pane, group, toInt16(numbers.value(1).toDouble() / 4), index16);
            return;
        }
        // Starts at 1 because element 0 is the group. A location holding only a group runs through
        // without a change.
        for (qsizetype k = 1; k < numbers.size(); ++k)
            modCharting::cChart_ChangeChartColour(pane, group, toInt16(numbers.at(k).toDouble()), index16);
    });
}

// --- Drags -------------------------------------------------------------------------

void VIEW_frmCharting::D_MouseDown(int index, int /*button*/, int x, int y)
{
    m_designDragMarks.at(static_cast<std::size_t>(index)) = true;
    const QWidget& list = D(index);
    // The list's own position is in pixels and is converted before x and y, already twips, are
    // added. The toolbar height is added as it is, so the hook has to give twips.
    m_designPressPoint = QPoint(platform::ui::pixelsToTwips(list.x()) + x,
                                platform::ui::pixelsToTwips(list.y()) + y + topToolbarHeight());
}

void VIEW_frmCharting::D_MouseMove(int index, int button)
{
    // The mark ties the drag to a press on this same list: a pointer that enters with the button
    // already held starts nothing. An empty list has no row to drag.
    if (button == kLeftButton && D(index).Rows() > 0 && m_designDragMarks.at(static_cast<std::size_t>(index)))
        D(index).Drag();
}

void VIEW_frmCharting::D_MouseUp()
{
    m_indicatorPaletteDragMark = false;
    // Clears the marks of all lists and not just of the one that reports the release, so no mark
    // outlives the press that set it.
    m_designDragMarks.fill(false);
}

void VIEW_frmCharting::lstIndicators_MouseDown() { m_indicatorPaletteDragMark = true; }

void VIEW_frmCharting::lstIndicators_MouseMove(int button)
{
    if (button == kLeftButton && m_indicatorPaletteDragMark)
        m_lstIndicators->Drag();
}

void VIEW_frmCharting::lstOscillators_MouseDown() { m_oscillatorPaletteDragMark = true; }

void VIEW_frmCharting::lstOscillators_MouseMove(int button)
{
    if (button == kLeftButton && m_oscillatorPaletteDragMark)
        m_lstOscillators->Drag();
}

void VIEW_frmCharting::lstOscillators_MouseUp() { m_oscillatorPaletteDragMark = false; }

void VIEW_frmCharting::OscBtmDgn_MouseMove(int button)
{
    // The slot list has no drag mark; a move with the left button held is enough. A drag without a
    // selected row is turned away by the drop handlers, which test for row 0.
    if (button == kLeftButton)
        m_slots->Drag();
}

void VIEW_frmCharting::lblSearch_Click()
{
    // The hook gets the symbol box itself, so a text it sets there passes through the same
    // upper-case handler as typing.
    guarded(kModule, "lblSearch_Click", [&] { callHook(windowHooks().lookupSymbol, *m_txtSymbol); });
}

} // namespace vd
