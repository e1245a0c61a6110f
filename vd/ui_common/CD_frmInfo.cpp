/*
 * Opens a window on one symbol, lets a function from the caller draw the details into a one-column
 * grid, and returns while the window is still open. Each call of Invoke makes a new window. The
 * buttons either unload it or pass a request to a window hook, so this code needs no knowledge of
 * the help or wizard windows.
 */
#include "vd/ui_common/CD_frmInfo.h"

#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/ui_common/window_pictures.h"

namespace vd {

namespace {

constexpr const char* kFormName = "CD_frmInfo";
// The form's design, in twips.
constexpr int kFormWidth = 4440;
constexpr int kFormHeight = 4800;
constexpr int kButtonTop = 4320;
constexpr int kButtonSize = 375;
// The wizard's section menu.
constexpr int kWizardMenu = 0;

platform::ui::ClickableLabel* makeButton(const QString& name, int left, QWidget* parent)
{
    // The button belongs to the parent widget, which deletes it; callers keep the pointer only to
    // connect it.
    auto* button = new platform::ui::ClickableLabel(name, parent);
    platform::ui::placeTwips(*button, left, kButtonTop, kButtonSize, kButtonSize);
    return button;
}

} // namespace

CD_frmInfo::CD_frmInfo()
    : DialogForm(QString::fromLatin1(kFormName))
{
    setFixedSize(platform::ui::twipsToPixels(kFormWidth), platform::ui::twipsToPixels(kFormHeight));
    setPicture(vd::window_pictures::picture(QStringLiteral("INFO_BACKGROUND")));
    lstInfo = new platform::grid::Grid(QStringLiteral("lstInfo"), this);
    lstInfo->setHeaderVisible(false);
    platform::ui::placeTwips(*lstInfo, 120, 525, 4200, 3675);
    lblStockInfoWiz = makeButton(QStringLiteral("lblStockInfoWiz"), 2880, this);
    lblHelp = makeButton(QStringLiteral("lblHelp"), 3480, this);
    lblOK = makeButton(QStringLiteral("lblOK"), 3960, this);
    connect(lblStockInfoWiz, &platform::ui::ClickableLabel::clicked, this, [this] { lblStockInfoWiz_Click(); });
    connect(lblHelp, &platform::ui::ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
    connect(lblOK, &platform::ui::ClickableLabel::clicked, this, [this] { lblOK_Click(); });
}

CD_frmInfo* CD_frmInfo::Invoke(const QString& Symbol, const ListFiller& fillList)
{
    return guarded(kFormName, "Invoke", [&] {
        auto* window = new CD_frmInfo;
        // Nothing else here deletes the window, so this must be set before it can be closed. The
        // returned pointer is good only until the window unloads.
        window->setDeleteOnUnload(true);
        window->display(Symbol, fillList);
        return window;
    });
}

void CD_frmInfo::display(const QString& symbol, const ListFiller& fillList)
{
    Load();
    // The column has to exist before fillList writes rows, and the list is filled before Show so
    // that the window does not appear empty.
    lstInfo->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
    m_symbol = symbol.trimmed();
    fillList(m_symbol, *lstInfo);
    centreOnScreen();
    Show();
}

void CD_frmInfo::lblOK_Click()
{
    guarded(kFormName, "lblOK_Click", [&] { Unload(); });
}

void CD_frmInfo::lblHelp_Click()
{
    guarded(kFormName, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

void CD_frmInfo::lblStockInfoWiz_Click()
{
    guarded(kFormName, "lblStockInfoWiz_Click", [&] {
        // The request carries the trimmed symbol and a pointer to this window's own grid, which
        // lasts no longer than the window.
        callHook(windowHooks().openStockInformation, StockInformationRequest{m_symbol, kWizardMenu, lstInfo, nullptr});
    });
}

} // namespace vd
