/*
 * Shows a search window that finds symbols by a piece of text and puts the chosen one into the
 * caller's text box. Invoke_Lookup creates the window and remembers the box, lblLookup_Click
 * starts a search whose results LookupEquity writes into the grid, and lblApply_Click closes the
 * window before it fills the box. The grid's column numbers, set by the order in which the
 * constructor adds them, are shared by the code that fills, fits and reads the rows.
 */
#include "vd/security_info_forms/CD_frmEquityLookup.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/security_info_forms/security_info_pictures.h"
#include "vd/security_info/symbol_search.h"
#include "vd/ui_common/dialog_controls.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace vd {
namespace {

const QString kFormName = QStringLiteral("CD_frmEquityLookup");
constexpr char kModule[] = "CD_frmEquityLookup";

namespace layout = security_info_pictures::equity_lookup;
using dialog_controls::buttonOver;

// Icons of the shared list that mark where the text was found.
constexpr int kFoundInSymbol = 49;
constexpr int kFoundInName = 50;
constexpr int kFoundInNote = 21;
constexpr int kMarkColumnWidth = 22;

// The forms that stay the only enabled window after the search closes.
bool keepsInputAfterSearch(const QString& formName)
{
    return formName == QLatin1String("PORTFOLIO_frmBuy") || formName == QLatin1String("MARKET_frmEditWatchList");
}

// Search results mark a match with -1 and a miss with 0, so any non-zero value gets the icon.
int markIcon(std::int16_t found, int icon)
{
    return found ? icon : platform::grid::icons::kEmptySquare;
}

// Widens or narrows a column to its widest text, with a small margin.
void fitColumnToContents(platform::grid::Grid& grid, int column)
{
    constexpr int kMargin = 12;
    // Starting from the caption keeps the column from becoming narrower than its own header. If
    // the widest text measures 80 pixels, the column becomes 92 wide.
    int widest = QFontMetrics(grid.font()).horizontalAdvance(grid.ColumnHeader(column));
    for (int row = 1; row <= grid.Rows(); ++row)
        widest = std::max(widest, grid.EvaluateTextWidth(row, column));
    grid.setColumnWidth(column, widest + kMargin);
}

} // namespace

CD_frmEquityLookup::CD_frmEquityLookup()
    : DialogForm(kFormName)
{
    setFixedSize(layout::kWindow);
    setPicture(security_info_pictures::picture(QStringLiteral("EQUITYLOOKUP_BACKGROUND")));

    txtInput = dialog_controls::textBoxInField(QStringLiteral("txtInput"), layout::kInput, this);
    lstResults = new platform::grid::Grid(QStringLiteral("lstResults"), this);
    lstResults->setGeometry(layout::kResults);
    // A double click takes the same path as the apply button.
    connect(lstResults, &platform::grid::Grid::DblClick, this, [this] { lblApply_Click(); });

    lblLookup = buttonOver(QStringLiteral("lblLookup"), layout::kLookup, QStringLiteral("search for string"), this);
    lblApply = buttonOver(QStringLiteral("lblApply"), layout::kApply, QStringLiteral("apply"), this);
    lblQuit = buttonOver(QStringLiteral("lblQuit"), layout::kQuit, QStringLiteral("close"), this);
    lblHelp = buttonOver(QStringLiteral("lblHelp"), layout::kHelp, QStringLiteral("help"), this);
    using platform::ui::ClickableLabel;
    connect(lblLookup, &ClickableLabel::clicked, this, [this] { lblLookup_Click(); });
    connect(lblApply, &ClickableLabel::clicked, this, [this] { lblApply_Click(); });
    connect(lblQuit, &ClickableLabel::clicked, this, [this] { lblQuit_Click(); });
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });

    // The three mark columns are too narrow for a caption: each header shows
    // the icon its cells show for a match.
    const std::pair<const char*, int> markColumns[] = {
        {"InSymbol", kFoundInSymbol}, {"InName", kFoundInName}, {"InNote", kFoundInNote}};
    // Columns are numbered from 1 in the order they are added: the marks become 1 to 3, Symbol 4
    // and Name 5. Changing this order means changing the numbers in LookupEquity and
    // lblApply_Click.
    for (const auto& [key, icon] : markColumns)
        lstResults->AddColumn(QString::fromLatin1(key), QString(), platform::grid::kHeaderCentre, icon,
                              kMarkColumnWidth);
    lstResults->AddColumn(QStringLiteral("Symbol"), QStringLiteral("Symbol"));
    lstResults->AddColumn(QStringLiteral("Name"), QStringLiteral("Name"));
    lstResults->setImageList(&platform::grid::sharedImageList());
}

