/*
 * Shows the market grid under a status strip and passes clicks on it to other windows. The
 * constructor builds the controls, then Form_Load fits the form, lays it out, adds the columns and
 * configures them. Sorting is done here on the grid itself, while double-clicks and the column
 * button go out through the services given at construction or the window hooks. The order in
 * addColumns and the column constants of market_rows describe the same grid and have to change
 * together. Callers set the two captions of the strip through showWatchListName and
 * showFilterResult.
 */
#include "vd/market_watch_forms/VIEW_frmMarket.h"

#include "platform/grid/cell_formats.h"
#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/skin_style.h"
#include "platform/ui/twips.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/market_watch/market_rows.h"
#include "vd/market_watch_forms/watch_list_pictures.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/modGraphics.h"
#include "vd/ui_common/modListView.h"
#include "vd/ui_common/window_pictures.h"

#include <QDate>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace vd {

namespace {

// The widest date of a two-digit day as the grid shows dates (its short date
// format, whichever month).
QString widestShortDate(const QFont& font)
{
    const QFontMetrics metrics(font);
    QString widest;
    for (int month = 1; month <= 12; ++month) {
        // Day 28 exists in every month, February included, so all twelve dates are valid.
        const QString text = platform::grid::cellFormats().shortDate(QDate(2026, month, 28));
        // Widths are compared in pixels of the given font, not in characters, as month names of
        // equal length can differ in width. The empty start text measures 0, so January is taken
        // first; on a tie the earlier month stays.
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

const QString kFormName = QStringLiteral("VIEW_frmMarket");
constexpr char kModule[] = "VIEW_frmMarket";

namespace columns = market_rows;
using platform::grid::Grid;

// The wizard's sections that the double-click opens.
constexpr int kAlertsSection = 4;
constexpr int kNotesSection = 5;
// The column table of the market grid.
constexpr std::int16_t kMarketTable = 0;
// Header icons of the Alerts and Notes columns.
constexpr int kAlertsHeaderIcon = 24;
constexpr int kNotesHeaderIcon = 25;

// Design sizes in twips: the strip is as high as its frame pictures allow.
constexpr int kStatusHeight = 315;
// The label sits in the middle of the strip: 45 above it plus its height of 225 makes 270, which
// leaves 45 of the 315 below.
constexpr int kLabelTop = 45;
constexpr int kLabelHeight = 225;

// A control's geometry in twips, read and set.
int widthOf(const QWidget& control) { return platform::ui::pixelsToTwips(control.width()); }
int heightOf(const QWidget& control) { return platform::ui::pixelsToTwips(control.height()); }
// The position is relative to the parent, so for the labels it counts from the top of picStatus
// and not of the window.
int topOf(const QWidget& control) { return platform::ui::pixelsToTwips(control.y()); }
// A window too small for the margins leaves controls of no size, not of a negative one.
void place(QWidget& control, int left, int top, int width, int height)
{
    // For example, Layout asks for a grid width of W - 480; at a W of 300 that is -180, which
    // becomes 0 here.
    platform::ui::placeTwips(control, left, top, std::max(width, 0), std::max(height, 0));
}

} // namespace

VIEW_frmMarket::VIEW_frmMarket(Services services)
    : Form(kFormName, Placement::Hosted)
    , m_services(std::move(services))
{
    // The labels and the column button are children of this strip and are placed in its
    // coordinates; the grid is its sibling and is placed in those of the form.
    picStatus = new QWidget(this);
    picStatus->setObjectName(QStringLiteral("picStatus"));
    picStatus->setAutoFillBackground(true);
    // The height set here lasts, because Layout reads it back from the control; the width is
    // replaced there by one that follows the window.
    platform::ui::placeTwips(*picStatus, 240, 240, 8520, kStatusHeight);

    lblCurrentWatchList = new QLabel(picStatus);
    lblCurrentWatchList->setObjectName(QStringLiteral("lblCurrentWatchList"));
    lblCurrentWatchListStatus = new QLabel(picStatus);
    lblCurrentWatchListStatus->setObjectName(QStringLiteral("lblCurrentWatchListStatus"));
    for (QLabel* label : {lblCurrentWatchList, lblCurrentWatchListStatus}) {
        // By default QLabel guesses whether a text is rich text; plain format shows a name
        // containing angle brackets as it was typed.
        label->setTextFormat(Qt::PlainText);
        label->setFont(platform::ui::skin::captionFont(8.25, true));
        platform::ui::placeTwips(*label, 240, kLabelTop, 3000, kLabelHeight);
    }

    picColumnControl = new platform::ui::ClickableLabel(QStringLiteral("picColumnControl"), picStatus);
    picColumnControl->setPicture(watch_list_pictures::picture(QStringLiteral("MARKET_COLUMNCONTROL")));
    // Layout only moves this button and passes its current size back, so the size comes from here.
    picColumnControl->resize(window_pictures::kColumnControlSize);
    picColumnControl->setToolTip(QStringLiteral("column arrangement"));
    connect(picColumnControl, &platform::ui::ClickableLabel::clicked, this, [this] { picColumnControl_Click(); });

    m_lstMarket = new Grid(QStringLiteral("lstMarket"), this);
    connect(m_lstMarket, &Grid::ColumnClick, this, [this](int column) { lstMarket_ColumnClick(column); });
    connect(m_lstMarket, &Grid::DblClick, this, [this](int row, int column) { lstMarket_DblClick(row, column); });
    // The mouse arguments are dropped because the handler works from the selected row.
    connect(m_lstMarket, &Grid::MouseUp, this, [this](int, int, int, int) { lstMarket_MouseUp(); });
}

// Enters the class under the same name by which instance() and existing() look it up.
void VIEW_frmMarket::registerForm()
{
    platform::ui::registerFormClass<VIEW_frmMarket>(kFormName);
}

// Calls Load before handing out the view, so callers need not do so; existing() makes no such
// call.
VIEW_frmMarket& VIEW_frmMarket::instance()
{
    auto& view = platform::ui::formInstanceOf<VIEW_frmMarket>(kFormName);
    view.Load();
    return view;
}

VIEW_frmMarket* VIEW_frmMarket::existing()
{
    return platform::ui::existingFormOf<VIEW_frmMarket>(kFormName);
}

void VIEW_frmMarket::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        // The form gets its size before Layout, which derives the places of the controls from the
        // form's width and height.
        UTIL_modForm::FORMS_FitView(*this);
        Layout();
        addColumns();
        // Has to follow addColumns: it works on columns that exist, and a stored width must come
        // after the fitted one to replace it.
        modListView::LISTVIEW_Config(*m_lstMarket, kMarketTable);
        m_lstMarket->setImageList(&platform::grid::sharedImageList());
    });
}

