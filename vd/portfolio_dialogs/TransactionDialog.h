// The frame shared by the transaction dialogs: a borderless form whose
// background carries its title, the captions of its fields and the faces of
// its buttons, laid out row by row; the date label with its picker, the fee
// boxes with their mode switch and defaults, the price look-up, the
// information grid with the wizard button, the symbol box with its key
// filter and search, help, Exit and Escape; and the way OK reports the
// messages of its checks. Each dialog adds its rows and its own OK.
//
// Escape closes without recording; Enter does nothing unless a dialog says so.
#pragma once

#include "vd/core/fatal_error.h"
#include "vd/core/ole_date.h"
#include "vd/portfolio_dialogs/holding_event_checks.h"
#include "vd/portfolio_dialogs/transaction_fields.h"
#include "vd/portfolio_dialogs/transaction_services.h"
#include "vd/ui_common/dialog_form.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

struct HoldingEntry;
struct PortfolioEntry;
struct TradeInput;

// The portfolio at `position` of PortfolioList, or null when there is none.
PortfolioEntry* portfolioAtPosition(std::int32_t position);
// The first holding of the portfolio whose trimmed symbol is `symbol`
// (trimmed), or null; and its units, 0 when there is none.
const HoldingEntry* holdingOf(const PortfolioEntry& portfolio, const QString& symbol);
std::int32_t unitsHeld(const PortfolioEntry& portfolio, const QString& symbol);

class TransactionDialog : public DialogForm {
    Q_OBJECT
public:
    // The handlers a user reaches, public for the tests' scripts.
    virtual void lblOK_Click() = 0;
    void lblExit_Click();
    void lblHelp_Click();
    void lblDate_Click();

    // The date picked, unset until one is.
    std::optional<OleDate> chosenDate() const { return m_date; }

protected:
    TransactionDialog(const QString& formName, const QString& title, TransactionServices services);

    // The entries' common course: makes a `Dialog` that deletes itself when
    // it closes, lets `fill` set it up and shows it as the only enabled form.
    // While there is no portfolio at `portfolio` it makes nothing and gives null.
    template <typename Dialog, typename Fill>
    static Dialog* openDialog(const char* module, std::int32_t portfolio, TransactionServices services, Fill&& fill)
    {
        return guarded(module, "Invoke", [&]() -> Dialog* {
            if (!portfolioAtPosition(portfolio))
                return nullptr;
            auto* dialog = new Dialog(std::move(services));
            dialog->setDeleteOnUnload(true);
            fill(*dialog);
            dialog->centreOnScreen();
            dialog->Show();
            return dialog;
        });
    }

    // --- The end of an OK that passed ----------------------------------------------
    // What every holding event fills first: the portfolio on display, the
    // symbol, the date picked and the notes.
    EventInput eventInput(const QString& symbol) const;
    // What a trade (a buy or a sale) fills first: the portfolio at
    // `portfolio`, the symbol, the date picked, the price, the quantity, the
    // stamp duty, the notes, the certificate number and the fee boxes.
    TradeInput tradeInput(std::int32_t portfolio, const QString& symbol) const;
    // Hands the records to the engine in order, in memory. When they would
    // take a cash balance or a quantity out of range, says so in the
    // exception list, files nothing and returns false.
    [[nodiscard]] bool file(std::initializer_list<TransactionRecord*> records);
    // file(), then saves the portfolios.
    [[nodiscard]] bool record(std::initializer_list<TransactionRecord*> records);
    // Writes the information file of `symbol` (`writeInformation`), then
    // saves the portfolios, as one action: a refused save puts the
    // information file back as it was before it is told, so that neither
    // file holds the action. The information goes first because it is one
    // file put back whole, where the portfolios are a set of three.
    void storeWithInformation(const QString& symbol, const std::function<void()>& writeInformation);
    // Closes the dialog, then has the portfolio redisplayed.
    void closeAndDisplay(const QString& portfolioName);

