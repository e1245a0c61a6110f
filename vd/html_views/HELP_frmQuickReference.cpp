/*
 * Keeps a narrow help pane in step with the main view and acts on the links its pages carry.
 * HELP_AutoNavigate picks the page, QR_Resize fits the pane and its browser to the screen, and the
 * browser's BeforeNavigate2 signal leads to the two link commands. Closing the pane and switching
 * the view go out through window hooks, while the help desk is driven directly.
 */
#include "vd/html_views/HELP_frmQuickReference.h"

#include "platform/browser/web_browser.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/twips.h"
#include "vd/charting/charting_context.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/html_views/help_pages.h"
#include "vd/ui_common/main_view.h"
#include "vd/ui_common/modGraphics.h"
#include "vd/ui_common/modScreenRes.h"
#include "vd/core/passing_over_errors.h"

namespace vd {
namespace {

constexpr const char* kModule = "HELP_frmQuickReference";
const QString kFormName = QStringLiteral("HELP_frmQuickReference");
// In twips: the browser's 2865 plus a margin of 75 on both sides makes 3015.
constexpr int kPaneWidth = 3015;
constexpr int kMargin = 75;
constexpr int kBrowserWidth = 2865;

using platform::ui::pixelsToTwips;
using platform::ui::placeTwips;

int topToolbarHeight()
{
    const QString name = QStringLiteral("TOOLBAR_frmTop");
    // The toolbar can only be made by name once its factory is registered, so the hook is asked to
    // register the forms when it is not.
    if (!platform::ui::hasFormFactory(name))
        callHook(windowHooks().registerInterfaceForms);
    return platform::ui::formInstance(name)->Height();
}

} // namespace

HELP_frmQuickReference::HELP_frmQuickReference()
    : Form(kFormName, Placement::Hosted)
    , m_quickRef(new platform::browser::WebBrowser(this))
{
    m_quickRef->setObjectName(QStringLiteral("QuickRef"));
    Move(0, 0, kPaneWidth, modScreenRes::ScreenRes().Height);
    placeTwips(*m_quickRef, kMargin, kMargin, kBrowserWidth, Height() - 2 * kMargin);
    connect(m_quickRef, &platform::browser::WebBrowser::BeforeNavigate2, this,
            [this](const QString& url, bool& /*cancel*/) { QuickRef_BeforeNavigate2(url); });
}

HELP_frmQuickReference::~HELP_frmQuickReference() = default;

HELP_frmQuickReference& HELP_frmQuickReference::instance()
{
    return platform::ui::formInstanceOf<HELP_frmQuickReference>(kFormName);
}

void HELP_frmQuickReference::Form_Load() { QR_Resize(); }

void HELP_frmQuickReference::HELP_AutoNavigate(int View)
{
    guarded(kModule, "HELP_AutoNavigate", [&] {
        // The chart display mode takes part in the choice as well as the view number. An empty
        // name leaves the page on show as it is.
        const QString page = help_pages::quickReferencePage(View, charting().ChartDisplayMode);
        if (!page.isEmpty())
            m_quickRef->Navigate(core().HelpPath + page);
    });
}

// The steps are separate so that one failure does not hold back the rest, but their order counts:
// the browser's height is taken from the pane's new height.
void HELP_frmQuickReference::QR_Resize()
{
    passingOverErrors([&] { setTop(topToolbarHeight()); });
    passingOverErrors([&] { setLeft(modScreenRes::ScreenRes().Width - Width()); });
    // The top toolbar's height is kept free at the bottom too: a screen of 12000 twips and a
    // toolbar of 600 leave 10800.
    passingOverErrors([&] { setHeight(modScreenRes::ScreenRes().Height - 2 * topToolbarHeight()); });
    passingOverErrors([&] {
        // Qt reports the browser's position in pixels, while placeTwips and Height() work in
        // twips.
        const int top = pixelsToTwips(m_quickRef->y());
        placeTwips(*m_quickRef, pixelsToTwips(m_quickRef->x()), top, pixelsToTwips(m_quickRef->width()),
                   Height() - top - kMargin);
    });
    passingOverErrors([&] {
        // Clears the border drawn for the former size before the new one is drawn.
        Cls();
        modGraphics::Border_Object(*this, *m_quickRef);
    });
}

void HELP_frmQuickReference::QuickRef_BeforeNavigate2(const QString& url)
{
    guarded(kModule, "QuickRef_BeforeNavigate2", [&] {
        // The command is the text between the first and second "#": "page.html#VD_QUICKREF_CLOSE"
        // gives VD_QUICKREF_CLOSE. Without a "#" there is one part and the link is left alone.
        const QStringList parts = url.split(QLatin1Char('#'));
        if (parts.size() < 2)
            return;
        const QString& token = parts.at(1);
        if (token == QLatin1String("VD_QUICKREF_CLOSE")) {
            callHook(windowHooks().toggleQuickReference);
        } else if (token == QLatin1String("VD_QUICKREF_ELABORATE")) {
            const QString page = help_pages::fullPage(core().CurrentView);
            if (page.isEmpty())
                return;
            // The help desk is loaded and given its page before the view is switched, so it comes
            // forward with its content already requested.
            VIEW_frmHelpDesk& helpDesk = VIEW_frmHelpDesk::instance();
            helpDesk.Load();
            helpDesk.Manual().Navigate(core().HelpPath + page);
            helpDesk.Layout(0);
            callHook(windowHooks().switchView, HelpDesk);
        }
    });
}

} // namespace vd
