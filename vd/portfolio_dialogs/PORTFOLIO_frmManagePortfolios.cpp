/*
 * Lists the portfolios and lets the user add, rename and delete them, then settles which portfolio
 * and view the program shows afterwards. Grid rows and positions in PortfolioList both count from
 * 1, so a selected row is used directly as a portfolio position and the list must be rebuilt after
 * a deletion. Deletions and renames are saved at once; OK does not confirm them. A single form
 * instance is reused, so Invoke resets its state, and a deletion of the portfolio on display is
 * remembered until OK picks a replacement.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmManagePortfolios.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/grid/text_format.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddPortfolio.h"
#include "vd/portfolio_dialogs/management_checks.h"
#include "vd/ui_common/CD_frmInput.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/modListView.h"

#include <memory>

namespace vd {

namespace {

constexpr char kModule[] = "PORTFOLIO_frmManagePortfolios";
constexpr int kWidth = 300;
constexpr int kHeight = 330;
constexpr int kBandTop = 286;
constexpr int kPortfolioIcon = 34;
constexpr int kDesktopView = 0;
constexpr int kPortfolioView = 1;
constexpr int kDeleteKey = 46;
constexpr std::int16_t kRenamePortfolioBox = 1;

// Element 0 of the list is not a portfolio: four elements mean three portfolios, at positions 1 to
// 3. That element must stay in place, because the subtraction is unsigned and would wrap round on
// an empty list.
std::size_t portfolioCount() { return portfolios().PortfolioList.size() - 1; }

// Takes a position from 1 to portfolioCount(); there is no range check.
QString nameOf(std::size_t position) { return portfolios().PortfolioList[position].Name.trimmed(); }

void tellNoPortfolios(const char* text)
{
    CD_frmMsgbox::VD_Msgbox(QString::fromLatin1(text), CD_frmMsgbox::OkOnly, QStringLiteral("No Portfolios"));
}

} // namespace

PORTFOLIO_frmManagePortfolios::PORTFOLIO_frmManagePortfolios(ManagementServices services)
    : SheetDialog(QString::fromLatin1(kModule), QStringLiteral("Manage Portfolios"), std::move(services))
{
    const QRect list(12, 40, kWidth - 24, 196);
    lstPortfolios = new platform::grid::Grid(QStringLiteral("lstPortfolios"), this);
    lstPortfolios->setGeometry(list);
    lstPortfolios->setBackColor(Qt::white);
    lstPortfolios->setImageList(&platform::grid::sharedImageList());
    lstPortfolios->AddColumn(QStringLiteral("Portfolios"), QStringLiteral("Portfolios"));
    // Gives the keyboard the same deletion as the Delete button.
    connect(lstPortfolios, &platform::grid::Grid::KeyUp, this,
            [this](int keyCode, int) { lstPortfolios_KeyUp(keyCode); });

    using platform::ui::ClickableLabel;
    const int row = 248;
    auto* add = addButton("lblAdd", QRect(12, row, 84, 26), QStringLiteral("Add"), QStringLiteral("add portfolio"));
    auto* rename = addButton("lblRename", QRect(108, row, 84, 26), QStringLiteral("Rename"),
                             QStringLiteral("rename portfolio"));
    auto* remove = addButton("lblDelete", QRect(204, row, 84, 26), QStringLiteral("Delete"),
                             QStringLiteral("remove portfolio"));
    auto* ok = addButton("lblOK", QRect(kWidth - 79, kBandTop + 8, 67, 27), QStringLiteral("OK"),
                         QStringLiteral("apply"));
    addHelpButton(kBandTop, kWidth - 79);
    connect(add, &ClickableLabel::clicked, this, [this] { lblAdd_Click(); });
    connect(rename, &ClickableLabel::clicked, this, [this] { lblRename_Click(); });
    connect(remove, &ClickableLabel::clicked, this, [this] { lblDelete_Click(); });
    connect(ok, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });

    const QSize size(kWidth, kHeight);
    // The page picture is drawn from the same list rectangle and band position as the controls, so
    // a change to the layout must keep using those values.
    setPicture(drawPage(size, kBandTop, {{}, {list}}));
    setFixedSize(size);
}

// Registers the factory on first use only; later calls find it by the module name and get the
// shared form. The factory supplies the program's services, which Invoke then replaces with the
// caller's.
PORTFOLIO_frmManagePortfolios& PORTFOLIO_frmManagePortfolios::instance()
{
    const QString name = QString::fromLatin1(kModule);
    if (!platform::ui::hasFormFactory(name))
        platform::ui::registerFormFactory(
            name, [] { return std::make_unique<PORTFOLIO_frmManagePortfolios>(ManagementServices::program()); });
    return static_cast<PORTFOLIO_frmManagePortfolios&>(*platform::ui::formInstance(name));
}

PORTFOLIO_frmManagePortfolios& PORTFOLIO_frmManagePortfolios::Invoke(std::int16_t firstPortfolio,
                                                                     ManagementServices services)
{
    PORTFOLIO_frmManagePortfolios& dialog = instance();
    guarded(kModule, "Invoke", [&] {
        dialog.m_services = std::move(services);
        // Clears what an earlier use of the shared form may have left, so that OK does not act on
        // an old deletion.
        dialog.m_currentPortfolioDeleted = 0;
        dialog.List_Portfolios();
        dialog.centreOnScreen();
        dialog.Show();
        dialog.m_firstPortfolio = firstPortfolio;
    });
    return dialog;
}

// Rebuilds every row in list order, so that row n stands for portfolio n. Delete and rename rely
// on this match.
void PORTFOLIO_frmManagePortfolios::List_Portfolios()
{
    guarded(kModule, "List_Portfolios", [&] {
        lstPortfolios->Clear();
        for (std::size_t n = 1; n <= portfolioCount(); ++n) {
            lstPortfolios->AddRow();
            lstPortfolios->CellDetails(lstPortfolios->Rows(), 1, nameOf(n),
                                       platform::grid::kTextSingleLineWordEllipsis, kPortfolioIcon);
        }
        // There is no first column content to fit when the list is empty.
        if (lstPortfolios->Rows() > 0)
            modListView::LISTVIEW_FitFirstColumn(*lstPortfolios);
    });
}

void PORTFOLIO_frmManagePortfolios::lblAdd_Click()
{
    guarded(kModule, "lblAdd_Click", [&] { PORTFOLIO_frmAddPortfolio::open(*this, m_services); });
}

// Asks for confirmation, deletes and saves, then rebuilds the list. What to display instead of a
// deleted current portfolio is left to lblOK_Click.
void PORTFOLIO_frmManagePortfolios::lblDelete_Click()
{
    guarded(kModule, "lblDelete_Click", [&] {
        const int row = lstPortfolios->SelectedRow();
        // Row 0 means that nothing is selected.
        if (row == 0) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("There is no portfolio selected. Please select a portfolio to delete"),
                                    CD_frmMsgbox::OkOnly, QStringLiteral("Delete Error"));
            return;
        }
        const QString question =
            QStringLiteral("Are you sure you want to delete '") + lstPortfolios->CellText(row, 1) + QStringLiteral("' ?");
        if (CD_frmMsgbox::VD_Msgbox(question, CD_frmMsgbox::YesNo, QStringLiteral("Delete Confirmation")) !=
            CD_frmMsgbox::Yes)
            return;
        // Read before the deletion, so the comparison below uses the position that was on display
        // when the user confirmed, whatever deletePortfolio does to it.
        const std::int32_t current = portfolios().CurrentPortfolio;
        m_services.deletePortfolio(row);
        m_services.save();
        if (row == current)
            m_currentPortfolioDeleted = -1;
        // Later portfolios move up: after row 2 of 3 is deleted, the former third one is row 2.
        List_Portfolios();
        // Position 0 stands for no portfolio on display.
        if (portfolioCount() == 0)
            portfolios().CurrentPortfolio = 0;
        callHook(windowHooks().saveAllData);
    });
}

void PORTFOLIO_frmManagePortfolios::lstPortfolios_KeyUp(int keyCode)
{
    guarded(kModule, "lstPortfolios_KeyUp", [&] {
        // With nothing selected the key is ignored, whereas the button shows a message. Otherwise
        // both take the same path, including the confirmation.
        if (keyCode == kDeleteKey && lstPortfolios->SelectedRow() != 0)
            lblDelete_Click();
    });
}

void PORTFOLIO_frmManagePortfolios::lblRename_Click()
{
    guarded(kModule, "lblRename_Click", [&] {
        const int row = lstPortfolios->SelectedRow();
        if (row == 0 || lstPortfolios->Rows() == 0)
            return;
        const QString old = lstPortfolios->CellText(row, 1);
        // The box starts from the old name and is given the existing portfolio names and the
        // length limit.
        const QString name = CD_frmInput::InptBox(kRenamePortfolioBox, management_checks::kNameLength, old,
                                                  {.portfolioNames = &modPortfolio::portfolioNames});
        // An unchanged name causes no rename and no save.
        if (name == old)
            return;
        // Listed and shown once it is stored.
        modPortfolio::PORTFOLIO_Rename(row, name);
        m_services.save();
        showName(row, name);
    });
}

// The grid gets the name as entered, while the display gets it without surrounding blanks, and
// only if the renamed portfolio is the one on display.
void PORTFOLIO_frmManagePortfolios::showName(int row, const QString& name)
{
    lstPortfolios->setCellText(row, 1, name);
    if (row == portfolios().CurrentPortfolio)
        m_services.showPortfolioName(trimBlanks(name));
}

// Handles three outcomes: a first portfolio to show, a replacement for a deleted current one, or
// no portfolios left. With portfolio 2 of 3 on display and deleted, two remain and the first of
// them is displayed.
void PORTFOLIO_frmManagePortfolios::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        // Applies only when the caller passed a nonzero firstPortfolio and at least one portfolio
        // now exists. If none is on display yet, position 1 becomes current before it is
        // displayed.
        if (portfolioCount() > 0 && m_firstPortfolio != 0) {
            callHook(windowHooks().portfolioLayoutAgain);
            if (portfolios().CurrentPortfolio == 0) {
                portfolios().CurrentPortfolio = 1;
                m_services.display(nameOf(1));
            }
        }
        // The messages and display calls below come after the form has closed. Members are still
        // read and reset there, so the object must outlive this call.
        Unload();
        if (m_currentPortfolioDeleted == -1) {
            if (portfolioCount() > 0) {
                m_services.display(nameOf(1));
            } else {
                tellNoPortfolios("No portfolios exist, switching to desktop view.");
                callHook(windowHooks().switchView, kDesktopView);
            }
            // Reset because the same instance serves the next Invoke.
            m_currentPortfolioDeleted = 0;
        } else if (portfolioCount() == 0) {
            tellNoPortfolios("No portfolios exist, switching to previous view.");
        }
    });
}

// Chooses the view to return to and never sets cancel, so it does not stop the form from closing.
// Any remaining portfolio leads to the portfolio view. With none left, the portfolio view gives
// way to the desktop, and any other view is simply switched to again.
void PORTFOLIO_frmManagePortfolios::Form_Unload(bool& cancel)
{
    (void)cancel;
    guarded(kModule, "Form_Unload", [&] {
        if (portfolioCount() > 0)
            callHook(windowHooks().switchView, kPortfolioView);
        else if (m_services.currentView() == kPortfolioView)
            callHook(windowHooks().switchView, kDesktopView);
        else
            callHook(windowHooks().switchView, m_services.currentView());
    });
}

} // namespace vd