// The order of the calls fixes the column numbers that the click handlers compare with the
// market_rows constants. The text columns are added in two batches because the icon columns stand
// between them.
void VIEW_frmMarket::addColumns()
{
    // Each text column is made as wide as its header or a typical entry; a
    // width stored for the column replaces it (modListView).
    struct TextColumn {
        const char* key;
        QString typical;
    };
    auto addTextColumns = [this](std::initializer_list<TextColumn> columns) {
        for (const TextColumn& column : columns) {
            // The key is also the header text, so rewording a header here changes the column's key
            // as well.
            const int index = m_lstMarket->AddColumn(QString::fromLatin1(column.key), QString::fromLatin1(column.key));
            m_lstMarket->FitColumnWidth(index, column.typical, index == 1);
        }
    };
    addTextColumns({{"Symbol", "WBCNEW"},
                    {"Last Update", widestShortDate(m_lstMarket->font())},
                    {"High", "$3,032.500"},
                    {"Low", "$3,032.500"},
                    {"Open", "$3,032.500"},
                    {"Price", "$3,032.500"},
                    {"Change", "($12.400)"},
                    {"Change%", "(12.88)"},
                    {"Volume", "12,345,678"}});
    // Nine text columns come before, so Alerts is column 10 and Notes column 11, counting from 1.
    // Both show an icon in place of header text and get no fitted width from a typical entry.
    m_lstMarket->AddColumn(QStringLiteral("Alerts"), QString(), platform::grid::kHeaderCentre, kAlertsHeaderIcon);
    m_lstMarket->AddColumn(QStringLiteral("Notes"), QString(), platform::grid::kHeaderCentre, kNotesHeaderIcon);
    addTextColumns({{"Name", "Commonwealth Bank of Australia"},
                    {"Type", "Ordinary Shares"},
                    {"Sector", "Financials"},
                    {"Sub Sector", "Diversified Banks"}});
}

void VIEW_frmMarket::Layout()
{
    guarded(kModule, "Layout", [&] {
        // Cls comes first and the Border_Object calls last, so the frames are drawn on a cleared
        // form and around the new places of the controls.
        Cls();
        const int W = Width();
        const int H = Height();
        // The top is a margin of 240, the strip and a gap of 240. With a strip of 315 the grid
        // starts at 795 and is H - 1035 high, so it ends at H - 240 and leaves the same margin
        // below.
        place(*m_lstMarket, 240, heightOf(*picStatus) + 480, W - 480, H - heightOf(*picStatus) - 720);
        place(*picStatus, 240, 240, W - 480, heightOf(*picStatus));
        // The name takes the left half of the strip. At a W of 9000 the strip is 8520 wide and the
        // label 4020, so from 240 it reaches 4260, the middle. The strip must already have its new
        // width.
        place(*lblCurrentWatchList, 240, topOf(*lblCurrentWatchList), widthOf(*picStatus) / 2 - 240,
              heightOf(*lblCurrentWatchList));
        // The width is derived from the name label placed just above, so these two calls must keep
        // their order.
        place(*lblCurrentWatchListStatus,
              widthOf(*picStatus) - widthOf(*lblCurrentWatchListStatus) - 240 - widthOf(*picColumnControl),
              topOf(*lblCurrentWatchListStatus), widthOf(*lblCurrentWatchList) - widthOf(*picColumnControl),
              heightOf(*lblCurrentWatchListStatus));
        place(*picColumnControl, widthOf(*picStatus) - widthOf(*picColumnControl) - 30, 30,
              widthOf(*picColumnControl), heightOf(*picColumnControl));
        modGraphics::Border_Object(*this, *picStatus);
        modGraphics::Border_Object(*this, *m_lstMarket);
    });
}

