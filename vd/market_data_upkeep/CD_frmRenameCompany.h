// The symbol rename dialog: gives a stored symbol of the current market a
// new symbol and company name, and carries the new symbol into its
// information and price files, the holdings of the portfolios in memory, and
// every watch list and chart set of the market. Opened from the information
// manager for its selected symbol; while it is open it is the only enabled
// form, and when it closes the information manager is again.
//
// The file work is symbol_rename.h; the holdings go through the portfolio
// engine's rename, the one place where holdings and their transactions
// change symbol. A rename that would merge two holdings of a portfolio past
// what one holding holds is refused before anything is renamed.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmRenameCompany : public DialogForm {
    Q_OBJECT
public:
    // What the rename uses of the portfolio engine.
    struct PortfolioServices {
        // Renames the holdings (and their transactions); true when the
        // portfolio on display holds the symbol.
        std::function<bool(const QString& oldSymbol, const QString& newSymbol)> renameHoldings;
        // Why renaming would merge two holdings of a portfolio into one past
        // what a holding holds: one line a portfolio; empty when it fits.
        std::function<QStringList(const QString& oldSymbol, const QString& newSymbol)> renameRefusals;
        // The name of the portfolio on display, and showing a portfolio by name.
        std::function<QString()> currentPortfolioName;
        std::function<void(const QString& name)> displayPortfolio;
    };

    CD_frmRenameCompany();

    // The program's one rename dialog, made on first use.
    static CD_frmRenameCompany& instance();

    // Remembers `sSymbol` as the symbol to rename and shows the dialog with
    // both boxes empty.
    void Invoke(const QString& sSymbol);

    // The services the dialog uses of the portfolio engine (the engine's own unless a test sets others).
    void setPortfolioServices(PortfolioServices services) { m_portfolio = std::move(services); }

protected:
    void cancelAction() override { lblExit_Click(); }
    void okAction() override { lblOK_Click(); }

private:
    void lblOK_Click();
    void lblExit_Click();
    void lblHelp_Click();
    // False, after one box naming each holding and the limit it would pass,
    // when the rename would merge holdings past what one holding holds.
    bool holdingsFit(const QString& oldSymbol, const QString& newSymbol) const;
    // The answer to renaming onto a symbol that has files of its own.
    bool replacingConfirmed(const QString& oldSymbol, const QString& newSymbol) const;
    void renameEverywhere(const QString& oldSymbol, const QString& newSymbol, const QString& newName);

    QLineEdit* txtNewSymbol;
    QLineEdit* txtNewName;
    platform::ui::ClickableLabel* lblOK;
    platform::ui::ClickableLabel* lblExit;
    platform::ui::ClickableLabel* lblHelp;
    QString m_oldSymbol;
    PortfolioServices m_portfolio;
};

} // namespace vd
