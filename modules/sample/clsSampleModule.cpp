#include "modules/sample/clsSampleModule.h"

#include "modules/sample/frmSampleModule.h"
#include "modules/sample/frmSampleNotice.h"
#include "modules/sample/frmSampleSettings.h"

#include <QApplication>
#include <QScreen>

using namespace platform::com;

namespace {

// The program's desktop view; once it exists the notice has a place.
bool desktopExists()
{
    const auto widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(),
                       [](const QWidget* w) { return w->objectName() == QLatin1String("VIEW_frmDesktop"); });
}

// Shows the window, the first time in the middle of the program's active
// window (or of the screen), so that it never lands on the toolbars.
void bringUp(QWidget& window)
{
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Moved)) {
        const QWidget* owner = QApplication::activeWindow();
        const QRect area = owner ? owner->frameGeometry() : window.screen()->availableGeometry();
        window.move(area.center() - window.rect().center());
    }
    window.show();
    window.raise();
}

} // namespace

const QString& clsSampleModule::displayName()
{
    static const QString name = QStringLiteral("Sample Module");
    return name;
}

clsSampleModule::clsSampleModule() = default;

clsSampleModule::~clsSampleModule() { closeWindows(); }

const DispatchTable<clsSampleModule>& clsSampleModule::dispatchTable()
{
    static const DispatchTable<clsSampleModule> table{
        {u"mStartup", 1, method(&clsSampleModule::mStartup)},
        {u"mLoad", 2, method(&clsSampleModule::mLoad)},
        {u"mShow", 3, method(&clsSampleModule::mShow)},
        {u"mHide", 4, method(&clsSampleModule::mHide)},
        {u"mShutDown", 5, method(&clsSampleModule::mShutDown)},
        {u"mFirstShow", 6, method(&clsSampleModule::mFirstShow)},
        {u"mNotifications", 7, method(&clsSampleModule::mNotifications)},
        {u"mConfigure", 8, method(&clsSampleModule::mConfigure)},
        {u"mConfigureCheck", 9, method(&clsSampleModule::mConfigureCheck)},
    };
    return table;
}

HRESULT clsSampleModule::mStartup(BSTR* name)
{
    *name = toBstr(displayName());
    return S_OK;
}

HRESULT clsSampleModule::mLoad()
{
    if (!m_window)
        m_window = std::make_unique<frmSampleModule>();
    bringUp(*m_window);
    return S_OK;
}

HRESULT clsSampleModule::mShow()
{
    for (const QPointer<QWidget>& window : m_hidden)
        if (window)
            window->show();
    m_hidden.clear();
    return S_OK;
}

HRESULT clsSampleModule::mHide()
{
    for (QWidget* window : {static_cast<QWidget*>(m_window.get()), static_cast<QWidget*>(m_settings.get()),
                            static_cast<QWidget*>(m_notice.get())}) {
        if (window && window->isVisible()) {
            window->hide();
            m_hidden.emplace_back(window);
        }
    }
    return S_OK;
}

HRESULT clsSampleModule::mShutDown()
{
    closeWindows();
    return S_OK;
}

HRESULT clsSampleModule::mFirstShow(BSTR* result)
{
    *result = toBstr(QString());  // all is well
    return S_OK;
}

HRESULT clsSampleModule::mNotifications()
{
    // The first build of the notifications runs before the desktop exists;
    // the notice waits for a build made once it does, and comes only once.
    if (!m_showNotice || m_noticeGiven || !desktopExists())
        return S_OK;
    m_noticeGiven = true;
    m_notice = std::make_unique<frmSampleNotice>();
    bringUp(*m_notice);
    return S_OK;
}

HRESULT clsSampleModule::mConfigure()
{
    if (!m_settings)
        m_settings = std::make_unique<frmSampleSettings>(m_showNotice, [this](bool on) { m_showNotice = on; });
    bringUp(*m_settings);
    return S_OK;
}

HRESULT clsSampleModule::mConfigureCheck(VARIANT_BOOL* result)
{
    *result = VARIANT_TRUE;
    return S_OK;
}

void clsSampleModule::closeWindows()
{
    // Deleted here and now: the library that holds their code may be
    // unloaded once the object is gone.
    m_hidden.clear();
    m_window.reset();
    m_settings.reset();
    m_notice.reset();
}
