// The exception list: problems the program expects (a field that fails its
// check, a file that cannot be imported, an alert that cannot be evaluated)
// are collected as one-line messages and shown together, once, in a small
// modal window when the operation that found them ends.
//
//   CD_frmExceptionHandler::EXCEPTION_Add("[BUY ERROR] Invalid date.");
//   CD_frmExceptionHandler::EXCEPTION_Display();
//
// Messages begin by convention with one of the tags below, a blank and a
// sentence. The window goes through the modal seam, so tests script its
// closing and read the messages it showed.
#pragma once

#include "platform/ui/form.h"

#include <QString>

#include <cstdint>

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

// The tags that name the operation at the start of a message.
namespace exception_tag {
inline constexpr char kAddEquityDerivativeError[] = "[ADD EQUITY/DERIVATIVE ERROR]";
inline constexpr char kAddPortfolioError[] = "[ADD PORTFOLIO ERROR]";
inline constexpr char kAlertExcluded[] = "[ALERT EXCLUDED]";
inline constexpr char kAlertUnchecked[] = "[ALERT UNCHECKED]";
inline constexpr char kBuyError[] = "[BUY ERROR]";
inline constexpr char kCalculationError[] = "[CALCULATION ERROR]";
inline constexpr char kCashDividendError[] = "[CASH DIVIDEND ERROR]";
inline constexpr char kCashTransferError[] = "[CASH TRANSFER ERROR]";
inline constexpr char kChartingError[] = "[CHARTING ERROR]";
inline constexpr char kContributionError[] = "[CONTRIBUTION ERROR]";
inline constexpr char kDataEntryError[] = "[DATA ENTRY ERROR]";
inline constexpr char kDataError[] = "[DATA ERROR]";
inline constexpr char kDetailedInformationError[] = "[DETAILED INFORMATION ERROR]";
inline constexpr char kEditError[] = "[EDIT ERROR]";
inline constexpr char kExcluded[] = "[EXCLUDED]";
inline constexpr char kExerciseError[] = "[EXERCISE ERROR]";
inline constexpr char kFileExcluded[] = "[FILE EXCLUDED]";
inline constexpr char kInstalmentError[] = "[INSTALMENT ERROR]";
inline constexpr char kModifyHoldingsError[] = "[MODIFY HOLDINGS ERROR]";
inline constexpr char kReinvestDividendError[] = "[REINVEST DIVIDEND ERROR]";
inline constexpr char kRenameCompanyError[] = "[RENAME COMPANY ERROR]";
inline constexpr char kReportError[] = "[REPORT ERROR]";
inline constexpr char kSellError[] = "[SELL ERROR]";
inline constexpr char kUpdateBalanceError[] = "[UPDATE BALANCE ERROR]";
} // namespace exception_tag

namespace exception_list {
// The line count after adding `lines`: it stops at 32767 instead of wrapping.
std::int16_t addLines(std::int16_t count, int lines);
// How many rows of the default height the window shows for a line count:
// 4 up to 4 lines, the count itself from 5 to 10, 10 above (the rest scrolls).
int visibleRows(std::int16_t lineCount);
} // namespace exception_list

class CD_frmExceptionHandler : public platform::ui::Form {
    Q_OBJECT
public:
    CD_frmExceptionHandler();

    // The program's one exception list, made on first use.
    static CD_frmExceptionHandler& instance();

    // Appends a message (without its leading and trailing blanks); loads the
    // window, hidden, when it is not loaded.
    static void EXCEPTION_Add(const QString& message);
    // Shows every message added since the last display in the modal window
    // and returns when it is closed; the list is empty afterwards. Does
    // nothing when no message was added.
    static void EXCEPTION_Display();

    // The display lines used by the rows added since the list was last shown.
    std::int16_t ExceptionLineCount() const { return m_lineCount; }
    platform::grid::Grid& lstExceptions() const { return *m_list; }
    QWidget& picBase() const;

    // Closes the window (OK).
    void lblOK_Click();

    // The steps of EXCEPTION_Add and EXCEPTION_Display on this window: add a
    // message; size the list and the window for the messages added (false
    // when there is nothing to show).
    void add(const QString& message);
    bool prepareDisplay();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyUp(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, int x, int y) override;

private:
    void picBase_MouseDown(int button, int shift, int x, int y);
    void display();
    // Sizes the grid for the current line count and the window around it.
    void arrange();

    platform::grid::Grid* m_list = nullptr;
    platform::ui::ClickableLabel* m_base = nullptr;
    platform::ui::ClickableLabel* m_ok = nullptr;
    std::int16_t m_lineCount = 0;
};

} // namespace vd
