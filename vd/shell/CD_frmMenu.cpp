#include "vd/shell/CD_frmMenu.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "vd/shell/shell_support.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"
#include "vd/shell/modMenu.h"
#include "vd/ui_common/modGraphics.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <memory>

namespace vd {
namespace {

const QString kFormName = QStringLiteral("CD_frmMenu");
constexpr const char* kModule = "CD_frmMenu";
constexpr int kRowHeight = 20;

} // namespace

CD_frmMenu::CD_frmMenu()
    : Form(kFormName, Placement::Window)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setKeyPreview(true);
    setStyleSheet(QStringLiteral("background: white;"));
    m_lstMenu = new platform::grid::Grid(QStringLiteral("lstMenu"), this);
    m_lstMenu->setGeometry(4, 4, 60, 0);
    m_lstMenu->installEventFilter(this);
    connect(m_lstMenu, &platform::grid::Grid::SelectionChange, this,
            [this](int row, int /*column*/) { lstMenu_SelectionChange(row); });
    m_tmrMenuKiller = new QTimer(this);
    m_tmrMenuKiller->setObjectName(QStringLiteral("tmrMenuKiller"));
    m_tmrMenuKiller->setInterval(kKillerInterval);
    connect(m_tmrMenuKiller, &QTimer::timeout, this, [this] { tmrMenuKiller_Timer(); });
}

CD_frmMenu::~CD_frmMenu() = default;

CD_frmMenu& CD_frmMenu::instance() { return shell::loadedForm<CD_frmMenu>(kFormName); }

CD_frmMenu* CD_frmMenu::existing()
{
    return platform::ui::existingFormOf<CD_frmMenu>(kFormName);
}

void CD_frmMenu::Form_Load()
{
    guarded(kModule, "Form_Load", [this] {
        m_lstMenu->Clear(true);
        m_lstMenu->setImageList(&platform::grid::sharedImageList());
        m_lstMenu->setHeaderVisible(false);
        m_lstMenu->setGridLines(false);
        m_lstMenu->setBackColor(Qt::white);
        m_lstMenu->setForeColor(Qt::black);
        m_lstMenu->setHighlightColors(QColor(0x0a, 0x24, 0x6a), Qt::white);
        m_lstMenu->setDefaultRowHeight(kRowHeight);
        m_lstMenu->AddColumn(QStringLiteral("Menu"));
    });
}

void CD_frmMenu::Form_Unload(bool& /*cancel*/)
{
    m_tmrMenuKiller->stop();
    m_activeWindow = nullptr;
}

void CD_frmMenu::applyGeometry(const modMenu::MenuGeometry& geometry)
{
    using platform::ui::pixelsToTwips;
    Move(pixelsToTwips(static_cast<int>(geometry.Left)), pixelsToTwips(static_cast<int>(geometry.Top)),
         pixelsToTwips(static_cast<int>(geometry.Width)), pixelsToTwips(static_cast<int>(geometry.Height)));
    m_lstMenu->setColumnWidth(1, static_cast<int>(geometry.GridWidth));
    m_lstMenu->setGeometry(4, 4, static_cast<int>(geometry.GridWidth), static_cast<int>(geometry.GridHeight));
}

void CD_frmMenu::Display_Menu()
{
    guarded(kModule, "Display_Menu", [this] {
        m_lstMenu->show();
        Show();
        raise();
        m_activeWindow = QApplication::activeWindow();
        m_tmrMenuKiller->start();
    });
}

void CD_frmMenu::lstMenu_SelectionChange(int row)
{
    guarded(kModule, "lstMenu_SelectionChange", [this, row] {
        if (!isVisible() || row < 1 || row > m_lstMenu->Rows())
            return;
        const QString item = m_lstMenu->CellText(row, 1);
        const QString owner = m_ownerTag;
        Unload();
        modMenu::MENU_Dispatch(owner, item);
    });
}

void CD_frmMenu::lstMenu_GotFocus()
{
    guarded(kModule, "lstMenu_GotFocus", [this] { modGraphics::Border_Object(*this, *m_lstMenu); });
}

void CD_frmMenu::Form_KeyUp(int keyCode, int /*shift*/)
{
    guarded(kModule, "Form_KeyUp", [this, keyCode] {
        if (keyCode == platform::ui::kKeyEscape)
            Unload();
    });
}

void CD_frmMenu::tmrMenuKiller_Timer()
{
    shell::ignoringErrors([this] {
        if (QApplication::activePopupWidget() == this && QApplication::activeWindow() == m_activeWindow)
            return;
        m_tmrMenuKiller->stop();
        Unload();
    });
}

bool CD_frmMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lstMenu && event->type() == QEvent::FocusIn)
        lstMenu_GotFocus();
    return Form::eventFilter(watched, event);
}

} // namespace vd
