/*
 * Gives a company a new symbol and name in the stored files, the portfolio holdings and the open
 * windows. Invoke notes the old symbol and shows the dialog; lblOK_Click checks the typed symbol,
 * then asks holdingsFit and replacingConfirmed, and renameEverywhere makes the changes. Nothing is
 * altered until these checks have passed. The one instance is reused, and the information manager
 * is its return form.
 */
#include "vd/market_data_upkeep/CD_frmRenameCompany.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data_upkeep/CD_frmInformationManager.h"
#include "vd/market_data_upkeep/symbol_upkeep_pictures.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/market_data_upkeep/stored_symbols.h"
#include "vd/market_data_upkeep/symbol_rename.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <QLineEdit>

namespace vd {

namespace {

const QString kFormName = QStringLiteral("CD_frmRenameCompany");
constexpr char kModule[] = "CD_frmRenameCompany";
const QString kTrayFormName = QStringLiteral("CD_frmSystray");

namespace layout = symbol_upkeep_pictures::rename_company;

CD_frmRenameCompany::PortfolioServices portfolioEngine()
{
    CD_frmRenameCompany::PortfolioServices services;
    services.renameHoldings = &modPortfolio::renameHoldings;
    services.renameRefusals = &modPortfolio::renameRefusals;
    services.currentPortfolioName = &modPortfolio::currentPortfolioName;
    services.displayPortfolio = &modPortfolio::PORTFOLIO_Display;
    return services;
}

} // namespace

CD_frmRenameCompany::CD_frmRenameCompany()
    : DialogForm(kFormName)
    , m_portfolio(portfolioEngine())
{
    setFixedSize(layout::kWindow);
    setWindowTitle(QStringLiteral("Rename Company"));
    setPicture(symbol_upkeep_pictures::picture(QStringLiteral("RENAMECOMPANY_BACKGROUND")));
    using dialog_controls::buttonOver;
    using dialog_controls::textBoxInField;
    txtNewSymbol = textBoxInField(QStringLiteral("txtNewSymbol"), layout::kNewSymbol, this);
    txtNewName = textBoxInField(QStringLiteral("txtNewName"), layout::kNewName, this);
    lblOK = buttonOver(QStringLiteral("lblOK"), layout::kOK, QStringLiteral("apply"), this);
    lblExit = buttonOver(QStringLiteral("lblExit"), layout::kExit, QString(), this);
    lblHelp = buttonOver(QStringLiteral("lblHelp"), layout::kHelp, QStringLiteral("help"), this);
    using platform::ui::ClickableLabel;
    connect(lblOK, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });
    connect(lblExit, &ClickableLabel::clicked, this, [this] { lblExit_Click(); });
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
}

CD_frmRenameCompany& CD_frmRenameCompany::instance()
{
    return platform::ui::formInstanceOf<CD_frmRenameCompany>(kFormName);
}

// The boxes are cleared because the shared instance still holds what was typed last time. The old
// symbol is kept as given and trimmed in lblOK_Click.
void CD_frmRenameCompany::Invoke(const QString& sSymbol)
{
    guarded(kModule, "Invoke", [&] {
        m_oldSymbol = sSymbol;
        txtNewSymbol->clear();
        txtNewName->clear();
        setReturnForm(&CD_frmInformationManager::instance());
        centreOnScreen();
        Show();
        txtNewSymbol->setFocus();
    });
}

void CD_frmRenameCompany::lblExit_Click()
{
    guarded(kModule, "lblExit_Click", [&] { Unload(); });
}

void CD_frmRenameCompany::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

