/*
 * Shows either the figures or the notes of the portfolio on display in one window. The constructor
 * builds both controls over the same area and draws a background for each page; Invoke then fills
 * one page and hides the other page's control. The choice is kept in m_displayingNotes, because
 * lblOK_Click writes the notes back only if the notes page was shown.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmPortfolioDetails.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/grid/text_format.h"
#include "platform/ui/clickable_label.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/management_checks.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/ui_common/modFonts.h"

#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmPortfolioDetails";
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kBandTop = 196;
constexpr int kHeadingIcon = 1;
// Added to the widest value so that its column is a little wider than its text.
constexpr int kValueMargin = 10;
const QColor kHeadingColour(238, 232, 170);
namespace checks = management_checks;
} // namespace

PORTFOLIO_frmPortfolioDetails::PORTFOLIO_frmPortfolioDetails(ManagementServices services)
    : SheetDialog(QString::fromLatin1(kModule), QStringLiteral("Portfolio Details"), std::move(services))
{
    // The height is 196 - 48 = 148 from a top of 40, so the area ends at 188, 8 pixels above the
    // band.
    const QRect area(12, 40, kWidth - 24, kBandTop - 48);
    lstPortfolioDetails = new platform::grid::Grid(QStringLiteral("lstPortfolioDetails"), this);
    lstPortfolioDetails->setGeometry(area);
    lstPortfolioDetails->setBackColor(Qt::white);
    lstPortfolioDetails->setHeaderVisible(false);
    // Only the top edge moves, by 24 pixels, which leaves room for the Notes caption; the box is
    // 148 - 24 = 124 pixels high. The notes page below is drawn with the same adjustment.
    txtNotes = dialog_controls::textBoxInField(QStringLiteral("txtNotes"), area.adjusted(0, 24, 0, 0), this);
    txtNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* ok = addButton("lblOK", QRect(kWidth - 79, kBandTop + 8, 67, 27), QStringLiteral("OK"),
                         QStringLiteral("apply"));
    addHelpButton(kBandTop, kWidth - 79);
    connect(ok, &platform::ui::ClickableLabel::clicked, this, [this] { lblOK_Click(); });

    const QSize size(kWidth, kHeight);
    m_detailsPage = drawPage(size, kBandTop, {{}, {area}});
    m_notesPage = drawPage(size, kBandTop, {{{QRect(12, 40, 200, 20), QStringLiteral("Notes")}}, {area.adjusted(0, 24, 0, 0)}});
    setFixedSize(size);
}

// Any value other than 0 opens the notes page. The sheet deletes itself on unload, so the returned
// pointer is good only while the window is open.
PORTFOLIO_frmPortfolioDetails* PORTFOLIO_frmPortfolioDetails::Invoke(std::int16_t displayingNotes,
                                                                     ManagementServices services)
{
    return guarded(kModule, "Invoke", [&]() -> PORTFOLIO_frmPortfolioDetails* {
        const PortfolioEntry* portfolio = currentPortfolio();
        if (!portfolio)
            return nullptr;
        auto* sheet = new PORTFOLIO_frmPortfolioDetails(std::move(services));
        sheet->setDeleteOnUnload(true);
        const bool notes = displayingNotes != 0;
        // The notes box is filled on the notes page alone. Without this flag, closing the details
        // page would store its unfilled box over the portfolio's notes.
        sheet->m_displayingNotes = notes;
        if (notes) {
            sheet->setPicture(sheet->m_notesPage);
            sheet->txtNotes->setText(portfolio->Notes.trimmed());
        } else {
            sheet->showDetails(*portfolio);
            sheet->setPicture(sheet->m_detailsPage);
        }
        sheet->txtNotes->setVisible(notes);
        sheet->lstPortfolioDetails->setVisible(!notes);
        sheet->centreOnScreen();
        sheet->Show();
        return sheet;
    });
}

// Adds the columns as well as the rows, so it is meant to run once for each sheet.
void PORTFOLIO_frmPortfolioDetails::showDetails(const PortfolioEntry& portfolio)
{
    platform::grid::Grid& grid = *lstPortfolioDetails;
    grid.setImageList(&platform::grid::sharedImageList());
    grid.AddColumn(QStringLiteral("Col1"), QStringLiteral("Col1"));
    grid.AddColumn(QStringLiteral("Col2"), QStringLiteral("Col2"));
    // The value is computed for the current position, not from the argument, so the portfolio
    // passed in must be the one on display.
    const double value = modPortfolio::Determine_CurrentValue(portfolios().CurrentPortfolio);
    for (const checks::DetailRow& row : checks::portfolioDetailRows(portfolio, value)) {
        // A row with no label, no value and no heading mark is a spacer and stays unformatted.
        if (row.label.isEmpty() && row.value.isEmpty() && !row.heading)
            grid.AddRow();
        else
            PortfolioDetails_AddRow(row.label, row.value, row.heading ? -1 : 0);
    }
    // Column 2 gets the widest value plus the margin and column 1 the rest, so together they fill
    // the grid. With a grid width of 296 and a widest value of 90, the columns are 100 and 196
    // wide. Rows count from 1, and all must exist before they are measured.
    int widest = 0;
    for (int r = 1; r <= grid.Rows(); ++r)
        widest = std::max(widest, grid.EvaluateTextWidth(r, 2));
    const int valueWidth = widest + kValueMargin;
    grid.setColumnWidth(QStringLiteral("Col2"), valueWidth);
    grid.setColumnWidth(QStringLiteral("Col1"), grid.width() - valueWidth);
}

// A heading colours both cells so that the bar spans the row, and puts the icon in the first cell
// only. A detail row sets its label in bold and its value in the regular font.
void PORTFOLIO_frmPortfolioDetails::PortfolioDetails_AddRow(const QString& sText, const QString& sText2,
                                                            std::int16_t heading)
{
    guarded(kModule, "PortfolioDetails_AddRow", [&] {
        platform::grid::Grid& grid = *lstPortfolioDetails;
        grid.AddRow();
        const int row = grid.Rows();
        if (heading == -1) {
            const int format = platform::grid::kTextSingleLineWordEllipsis;
            grid.CellDetails(row, 1, trimBlanks(sText), format, kHeadingIcon, kHeadingColour, QColor(),
                             &modFonts::Font_Arial9Bold(), 0);
            grid.CellDetails(row, 2, trimBlanks(sText2), format, -1, kHeadingColour, QColor(),
                             &modFonts::Font_Arial9Bold(), 0);
        } else {
            grid.CellDetails(row, 1, trimBlanks(sText), 0, -1, QColor(), QColor(), &modFonts::Font_Arial8Bold(), 16);
            grid.CellDetails(row, 2, trimBlanks(sText2), 0, -1, QColor(), QColor(), &modFonts::Font_Arial8(), 0);
        }
    });
}

// On the notes page the text is stored and saved without comparing it with the old notes. On the
// details page the window just closes.
void PORTFOLIO_frmPortfolioDetails::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        PortfolioEntry* portfolio = currentPortfolio();
        if (m_displayingNotes && portfolio) {
            // The text goes through trimmedTo with the notes length limit before it is stored.
            modPortfolio::setPortfolioNotes(portfolios().CurrentPortfolio,
                                            checks::trimmedTo(txtNotes->text(), checks::kPortfolioNotesLength));
            m_services.save();
        }
        Unload();
    });
}

} // namespace vd