// Returns while the window is still open. The window is set to delete itself when it unloads, so
// the caller must not delete it or rely on the pointer after that.
CD_frmEquityLookup* CD_frmEquityLookup::Invoke_Lookup(QLineEdit& uObject)
{
    return guarded(kModule, "Invoke_Lookup", [&] {
        auto* lookup = new CD_frmEquityLookup;
        lookup->setDeleteOnUnload(true);
        lookup->m_uObject = &uObject;
        // The cast gives null when the box's window is not a Form; then no return form is set,
        // just as for forms that keepsInputAfterSearch does not name.
        auto* caller = qobject_cast<platform::ui::Form*>(uObject.window());
        if (caller && keepsInputAfterSearch(caller->objectName()))
            lookup->setReturnForm(caller);
        lookup->Load();
        lookup->centreOnScreen();
        lookup->Show();
        return lookup;
    });
}

void CD_frmEquityLookup::lblLookup_Click()
{
    guarded(kModule, "lblLookup_Click", [&] {
        // An empty text is contained in every field and would list every symbol, so it starts no
        // search and leaves the earlier results in place.
        if (!txtInput->text().isEmpty())
            LookupEquity(txtInput->text());
    });
}

void CD_frmEquityLookup::LookupEquity(const QString& text)
{
    guarded(kModule, "LookupEquity", [&] {
        lstResults->Clear();
        const QList<SymbolSearchResult> results = searchSymbols(core().InfoPath, core().PriceDataPath, text);
        // Drawing is held back until the rows and column widths are both in place.
        lstResults->setRedraw(false);
        for (const SymbolSearchResult& result : results) {
            // The row number is taken before the first cell is written, because writing one past
            // the end adds the row and raises Rows().
            const int row = lstResults->Rows() + 1;
            lstResults->CellDetails(row, 1, QString(), platform::grid::kTextSingleLineWordEllipsis,
                                    markIcon(result.InSymbol, kFoundInSymbol));
            lstResults->CellDetails(row, 2, QString(), platform::grid::kTextSingleLineWordEllipsis,
                                    markIcon(result.InName, kFoundInName));
            lstResults->CellDetails(row, 3, QString(), platform::grid::kTextSingleLineWordEllipsis,
                                    markIcon(result.InNote, kFoundInNote));
            lstResults->CellDetails(row, 4, result.Symbol);
            lstResults->CellDetails(row, 5, result.Name);
        }
        // Without results the columns keep their present widths instead of shrinking to their
        // captions.
        if (!results.isEmpty()) {
            fitColumnToContents(*lstResults, 4);
            fitColumnToContents(*lstResults, 5);
        }
        lstResults->setRedraw(true);
    });
}

void CD_frmEquityLookup::lblApply_Click()
{
    guarded(kModule, "lblApply_Click", [&] {
        QString chosen;
        // With an empty grid the chosen text stays empty, and applying it clears the caller's box.
        if (lstResults->Rows() > 0) {
            // Rows count from 1 and a SelectedRow of 0 means none is selected, in which case the
            // first result is taken.
            const int row = lstResults->SelectedRow() != 0 ? lstResults->SelectedRow() : 1;
            chosen = lstResults->CellText(row, 4).trimmed();
        }
        // A local copy is needed because the window may be gone after Unload and its members with
        // it. The QPointer turns null if the caller's box is destroyed meanwhile, which the test
        // below catches.
        QPointer<QLineEdit> target = m_uObject;
        Unload(); // hands the input back before the caller's box changes
        if (target)
            target->setText(chosen);
    });
}

// Closes the window and leaves the caller's box unchanged.
void CD_frmEquityLookup::lblQuit_Click()
{
    guarded(kModule, "lblQuit_Click", [&] { Unload(); });
}

void CD_frmEquityLookup::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

} // namespace vd