    // --- Building the form, row by row from the top ---------------------------------
    // A row with its caption; the field's place is returned.
    QRect takeRow(const QString& caption);
    QLineEdit* addTextBox(const char* name, const QString& caption);
    QLabel* addSymbolLabel();
    void addSymbolBox();
    void addDateRow();
    // txtPrice with the price look-up button beside it.
    void addPriceRow(const QString& caption);
    void addFeeRow();
    // A label showing a value, optionally with the price look-up button beside it.
    QLabel* addValueLabel(const char* name, const QString& caption, bool withPriceLookup);
    // The brokerage row, then txtStampDuty, which is returned.
    QLineEdit* addCostRows();
    // txtCertificateNumber and txtNotes, kept to the lengths their fields store.
    QLineEdit* addCertificateRow();
    // The certificate number, the notes, the information grid and the layout's end;
    // txtCertificateNumber is returned.
    QLineEdit* addClosingRows();
    void addNotesRow();
    // lstInfo beside the rows, with the wizard button under it.
    void addInfoGrid();
    // The buttons and the background (titled with the window title); the
    // window takes its size here.
    void finishLayout();
    // A place of its own on the background for a picture laid over it.
    QRect nextRowArea() const;

    // --- The shared handlers ---------------------------------------------------------
    // The portfolio whose inception date bounds the date picker.
    virtual std::int32_t datePortfolio() const;
    // The symbol that the wizard takes, and the one whose price is looked up.
    virtual QString infoSymbol() const;
    virtual QString priceSymbol() const { return infoSymbol(); }
    // The form that the wizard refreshes besides the grid; none by default.
    virtual platform::ui::Form* wizardSendingForm() { return nullptr; }
    virtual void lblPriceLookup_Click();
    void lblInvokeStockinfoWizard_Click();
    void picBrokersFeeDollar_Click();
    void picBrokersFeePercent_Click();
    void txtSymbol_Change();
    // True when the key is refused (it then does not reach the box).
    bool txtSymbol_KeyDown(int keyCode, int shift);
    void lblSymbolLookup_Click();

    // Fills the fee boxes from the defaults and shows the mode.
    void showFeeDefaults();
    transaction_fields::FeeBoxes feeBoxes() const;
    // The fee boxes' numbers become the next defaults.
    void takeBackFeeDefaults() const;
    // The information rows of `symbol`, or the hint rows when it may not name a file.
    void showInformation(const QString& symbol);
    // Each message into the exception list, then the list shown.
    static void reportMessages(const QStringList& messages);
    // Today as a whole day.
    static OleDate today();
    // The close of the last stored price ("0" without price data).
    static QString lastCloseText(const QString& symbol);

    void cancelAction() override { lblExit_Click(); }
    void Form_MouseDown(int button, int shift, int x, int y) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TransactionServices m_services;
    std::optional<OleDate> m_date;

    QLabel* lblSymbol = nullptr;
    QLineEdit* txtSymbol = nullptr;
    platform::ui::ClickableLabel* lblSymbolLookup = nullptr;
    platform::ui::ClickableLabel* lblDate = nullptr;
    QLineEdit* txtPrice = nullptr;
    platform::ui::ClickableLabel* lblPriceLookup = nullptr;
    QLineEdit* txtBrokersFeeDollar = nullptr;
    QLineEdit* txtBrokersFeePercent = nullptr;
    platform::ui::ClickableLabel* picBrokersFeeDollar = nullptr;
    platform::ui::ClickableLabel* picBrokersFeePercent = nullptr;
    QLineEdit* txtNotes = nullptr;
    // The rows of the dialogs that have them.
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtStampDuty = nullptr;
    QLineEdit* txtCertificateNumber = nullptr;
    platform::grid::Grid* lstInfo = nullptr;
    platform::ui::ClickableLabel* lblInvokeStockinfoWizard = nullptr;
    platform::ui::ClickableLabel* lblOK = nullptr;
    platform::ui::ClickableLabel* lblExit = nullptr;
    platform::ui::ClickableLabel* lblHelp = nullptr;

private:
    struct Caption {
        QRect area;
        QString text;
    };
    struct Face {
        QRect area;
        QString text;
    };
    void addPriceLookup(const QRect& row);
    // The title band, the captions, the white fields and the button faces.
    QPixmap background(const QSize& size, int bandTop) const;
    platform::ui::ClickableLabel* addButton(const char* name, const QRect& area, const QString& face,
                                            const QString& toolTip);

    int m_nextRowTop;
    std::vector<Caption> m_captions;
    std::vector<Face> m_faces;
    std::vector<QRect> m_wells;
};

} // namespace vd