// Tests the rename against the holdings without changing them; an empty list of refusals means it
// can go ahead. With "ABC" renamed to "XYZ", a portfolio that holds both would have to join them
// into one holding, which may be more than a holding can take.
bool CD_frmRenameCompany::holdingsFit(const QString& oldSymbol, const QString& newSymbol) const
{
    const QStringList refusals = m_portfolio.renameRefusals(oldSymbol, newSymbol);
    if (refusals.isEmpty())
        return true;
    // The three texts go in through one arg call, so a "%1" inside one of them is not taken for a
    // place marker. Each refusal gets its own line.
    CD_frmMsgbox::VD_Msgbox(
        QStringLiteral("'%1' cannot be renamed '%2': in a portfolio that holds both, the two holdings would become "
                       "one holding past what a holding can hold:\n%3\n\nNothing was renamed.")
            .arg(oldSymbol, newSymbol, refusals.join(QLatin1Char('\n'))),
        CD_frmMsgbox::OkOnly, QStringLiteral("Rename Company Error"));
    return false;
}

// Asks only when stored files of the new symbol would be replaced. Any answer but Yes counts as a
// refusal.
bool CD_frmRenameCompany::replacingConfirmed(const QString& oldSymbol, const QString& newSymbol) const
{
    if (!symbol_rename::replacesStoredFiles(oldSymbol, newSymbol))
        return true;
    const QString question = QLatin1Char('\'') + newSymbol +
                             QStringLiteral("' already has price data or information. Do you wish to replace it "
                                            "with that of '") +
                             oldSymbol + QStringLiteral("'?");
    return CD_frmMsgbox::VD_Msgbox(question, CD_frmMsgbox::YesNo, QStringLiteral("Confirm Rename")) ==
           CD_frmMsgbox::Yes;
}

// Changes the files first, then the holdings, then the windows. If renameInFiles throws, the later
// steps are skipped and the dialog stays open. m_portfolio is still used after Unload, so this
// form must not be made to delete itself on unloading. The symbol references stay valid because
// they belong to the caller.
void CD_frmRenameCompany::renameEverywhere(const QString& oldSymbol, const QString& newSymbol, const QString& newName)
{
    // The holdings in memory follow once every file is in place: a refused
    // file leaves the files, and so the holdings, as they were.
    symbol_rename::renameInFiles(oldSymbol, newSymbol, newName);
    const bool currentPortfolioChanged = m_portfolio.renameHoldings(oldSymbol, newSymbol);
    Unload();
    CD_frmInformationManager& manager = CD_frmInformationManager::instance();
    // instance() may have just made the manager, so its list is rebuilt only when the window is
    // loaded.
    if (manager.isLoaded())
        manager.POPULATE_Symbols();
    // Redrawn only when renameHoldings reported a change, and after it, so the view shows the new
    // symbol.
    if (currentPortfolioChanged)
        m_portfolio.displayPortfolio(m_portfolio.currentPortfolioName());
    // Whatever the portfolio view did, the information manager takes the input.
    if (manager.isLoaded())
        UTIL_modForm::FORMS_Disable(manager, kTrayFormName);
}

// The typed symbol is checked first, then the holdings, and the question about replacing files
// comes last, so the user is not asked to confirm a rename that the holdings rule out. The new
// name is not checked: an empty one is passed on as it is.
void CD_frmRenameCompany::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        // Only a valid symbol may become a file name.
        if (!stored_symbols::isAcceptedTypedSymbol(txtNewSymbol->text())) {
            CD_frmExceptionHandler::EXCEPTION_Add(QLatin1String(exception_tag::kRenameCompanyError) +
                                                  QStringLiteral(" Invalid symbol (must be between 3 and 6 characters)."));
            CD_frmExceptionHandler::EXCEPTION_Display();
            return;
        }
        const QString oldSymbol = trimBlanks(m_oldSymbol);
        const QString newSymbol = trimBlanks(txtNewSymbol->text());
        if (!holdingsFit(oldSymbol, newSymbol) || !replacingConfirmed(oldSymbol, newSymbol))
            return;
        renameEverywhere(oldSymbol, newSymbol, trimBlanks(txtNewName->text()));
    });
}

} // namespace vd
