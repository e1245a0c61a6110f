/*
 * Runs the transaction dialogs against the real portfolio engine while noting what they ask for.
 * The services and hooks append to one shared list of calls, so a test can check the order across
 * both, and records are also kept as the dialog handed them over. Additions and saves then go on
 * to the engine, while display, price lookup and the hooks are only noted. Helpers work the
 * controls by name and read the saved files back record by record, independently of the engine's
 * own loading.
 */
#include "tests/vd/portfolio_dialogs/dialog_fixture.h"

#include "tests/support/builders/builders.h"

#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"
#include "vd/core/record_codec.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/TransactionDialog.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

// A const at namespace scope is local to its file by default; the extern declaration in the
// included header is what lets the tests link to this one.
const QDate kTradeDay(2004, 3, 5);

// The base fixture goes first, since the portfolio is added to the market it prepares. Settings
// are reset before the fee defaults are set, or the reset would wipe them.
void TransactionDialogs::SetUp()
{
    PortfolioMarket::SetUp();
    vd::modSettings::resetRecord();
    auto& settings = vd::modSettings::record().Portfolio;
    settings.DefaultBkrFeeDollar = 32.95;
    // A percentage, not a fraction: on a cost of 10,000 it gives a fee of 11.
    settings.DefaultBkrFeePercent = 0.11;
    settings.DefaultFeeIsDollar = true;
    addPortfolio(builders::portfolio(QStringLiteral("Growth"), 10000));
    vd::portfolios().CurrentPortfolio = 1;
    // The wizard, the alert check and the symbol search lie above the
    // dialogs, which reach them through the shell's hooks.
    vd::WindowHooks& hooks = vd::windowHooks();
    // The hooks are global but capture this fixture, so they may be called only while it lives.
    hooks.openStockInformation = [this](const vd::StockInformationRequest& request) {
        calls << QStringLiteral("wizard %1 at %2").arg(request.symbol).arg(request.section)
                     + (request.refreshedGrid ? QStringLiteral(" with grid") : QString())
                     + (request.refreshedForm ? QStringLiteral(" with form") : QString());
    };
    hooks.checkAlerts = [this](const QString& symbol) { calls << QStringLiteral("alerts ") + symbol; };
    hooks.lookupSymbol = [this](QLineEdit&) { calls << QStringLiteral("lookup"); };
}

void TransactionDialogs::TearDown()
{
    // A dialog a test left open is closed, so that no later test finds it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<vd::TransactionDialog*>(widget); dialog && dialog->isLoaded())
            dialog->Unload();
    // Called only for its side effect: it carries out the deletions that the closing dialogs have
    // posted, before the base fixture is taken down.
    closed(nullptr);
    vd::modSettings::resetRecord();
    PortfolioMarket::TearDown();
}

vd::TransactionServices TransactionDialogs::services()
{
    vd::TransactionServices s;
    s.addTransaction = [this](vd::TransactionRecord& record) {
        // Copied before the engine runs, because the engine can rewrite the price. An exercise's
        // buy is thus seen here at 5.5 while the holding stores 5.0.
        handed.push_back(record);
        calls << QStringLiteral("add %1").arg(record.Type);
        vd::modPortfolio::PORTFOLIO_Transaction_Add(record);
    };
    s.save = [this] {
        calls << QStringLiteral("save");
        vd::modPortfolio::PORTFOLIO_Save();
    };
    s.display = [this](const QString& name) { calls << QStringLiteral("display ") + name; };
    s.updateCashTotalLabels = [this] { calls << QStringLiteral("labels"); };
    s.updateTransactionHistory = [this] { calls << QStringLiteral("history"); };
    s.lookupPrice = [this](const QString& symbol) {
        calls << QStringLiteral("price ") + symbol;
        // A fixed answer whatever the symbol, so a test can recognise it in the price box.
        return QStringLiteral("1.234");
    };
    // Also fixed and formatted as in the grid; it does not follow the quantity really held.
    s.selectedHoldingQuantity = [] { return QStringLiteral("1,000"); };
    return s;
}

void TransactionDialogs::type(QWidget& dialog, const char* name, const QString& text)
{
    auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    // Leaves only this helper; the calling test goes on, with the failure recorded.
    ASSERT_NE(box, nullptr) << name;
    box->setText(text);
}

QString TransactionDialogs::text(QWidget& dialog, const char* name)
{
    if (auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name)))
        return box->text();
    if (auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name)))
        return label->text();
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // an empty text returned.
    ADD_FAILURE() << "no control " << name;
    return {};
}

bool TransactionDialogs::closed(const QPointer<QWidget>& dialog)
{
    // Deferred deletions wait for an event loop, which these tests do not run, so they are
    // delivered here by hand. The QPointer then turns null if its dialog was among them; a null
    // argument gives true as well.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
}

vd::PortfolioEntry& TransactionDialogs::growth() { return vd::portfolios().PortfolioList[1]; }

double TransactionDialogs::cash() const { return vd::currencyToDouble(vd::portfolios().PortfolioList[1].CashBalance); }

std::vector<vd::TransactionRecord> TransactionDialogs::transactionsOnDisk() const
{
    QFile file(portfolioFile("Portfolio.vdt"));
    std::vector<vd::TransactionRecord> records;
    // A file that cannot be opened gives an empty list, which a test sees as no records saved.
    if (!file.open(QIODevice::ReadOnly))
        return records;
    const QByteArray bytes = file.readAll();
    // Reads fixed-length records back to back and stops before an incomplete one at the end.
    for (qsizetype at = 0; at + vd::kTransactionRecordLength <= bytes.size(); at += vd::kTransactionRecordLength)
        records.push_back(vd::decodeTransactionRecord(QByteArrayView(bytes).sliced(at, vd::kTransactionRecordLength)));
    return records;
}

std::vector<vd::PortfolioRecord> TransactionDialogs::portfoliosOnDisk() const
{
    QFile file(portfolioFile("Portfolio.vdp"));
    std::vector<vd::PortfolioRecord> records;
    if (!file.open(QIODevice::ReadOnly))
        return records;
    const QByteArray bytes = file.readAll();
    // Records come in file order, so the first portfolio is at index 0 here but at index 1 in the
    // model.
    for (qsizetype at = 0; at + vd::kPortfolioRecordLength <= bytes.size(); at += vd::kPortfolioRecordLength)
        records.push_back(vd::decodePortfolioRecord(QByteArrayView(bytes).sliced(at, vd::kPortfolioRecordLength)));
    return records;
}
