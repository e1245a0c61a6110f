/*
 * Builds the help view from two browsers and a grid and fills them from the help folder. The
 * navigation browser and the topic grid share one slot in the side pane: the main tab shows the
 * browser, while the other tabs hand a folder to showList, which refills the grid. A double click
 * on a grid row sends its page to Manual. Dialog help borrows the same Manual:
 * HELP_InvokeFromOtherSub notes the calling form and the current view, and HELP_Return uses both
 * to go back. Layout_Static sets the heights and Layout the widths, so a full arrangement needs
 * both.
 */
#include "vd/html_views/VIEW_frmHelpDesk.h"

#include "platform/browser/web_browser.h"
#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/grid/text_format.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/twips.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/installation_folders.h"
#include "vd/core/modFileManip.h"
#include "vd/html_views/help_pages.h"
#include "vd/core/window_hooks.h"
#include "vd/html_views/help_pictures.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/main_view.h"
#include "vd/ui_common/modGraphics.h"
#include "vd/ui_common/modListView.h"

#include <QLabel>

namespace vd {
namespace {

constexpr const char* kModule = "VIEW_frmHelpDesk";
const QString kFormName = QStringLiteral("VIEW_frmHelpDesk");
// Sizes are in twips, the unit placeTwips takes; widget geometry is in pixels and has to pass
// through pixelsToTwips before it is mixed with these.
constexpr int kPaneWidth = 3735;
constexpr int kToolBarHeight = 375;
constexpr int kHeaderHeight = 495;
constexpr int kEntryIcon = 7;
constexpr int kEntryTextFlags = 0x40020;

using platform::ui::pixelsToTwips;
using platform::ui::placeTwips;

} // namespace

VIEW_frmHelpDesk::VIEW_frmHelpDesk()
    : Form(kFormName, Placement::Hosted)
    , m_manual(new platform::browser::WebBrowser(this))
    , m_picBase(new QWidget(this))
    , m_picToolBar(new QWidget(m_picBase))
    , m_lblMain(new platform::ui::ClickableLabel(QStringLiteral("lblMain"), m_picToolBar))
    , m_lblModules(new platform::ui::ClickableLabel(QStringLiteral("lblModules"), m_picToolBar))
    , m_lblKnowledgeBase(new platform::ui::ClickableLabel(QStringLiteral("lblKnowledgeBase"), m_picToolBar))
    , m_lblTutorials(new platform::ui::ClickableLabel(QStringLiteral("lblTutorials"), m_picToolBar))
    , m_picHeader(new QLabel(m_picBase))
    , m_navBar(new platform::browser::WebBrowser(m_picBase))
    , m_lstInfo(new platform::grid::Grid(QStringLiteral("lstInfo"), m_picBase))
{
    m_manual->setObjectName(QStringLiteral("Manual"));
    m_picBase->setObjectName(QStringLiteral("picBase"));
    m_picToolBar->setObjectName(QStringLiteral("picToolBar"));
    m_picHeader->setObjectName(QStringLiteral("picHeader"));
    m_navBar->setObjectName(QStringLiteral("NavBar"));

    // Margins are 240 twips, so Manual starts at 240 + 3735 + 240 = 4215, the same left edge
    // Layout gets from kPaneWidth + 480. The 6000s are starting sizes that the layout methods
    // replace on load.
    placeTwips(*m_manual, 240 + kPaneWidth + 240, 240, 6000, 6000);
    placeTwips(*m_picBase, 240, 240, kPaneWidth, 6000);
    placeTwips(*m_picToolBar, 0, 0, kPaneWidth, kToolBarHeight);
    placeTwips(*m_picHeader, 0, kToolBarHeight, kPaneWidth, kHeaderHeight);
    // The slot below tabs and header starts at 375 + 495 = 870. Browser and grid get the same
    // rectangle in it, so only one of them may be visible at a time; the grid starts hidden.
    const int listTop = kToolBarHeight + kHeaderHeight;
    placeTwips(*m_navBar, 0, listTop, kPaneWidth, 6000 - listTop);
    placeTwips(*m_lstInfo, 0, listTop, kPaneWidth, 6000 - listTop);
    m_lstInfo->hide();

    const struct {
        platform::ui::ClickableLabel* tab;
        const char* tip;
        const char* face;
        void (VIEW_frmHelpDesk::*click)();
    } tabs[] = {{m_lblMain, "main help", "Main", &VIEW_frmHelpDesk::lblMain_Click},
                {m_lblModules, "add-on module help", "Modules", &VIEW_frmHelpDesk::lblModules_Click},
                {m_lblKnowledgeBase, "knowledge base", "Knowledge", &VIEW_frmHelpDesk::lblKnowledgeBase_Click},
                {m_lblTutorials, "tutorials", "Tutorials", &VIEW_frmHelpDesk::lblTutorials_Click}};
    // Whole-number division: 3735 / 4 gives 933, so the tabs start at 0, 933, 1866 and 2799 and 3
    // twips stay free at the right.
    const int tabWidth = kPaneWidth / 4;
    int left = 0;
    for (const auto& t : tabs) {
        placeTwips(*t.tab, left, 0, tabWidth, kToolBarHeight);
        t.tab->setToolTip(QString::fromLatin1(t.tip));
        t.tab->setText(QString::fromLatin1(t.face));
        t.tab->setAlignment(Qt::AlignCenter);
        connect(t.tab, &platform::ui::ClickableLabel::clicked, this, t.click);
        left += tabWidth;
    }

    connect(m_lstInfo, &platform::grid::Grid::DblClick, this,
            [this](int row, int column) { lstInfo_DblClick(row, column); });
    // A page of the navigation pane that asks for a new window opens in the help browser.
    connect(m_navBar, &platform::browser::WebBrowser::NewWindow2, this,
            [this](platform::browser::WebBrowser*& window, bool& /*cancel*/) { window = m_manual; });
}

VIEW_frmHelpDesk::~VIEW_frmHelpDesk() = default;

VIEW_frmHelpDesk& VIEW_frmHelpDesk::instance()
{
    return platform::ui::formInstanceOf<VIEW_frmHelpDesk>(kFormName);
}

void VIEW_frmHelpDesk::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        UTIL_modForm::FORMS_FitView(*this);
        showHeader(QStringLiteral("HELPDESK_HELPDESK"));
        m_lstInfo->setImageList(&platform::grid::sharedImageList());
        m_lstInfo->AddColumn(QStringLiteral("Title"), QStringLiteral("Title"));
        m_lstInfo->AddColumn(QStringLiteral("URL"), QStringLiteral("URL"));
        // The URL column only carries the path that lstInfo_DblClick reads back; hidden columns
        // still hold their text.
        m_lstInfo->setColumnVisible(2, false);
        const QString helpFolder = core().HelpPath;
        m_manual->Navigate(helpFolder + help_pages::welcomePage());
        m_navBar->Navigate(helpFolder + help_pages::navigationPage());
        // Heights go first, because Layout takes Manual's top and height from its present geometry
        // and then draws the borders around the result.
        Layout_Static();
        Layout(1);
    });
}

