/*
 * Shows the desktop page, generated from a template, and passes its special links on to a set of
 * actions. DESKTOP_Update writes Desktop.html from the chosen template and sends the browser to
 * it, both when the form loads and when refreshDesktop asks for it. A link click arrives through
 * BeforeNavigate2, is read into a desktop link and dispatched to m_actions, which setLinkActions
 * can replace.
 */
#include "vd/html_views/VIEW_frmDesktop.h"

#include "platform/browser/web_browser.h"
#include "platform/ui/form_instances.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/installation_folders.h"
#include "vd/core/modSettings.h"
#include "vd/html_views/installed_link_actions.h"
#include "vd/html_views/modDesktop.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <QFileInfo>

namespace vd {
namespace {

constexpr const char* kModule = "VIEW_frmDesktop";
const QString kFormName = QStringLiteral("VIEW_frmDesktop");

QString templatePath(const QString& name)
{
    return folders::pathOf(folders::kDesktopTemplates) + name + QStringLiteral(".html");
}

} // namespace

VIEW_frmDesktop::VIEW_frmDesktop()
    : Form(kFormName, Placement::Hosted)
    , m_desktop(new platform::browser::WebBrowser(this))
    , m_actions(std::make_unique<html_views::InstalledLinkActions>())
{
    m_desktop->setObjectName(QStringLiteral("Desktop"));
    connect(m_desktop, &platform::browser::WebBrowser::BeforeNavigate2, this,
            [this](const QString& url, bool& /*cancel*/) { Desktop_BeforeNavigate2(url); });
}

VIEW_frmDesktop::~VIEW_frmDesktop() = default;

VIEW_frmDesktop& VIEW_frmDesktop::instance()
{
    return platform::ui::formInstanceOf<VIEW_frmDesktop>(kFormName);
}

void VIEW_frmDesktop::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        // The page is written first, then the form is fitted to the view area, and Layout comes
        // last because it copies the form's final size to the browser.
        DESKTOP_Update();
        UTIL_modForm::FORMS_FitView(*this);
        Layout();
    });
}

void VIEW_frmDesktop::DESKTOP_Update()
{
    guarded(kModule, "DESKTOP_Update", [&] {
        // A reference into the settings record, not a copy: assigning to it below changes the
        // setting itself.
        QString& setting = modSettings::record().UserSettings.General.DesktopTemplate;
        const QString output = core().HtmlPath + QStringLiteral("Desktop.html");
        // A setting of blanks counts as none, and blanks around a name are dropped, so " Blue "
        // leads to the template file Blue.html.
        if (!setting.trimmed().isEmpty()) {
            modDesktop::PARSE_Html(templatePath(setting.trimmed()), output);
        } else {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("No default Desktop template has been selected (please select one "
                                                   "in settings). Attempting to use Default."),
                                    0, QStringLiteral("Template Error"));
            modDesktop::PARSE_Html(templatePath(QStringLiteral("Default")), output);
            // With the name now in the record, the next update takes the branch above and the
            // message does not come up again while the setting stays.
            setting = QStringLiteral("Default");
        }
        // What stands at the page's name but is not a plain file to read
        // (a link, a fifo, a folder) was left as it is, and is not shown.
        if (const QFileInfo page(output); page.isFile() && !page.isSymLink() && page.isReadable())
            m_desktop->Navigate(output);
    });
}

void VIEW_frmDesktop::Layout()
{
    guarded(kModule, "Layout", [&] { m_desktop->setGeometry(0, 0, width(), height()); });
}

void VIEW_frmDesktop::setLinkActions(std::unique_ptr<html_views::DesktopLinkActions> actions)
{
    // Null brings back the installed actions, so m_actions always points to an object and the link
    // handler can dereference it without a test.
    m_actions = actions ? std::move(actions) : std::make_unique<html_views::InstalledLinkActions>();
}

void VIEW_frmDesktop::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // Width and height are Qt pixels here, so no twips conversion is needed; the browser fills the
    // whole form after each change of size.
    m_desktop->setGeometry(0, 0, width(), height());
}

void VIEW_frmDesktop::Desktop_BeforeNavigate2(const QString& url)
{
    guarded(kModule, "Desktop_BeforeNavigate2", [&] {
        // An address that is not a desktop link gives no value, and the browser then follows it as
        // usual, since the handler never sets the cancel flag.
        if (const auto link = html_views::readDesktopLink(url))
            html_views::dispatchDesktopLink(*link, *m_actions);
    });
}

namespace html_views {

void refreshDesktop()
{
    // Looks only for a form that already exists. One that is missing or not loaded needs no
    // refresh, because Form_Load writes the page afresh when it is next loaded.
    auto* desktop = platform::ui::existingFormOf<VIEW_frmDesktop>(kFormName);
    if (desktop != nullptr && desktop->isLoaded())
        desktop->DESKTOP_Update();
}

} // namespace html_views

} // namespace vd
