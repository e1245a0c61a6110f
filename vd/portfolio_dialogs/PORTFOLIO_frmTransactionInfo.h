// The transaction details sheet: one stored transaction of the portfolio on
// display as labelled lines, with a notes page on which its notes and, for
// some kinds, its certificate number are edited. OK, Escape and Enter store
// the edits and close; the portfolios are then saved.
#pragma once

#include "vd/portfolio_dialogs/SheetDialog.h"

#include <QColor>

#include <cstdint>

class QFont;
class QLineEdit;
class QTextEdit;

namespace platform::grid {
class Grid;
}

namespace vd {

struct TransactionRecord;

class PORTFOLIO_frmTransactionInfo : public SheetDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmTransactionInfo(ManagementServices services);

    // Transaction `secondaryIndex` of holding `primaryIndex` of the portfolio
    // on display, or its cash transaction `primaryIndex` when `secondaryIndex`
    // is 0. Opens the sheet and returns it; null when there is no such record.
    static PORTFOLIO_frmTransactionInfo* INVOKE_TransactionDetails(
        std::int16_t primaryIndex, std::int16_t secondaryIndex,
        ManagementServices services = ManagementServices::program());

    // Appends a line at row `rowNum`: with a colour, the heading look (the
    // kind's icon on that background), without, a plain line.
    void TransactionDetails_AddRow(int rowNum, const QString& sText, const QFont& fFont, std::int16_t indent,
                                   std::int16_t transactionType, const QColor& colour);

    void lblToggleView_Click();
    void lblOK_Click();
    bool notesShown() const { return m_notesShown; }

protected:
    void okAction() override { lblOK_Click(); }
    void cancelAction() override { lblOK_Click(); }

private:
    TransactionRecord* shownRecord() const;
    void fill(const TransactionRecord& record);
    void showPage();

    platform::grid::Grid* lstTransactionDetails = nullptr;
    QLineEdit* txtCertificateNumber = nullptr;
    QLineEdit* txtNotes = nullptr;
    QPixmap m_detailsPage;
    QPixmap m_notesPage;
    bool m_notesShown = false;
    bool m_isCash = false;
    bool m_certificateEditable = false;
    std::int16_t m_shownPrimaryIndex = 0;
    std::int16_t m_shownSecondaryIndex = 0;
};

} // namespace vd