void VIEW_frmHelpDesk::HELP_InvokeFromOtherSub(const QString& page, platform::ui::Form& form)
{
    guarded(kModule, "HELP_InvokeFromOtherSub", [&] {
        // Loading has to come before the rest: Form_Load sends Manual to the welcome page and
        // applies style 1, which would otherwise replace the requested page and bring the side
        // pane back.
        Load();
        m_helpActive = true;
        UTIL_modForm::FORMS_Enable();
        m_referringForm = &form;
        // Noted before the switchView hook is called, so that HELP_Return gets the view the dialog
        // was opened over and not the help desk.
        m_previousView = core().CurrentView;
        form.Hide();
        m_manual->Navigate(page);
        Layout(0);
        callHook(windowHooks().keyboardShortcutsEnabled, false);
        callHook(windowHooks().returnButtonShown, true);
        callHook(windowHooks().switchView, HelpDesk);
    });
}

// Reverses the entry: the flag, the return button and the shortcuts go back first, then the view,
// and the dialog comes last so that it appears over the view it belongs to.
void VIEW_frmHelpDesk::HELP_Return()
{
    guarded(kModule, "HELP_Return", [&] {
        m_helpActive = false;
        callHook(windowHooks().returnButtonShown, false);
        callHook(windowHooks().keyboardShortcutsEnabled, true);
        callHook(windowHooks().switchView, m_previousView);
        // The dialog may have been unloaded meanwhile (a restore unloads every form).
        if (m_referringForm == nullptr)
            return;
        m_referringForm->Show();
        UTIL_modForm::FORMS_Disable(*m_referringForm, QStringLiteral("CD_frmSystray"));
    });
}

void VIEW_frmHelpDesk::Layout(std::int16_t Style)
{
    guarded(kModule, "Layout", [&] {
        // The style is kept twice: here for layoutStyle, and in the core's table under this view's
        // number for the rest of the program.
        m_style = Style;
        core().ViewLayoutStyle[HelpDesk] = Style;
        // The borders are drawn on the form and not on the children, so the old ones are cleared
        // before anything moves and new ones are drawn only after placing.
        Cls();
        const QRect manual = m_manual->geometry();
        const int top = pixelsToTwips(manual.y());
        const int height = pixelsToTwips(manual.height());
        if (Style != 0) {
            m_picBase->show();
            // The 720 is three margins of 240: left of the pane, between pane and browser, and
            // right of the browser. With a width of 12000 the browser gets 7545 and ends at 4215 +
            // 7545 = 11760.
            placeTwips(*m_manual, kPaneWidth + 480, top, Width() - 720 - kPaneWidth, height);
            modGraphics::Border_Object(*this, *m_picBase);
        } else {
            m_picBase->hide();
            placeTwips(*m_manual, 240, top, Width() - 480, height);
        }
        modGraphics::Border_Object(*this, *m_manual);
    });
}

