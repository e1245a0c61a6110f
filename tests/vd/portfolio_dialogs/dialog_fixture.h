// Test fixture for the transaction dialogs: the portfolio test market (en_AU,
// today 14 June 2004) with one portfolio "Growth" on display holding $10,000,
// the fee defaults of a first run, and services that record every record
// handed to the engine and every refresh, in order, before passing the
// records and the save on to the real engine; the hooks of the wizard, the
// alert check and the symbol search record their calls in the same list.
#pragma once

#include "tests/support/modal_script.h"
#include "tests/vd/portfolio/portfolio_market.h"

#include "vd/portfolio_dialogs/transaction_services.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

class TransactionDialogs : public PortfolioMarket {
protected:
    void SetUp() override;
    void TearDown() override;

    // The services the dialogs are given.
    vd::TransactionServices services();

    // Types text into the box named `name`.
    static void type(QWidget& dialog, const char* name, const QString& text);
    static QString text(QWidget& dialog, const char* name);
    // Picks `day` in the date picker that lblDate opens.
    template <typename Dialog> void pickDate(Dialog& dialog, QDate day)
    {
        script.clickDay(day);
        dialog.lblDate_Click();
    }
    // Presses OK, which is to be refused, and returns the messages that the
    // exception list showed. (An OK that passes is lblOK_Click itself: a list
    // shown then finds no answer and fails the test.)
    template <typename Dialog> QStringList refusedOK(Dialog& dialog)
    {
        script.closeExceptionList();
        dialog.lblOK_Click();
        return script.lastExceptionList();
    }
    // Deletes the dialogs that closed; true when `dialog` was one of them.
    static bool closed(const QPointer<QWidget>& dialog);

    vd::PortfolioEntry& growth();
    double cash() const;
    // The records of the portfolio files on disk.
    std::vector<vd::TransactionRecord> transactionsOnDisk() const;
    std::vector<vd::PortfolioRecord> portfoliosOnDisk() const;

    ModalScript script;
    // Every call of the services and the hooks: "add", "save", "display Growth", "labels",
    // "history", "alerts BHP", "wizard BHP at 0 with grid with form".
    QStringList calls;
    std::vector<vd::TransactionRecord> handed;
};

extern const QDate kTradeDay; // a Friday between inception and today