// Sets the caption and keeps the label's right end fixed, so a longer text grows to the left.
// Layout does not do this for a new caption, which is why the label is placed again here.
void VIEW_frmMarket::showFilterResult(const QString& caption)
{
    lblCurrentWatchListStatus->setText(caption);
    // The label sizes itself to its caption; its place follows from that width.
    lblCurrentWatchListStatus->resize(lblCurrentWatchListStatus->sizeHint().width(),
                                      lblCurrentWatchListStatus->height());
    // Say the strip is 8520 wide and the button 300: the right end is 7980, and a caption of 1200
    // starts at 6780. The button itself begins at 8190, so 210 stay free between them.
    const int right = widthOf(*picStatus) - widthOf(*picColumnControl) - 240;
    place(*lblCurrentWatchListStatus, right - widthOf(*lblCurrentWatchListStatus), topOf(*lblCurrentWatchListStatus),
          widthOf(*lblCurrentWatchListStatus), heightOf(*lblCurrentWatchListStatus));
}

// Only the text changes; the label keeps the half of the strip that Layout gave it, so it need not
// be placed again.
void VIEW_frmMarket::showWatchListName(const QString& name) { lblCurrentWatchList->setText(name); }

// Only the last sorted column is remembered. Clicking column 3 twice gives ascending, then
// descending; after a click on column 5, column 3 starts ascending again.
void VIEW_frmMarket::lstMarket_ColumnClick(int column)
{
    guarded(kModule, "lstMarket_ColumnClick", [&] {
        // The first click on a column sorts it ascending, each further click reverses it.
        if (column == m_sortColumn) {
            m_ascending = !m_ascending;
        } else {
            m_sortColumn = column;
            m_ascending = true;
        }
        auto& sort = m_lstMarket->SortObject();
        // Drops the key of the previous click, so the grid is sorted by the clicked column alone.
        sort.Clear();
        // The way of comparing depends on the column. The cast means that the values returned by
        // sortKind must match those of the grid's SortType.
        sort.setKey(1, column, m_ascending ? platform::grid::SortOrder::Ascending : platform::grid::SortOrder::Descending,
                    static_cast<platform::grid::SortType>(columns::sortKind(column)));
        // Drawing is held back during the sort and must be switched on again afterwards, or the
        // grid would not show the new order.
        m_lstMarket->setRedraw(false);
        m_lstMarket->Sort();
        m_lstMarket->setRedraw(true);
    });
}

void VIEW_frmMarket::lstMarket_DblClick(int row, int column)
{
    guarded(kModule, "lstMarket_DblClick", [&] {
        // With no row selected there is no symbol to open, whichever column was hit.
        if (m_lstMarket->SelectedRow() == 0)
            return;
        const QString symbol = trimBlanks(m_lstMarket->CellText(row, columns::kSymbol));
        if (column == columns::kAlerts) {
            // The empty marker means the symbol has no alert conditions yet.
            if (m_lstMarket->CellIcon(row, column) == columns::kEmptyMarkerIcon)
                callHook(windowHooks().openStockInformation, StockInformationRequest{symbol, kAlertsSection});
            else
                m_services.openAlerts(symbol);
        } else if (column == columns::kNotes) {
            // Notes need no such choice: with or without an entry, the same section opens.
            callHook(windowHooks().openStockInformation, StockInformationRequest{symbol, kNotesSection});
        } else {
            // The remaining columns, Symbol included, lead to the information on the symbol.
            m_services.openInfo(symbol);
        }
    });
}

// Runs on each release of the mouse over the grid and sends the symbol of the selected row to the
// lookup text; without a selection nothing is sent.
void VIEW_frmMarket::lstMarket_MouseUp()
{
    guarded(kModule, "lstMarket_MouseUp", [&] {
        if (const int row = m_lstMarket->SelectedRow(); row != 0)
            callHook(windowHooks().showLookupText, m_lstMarket->CellText(row, columns::kSymbol));
    });
}

void VIEW_frmMarket::picColumnControl_Click()
{
    // The chooser receives the grid itself, so it can work directly on the columns shown here.
    guarded(kModule, "picColumnControl_Click", [&] { m_services.openColumnChooser(*m_lstMarket); });
}

} // namespace vd