// Sets only what follows from the form's height; Manual keeps its left edge and width, which
// belong to Layout. No borders are drawn here, so a call to Layout should follow.
void VIEW_frmHelpDesk::Layout_Static()
{
    guarded(kModule, "Layout_Static", [&] {
        const int paneHeight = Height() - 480;
        placeTwips(*m_picBase, 240, 240, kPaneWidth, paneHeight);
        const int listTop = kToolBarHeight + kHeaderHeight;
        const int listHeight = paneHeight - kToolBarHeight - kHeaderHeight;
        placeTwips(*m_lstInfo, 0, listTop, kPaneWidth, listHeight);
        placeTwips(*m_navBar, 0, listTop, kPaneWidth, listHeight);
        const QRect manual = m_manual->geometry();
        placeTwips(*m_manual, pixelsToTwips(manual.x()), 240, pixelsToTwips(manual.width()), Height() - 480);
    });
}

void VIEW_frmHelpDesk::lblMain_Click()
{
    guarded(kModule, "lblMain_Click", [&] {
        // The navigation browser is only hidden by the other tabs, never navigated by them, so it
        // returns with the page it had.
        m_navBar->show();
        m_lstInfo->hide();
        showHeader(QStringLiteral("HELPDESK_HELPDESK"));
    });
}

void VIEW_frmHelpDesk::lblModules_Click()
{
    guarded(kModule, "lblModules_Click",
            [&] { showList(QStringLiteral("HELPDESK_MODULEHELP"), folders::kHelpModules, false); });
}

void VIEW_frmHelpDesk::lblKnowledgeBase_Click()
{
    guarded(kModule, "lblKnowledgeBase_Click",
            [&] { showList(QStringLiteral("HELPDESK_KNOWLEDGEBASE"), folders::kHelpKnowledgeBase, true); });
}

void VIEW_frmHelpDesk::lblTutorials_Click()
{
    guarded(kModule, "lblTutorials_Click",
            [&] { showList(QStringLiteral("HELPDESK_TUTORIALS"), folders::kHelpTutorials, true); });
}

void VIEW_frmHelpDesk::lstInfo_DblClick(int row, int column)
{
    (void)column;
    guarded(kModule, "lstInfo_DblClick", [&] {
        // Grid rows count from 1, so 0 or a number past the last row names no entry, and the click
        // is ignored.
        if (row < 1 || row > m_lstInfo->Rows())
            return;
        m_manual->Navigate(m_lstInfo->CellText(row, 2));
    });
}

void VIEW_frmHelpDesk::showHeader(const QString& picture)
{
    // The name is kept beside the pixmap because headerPicture reports it and a pixmap cannot be
    // turned back into its name.
    m_header = picture;
    m_picHeader->setPixmap(help_pictures::picture(picture));
}

// Rebuilds the entry list from one topic folder of the help folder.
void VIEW_frmHelpDesk::showList(const QString& header, const char* folder, bool sorted)
{
    m_navBar->hide();
    // A list to be sorted stays hidden until it is in order, so its rows are not seen jumping
    // about. An unsorted one is shown at once and keeps the order in which topics returned the
    // pages.
    if (sorted)
        m_lstInfo->hide();
    else
        m_lstInfo->show();
    showHeader(header);
    HELP_ClearEntries();
    HELP_AddHTMLFiles(folders::pathOf(folder));
    if (sorted) {
        auto& sort = m_lstInfo->SortObject();
        sort.Clear();
        // One sort key, on column 1: titles ascending, compared as text. Clear drops the keys of
        // an earlier sort first.
        sort.setKey(1, 1, platform::grid::SortOrder::Ascending, platform::grid::SortType::Text);
        m_lstInfo->Sort();
        m_lstInfo->show();
    }
}

void VIEW_frmHelpDesk::HELP_AddHTMLFiles(const QString& folder)
{
    QStringList names;
    modFileManip::FilesToArray(folder, false, false, names);
    for (const help_pages::Topic& topic : help_pages::topics(folder, names))
        HELP_AddEntry(topic.title, topic.path);
    // Fitted once after the loop, when all titles are in the grid.
    modListView::LISTVIEW_FitFirstColumn(*m_lstInfo);
}

void VIEW_frmHelpDesk::HELP_ClearEntries()
{
    // The columns must survive this, since Form_Load adds them once and HELP_AddEntry writes to
    // both.
    m_lstInfo->Clear(false);
}

void VIEW_frmHelpDesk::HELP_AddEntry(const QString& title, const QString& path)
{
    m_lstInfo->AddRow();
    // The new row is the last one, so the row count is also its number: after adding to 4 rows,
    // Rows() is 5 and the entry goes into row 5.
    const int row = m_lstInfo->Rows();
    m_lstInfo->CellDetails(row, 1, title, kEntryTextFlags, kEntryIcon);
    m_lstInfo->setCellText(row, 2, path);
}

} // namespace vd
