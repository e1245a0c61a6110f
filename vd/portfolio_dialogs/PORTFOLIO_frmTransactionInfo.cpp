/*
 * Shows one stored transaction as a list of lines and lets its notes and certificate number be
 * changed on a second page laid over the first. INVOKE_TransactionDetails stores the two indices,
 * finds the record with shownRecord and has fill load both pages; lblToggleView_Click only
 * switches which page is visible. lblOK_Click finds the record again by the same indices, writes
 * the texts back and saves. The cash flag has to be set before the first lookup, since it decides
 * which list the indices point into.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmTransactionInfo.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/grid/text_format.h"
#include "platform/ui/clickable_label.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/management_checks.h"
#include "vd/portfolio_dialogs/transaction_lines.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/ui_common/modFonts.h"
#include "vd/ui_common/modListView.h"

#include <QLineEdit>

namespace vd {

namespace {

constexpr char kModule[] = "PORTFOLIO_frmTransactionInfo";
constexpr int kWidth = 297;
constexpr int kHeight = 265;
constexpr int kBandTop = 226;
constexpr int kButton = 25;
constexpr int kNotesLength = 500;
constexpr int kCertificateLength = 50;
const QColor kHeadingColour(238, 232, 170);

} // namespace

PORTFOLIO_frmTransactionInfo::PORTFOLIO_frmTransactionInfo(ManagementServices services)
    : SheetDialog(QString::fromLatin1(kModule), QStringLiteral("Transaction Details"), std::move(services))
{
    // The list ends 8 pixels above the button band: top 40 plus height 226 - 48 = 178 gives 218.
    const QRect list(12, 40, kWidth - 24, kBandTop - 48);
    lstTransactionDetails = new platform::grid::Grid(QStringLiteral("lstTransactionDetails"), this);
    lstTransactionDetails->setGeometry(list);
    lstTransactionDetails->setHeaderVisible(false);
    lstTransactionDetails->setBackColor(Qt::white);
    lstTransactionDetails->setImageList(&platform::grid::sharedImageList());
    lstTransactionDetails->AddColumn(QStringLiteral("Details"), QStringLiteral("Details"));
    lstTransactionDetails->setColumnWidth(1, list.width());

    // These fields share the list's area, which works because showPage hides one set while the
    // other shows.
    const QRect certificate(12, 62, kWidth - 24, 20);
    const QRect notes(12, 108, kWidth - 24, kBandTop - 116);
    txtCertificateNumber = dialog_controls::textBoxInField(QStringLiteral("txtCertificateNumber"), certificate, this);
    txtCertificateNumber->setMaxLength(kCertificateLength);
    txtNotes = dialog_controls::textBoxInField(QStringLiteral("txtNotes"), notes, this);
    txtNotes->setMaxLength(kNotesLength);
    txtNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const int top = kBandTop + 8;
    // Each button takes 25 pixels and a gap of 6, so the three start at 198, 229 and 260 on the
    // 297 wide sheet.
    auto* toggle = addButton("lblToggleView", QRect(kWidth - 3 * (kButton + 6) - 6, top, kButton, kButton),
                             QStringLiteral("\u2194"), QStringLiteral("toggle view"));
    auto* help = addButton("lblHelp", QRect(kWidth - 2 * (kButton + 6) - 6, top, kButton, kButton),
                           QStringLiteral("?"), QStringLiteral("help"));
    auto* ok = addButton("lblOK", QRect(kWidth - kButton - 12, top, kButton, kButton), QStringLiteral("OK"),
                         QStringLiteral("apply"));
    lblHelp = help;
    using platform::ui::ClickableLabel;
    connect(toggle, &ClickableLabel::clicked, this, [this] { lblToggleView_Click(); });
    connect(help, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
    connect(ok, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });

    const QSize size(kWidth, kHeight);
    // The pages are drawn only after the three addButton calls, because drawPage paints the faces
    // collected so far; a button added later would have no face.
    m_detailsPage = drawPage(size, kBandTop, {{}, {list}});
    m_notesPage = drawPage(size, kBandTop,
                           {{{QRect(12, 40, 200, 20), QStringLiteral("Certificate Number")},
                             {QRect(12, 86, 200, 20), QStringLiteral("Notes")}},
                            {certificate, notes}});
    setFixedSize(size);
    showPage();
}

PORTFOLIO_frmTransactionInfo* PORTFOLIO_frmTransactionInfo::INVOKE_TransactionDetails(std::int16_t primaryIndex,
                                                                                     std::int16_t secondaryIndex,
                                                                                     ManagementServices services)
{
    return guarded(kModule, "INVOKE_TransactionDetails", [&]() -> PORTFOLIO_frmTransactionInfo* {
        auto* sheet = new PORTFOLIO_frmTransactionInfo(std::move(services));
        sheet->m_isCash = secondaryIndex == 0;
        sheet->m_shownPrimaryIndex = primaryIndex;
        sheet->m_shownSecondaryIndex = secondaryIndex;
        // The lookup uses the indices just stored, so a missing record is noticed before anything
        // is shown, and the sheet is then deleted by hand.
        const TransactionRecord* record = sheet->shownRecord();
        if (!record) {
            delete sheet;
            return nullptr;
        }
        // From here the sheet deletes itself when it unloads, so the returned pointer holds only
        // until then.
        sheet->setDeleteOnUnload(true);
        sheet->fill(*record);
        sheet->centreOnScreen();
        sheet->Show();
        return sheet;
    });
}

// Indices count from 1 and element 0 is never returned: a list of size 4 accepts 1 to 3. The
// lookup starts from the portfolio on display at that moment, and the result points into its list,
// so the callers use it at once and do not keep it.
TransactionRecord* PORTFOLIO_frmTransactionInfo::shownRecord() const
{
    PortfolioEntry* portfolio = currentPortfolio();
    if (!portfolio || m_shownPrimaryIndex < 1)
        return nullptr;
    const auto primary = static_cast<std::size_t>(m_shownPrimaryIndex);
    if (m_isCash)
        return primary < portfolio->CashTransactions.size() ? &portfolio->CashTransactions[primary] : nullptr;
    if (primary >= portfolio->Holdings.size() || m_shownSecondaryIndex < 1)
        return nullptr;
    auto& transactions = portfolio->Holdings[primary].Transactions;
    const auto secondary = static_cast<std::size_t>(m_shownSecondaryIndex);
    return secondary < transactions.size() ? &transactions[secondary] : nullptr;
}

void PORTFOLIO_frmTransactionInfo::fill(const TransactionRecord& record)
{
    using transaction_lines::CertificateBox;
    txtNotes->setText(record.Notes.trimmed());
    txtCertificateNumber->setText(m_isCash ? QString() : record.CertificateNumber.trimmed());
    for (const transaction_lines::Line& line : transaction_lines::linesOf(record)) {
        // Rows() + 1 names the row after the last one, which TransactionDetails_AddRow then
        // creates; blank lines add their row directly, so the order of the lines is kept.
        const int row = lstTransactionDetails->Rows() + 1;
        switch (line.style) {
        case transaction_lines::LineStyle::Heading:
            TransactionDetails_AddRow(row, line.text, modFonts::Font_Arial9Bold(), 0, record.Type, kHeadingColour);
            break;
        case transaction_lines::LineStyle::Detail:
            // The invalid QColor() is what marks a plain line; the 16 indents it under its
            // heading.
            TransactionDetails_AddRow(row, line.text, modFonts::Font_Arial8(), 16, record.Type, QColor());
            break;
        case transaction_lines::LineStyle::Blank:
            lstTransactionDetails->AddRow();
            break;
        }
    }
    const CertificateBox box = m_isCash ? CertificateBox::NotApplicable : transaction_lines::certificateBox(record.Type);
    // lblOK_Click tests this flag, so the N/A put into the box below cannot end up in the record.
    m_certificateEditable = box == CertificateBox::Editable;
    txtCertificateNumber->setEnabled(m_certificateEditable);
    if (box == CertificateBox::NotApplicable)
        txtCertificateNumber->setText(QStringLiteral("N/A"));
    if (lstTransactionDetails->Rows() > 0)
        modListView::LISTVIEW_FitFirstColumn(*lstTransactionDetails);
}

void PORTFOLIO_frmTransactionInfo::TransactionDetails_AddRow(int rowNum, const QString& sText, const QFont& fFont,
                                                             std::int16_t indent, std::int16_t transactionType,
                                                             const QColor& colour)
{
    guarded(kModule, "TransactionDetails_AddRow", [&] {
        // Adds rows until rowNum exists, so a number past the end leaves blank rows between: with
        // 2 rows and a rowNum of 5, three are added.
        while (lstTransactionDetails->Rows() < rowNum)
            lstTransactionDetails->AddRow();
        const bool heading = colour.isValid();
        lstTransactionDetails->CellDetails(rowNum, 1, sText, platform::grid::kTextSingleLineWordEllipsis,
                                           heading ? transaction_lines::headingIcon(transactionType) : -1,
                                           heading ? colour : QColor(), QColor(), &fFont, indent);
    });
}

// Brings the picture and the controls in line with m_notesShown; the constructor calls it once so
// that the sheet opens on the details.
void PORTFOLIO_frmTransactionInfo::showPage()
{
    setPicture(m_notesShown ? m_notesPage : m_detailsPage);
    lstTransactionDetails->setVisible(!m_notesShown);
    txtCertificateNumber->setVisible(m_notesShown);
    txtNotes->setVisible(m_notesShown);
}

void PORTFOLIO_frmTransactionInfo::lblToggleView_Click()
{
    guarded(kModule, "lblToggleView_Click", [&] {
        // Hidden boxes keep their text, so edits survive going back and forth until OK reads them.
        m_notesShown = !m_notesShown;
        showPage();
    });
}

void PORTFOLIO_frmTransactionInfo::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        // When the record can no longer be found, nothing is written or saved and the sheet just
        // closes.
        if (TransactionRecord* record = shownRecord()) {
            // Only a certificate the user could edit is written back.
            std::optional<QString> certificateNumber;
            if (!m_isCash && m_certificateEditable)
                certificateNumber = management_checks::trimmedTo(txtCertificateNumber->text(), kCertificateLength);
            modPortfolio::setTransactionText(
                *record, management_checks::trimmedTo(txtNotes->text(), kNotesLength), certificateNumber);
            m_services.save();
        }
        Unload();
    });
}

} // namespace vd
