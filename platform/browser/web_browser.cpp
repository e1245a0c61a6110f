/*
 * Wraps a web engine view in a widget that reports navigation, status and completion through its
 * own signals. Navigate either loads at once or, while a load is under way, holds the address
 * until that load ends. m_busy and m_heldNavigation carry this between Navigate, the page's load
 * signals and the engine failure path. A nested Page class asks listeners before a navigation or a
 * new window goes ahead.
 */
#include "platform/browser/web_browser.h"

#include "platform/browser/anchor_bridge.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/nested_loops.h"

#include <QEventLoop>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <utility>

namespace platform::browser {

// Reports every navigation to the browser before it happens.
class WebBrowser::Page : public QWebEnginePage {
public:
    Page(QWebEngineProfile* profile, WebBrowser& browser)
        : QWebEnginePage(profile, &browser)
        , m_browser(browser)
    {
        QWebEngineScript script;
        script.setName(QStringLiteral("anchor clicks"));
        script.setSourceCode(anchorClickScript());
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        // Without this, anchor clicks inside frames would go unreported.
        script.setRunsOnSubFrames(true);
        scripts().insert(script);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        (void)type;
        (void)isMainFrame;
        // Listeners answer by setting `cancel` during the emit; it is read as soon as the emit
        // returns, and if nobody sets it the navigation goes ahead.
        bool cancel = false;
        if (const auto anchor = anchorNavigation(url)) {
            emit m_browser.BeforeNavigate2(*anchor, cancel);
            // Refused whatever the listeners answer, because the private address only carries the
            // report and has no page behind it.
            return false;
        }
        emit m_browser.BeforeNavigate2(url.toString(), cancel);
        return !cancel;
    }

    QWebEnginePage* createWindow(WebWindowType type) override
    {
        (void)type;
        bool cancel = false;
        WebBrowser* window = nullptr;
        emit m_browser.NewWindow2(window, cancel);
        if (cancel)
            return nullptr;
        // A listener may supply the browser that takes the new window. If it supplies none and
        // does not cancel, the content opens in this same page.
        return window != nullptr ? window->view().page() : this;
    }

private:
    WebBrowser& m_browser;
};

WebBrowser::WebBrowser(QWidget* parent)
    : QWidget(parent)
    , m_view(new QWebEngineView(this))
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    installAnchorHandler(*profile);
    m_view->setPage(new Page(profile, *this));

    m_engineFailure = new QLabel(this);
    m_engineFailure->setObjectName(QStringLiteral("lblEngineFailure"));
    m_engineFailure->setAlignment(Qt::AlignCenter);
    m_engineFailure->setWordWrap(true);
    m_engineFailure->setMargin(24);
    m_engineFailure->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addWidget(m_engineFailure);

    // Taken after setPage, so the connections are made to the custom page and not to the view's
    // default one.
    QWebEnginePage* page = m_view->page();
    connect(page, &QWebEnginePage::titleChanged, this, [this](const QString& title) { emit TitleChange(title); });
    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& url) { reportStatus(url); });
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        m_busy = true;
        reportStatus(QStringLiteral("Opening page..."));
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_busy = false;
        // When an address is held, this end belongs to the load that Navigate stopped. It is not
        // announced, so listeners get DocumentComplete only for the page that replaces it.
        if (startHeldNavigation())
            return;
        reportStatus(QStringLiteral("Done"));
        emit DocumentComplete(ok);
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    showEngineFailure(exitCode);
            });
}

QString WebBrowser::engineFailureText(int exitCode)
{
    return QStringLiteral("This page cannot be shown: the browser engine stopped (exit code %1). "
                          "Open the page again to retry; if it stops again, restart the program.")
        .arg(exitCode);
}

void WebBrowser::showEngineFailure(int exitCode)
{
    m_engineFailure->setText(engineFailureText(exitCode));
    m_view->hide();
    m_engineFailure->show();
    // A load cut off by the failure is ended here, so that waiters are released. If the page had
    // already finished, DocumentComplete has been sent and is not repeated.
    if (m_busy) {
        m_busy = false;
        // Starting the held address also hides the failure text again, since load() restores the
        // view.
        if (startHeldNavigation())
            return;
        emit DocumentComplete(false);
    }
    reportStatus(QStringLiteral("Done"));
}

bool WebBrowser::showsEngineFailure() const
{
    // isHidden tells whether the label itself was hidden; isVisible would also be false whenever
    // the browser's window is not shown.
    return !m_engineFailure->isHidden();
}

WebBrowser::~WebBrowser() = default;

void WebBrowser::Navigate(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address.trimmed(), QString(), QUrl::AssumeLocalFile);
    // A navigation begun while another page loads may never have its own
    // start and end reported: the engine can report the end of the earlier
    // load after the new navigation has begun, and then nothing more, which
    // leaves the new page's status short of "Done" and its waiters waiting.
    // So the load under way is stopped, and the new one begins once its end
    // is reported.
    if (m_busy) {
        // A later call replaces the held address: if A is loading and B and then C are requested,
        // A is stopped and only C is loaded.
        m_heldNavigation = url;
        m_view->stop();
        return;
    }
    load(url);
}

void WebBrowser::load(const QUrl& url)
{
    // A new load starts a new page process.
    m_engineFailure->hide();
    m_view->show();
    m_view->setUrl(url);
}

bool WebBrowser::startHeldNavigation()
{
    if (m_heldNavigation.isEmpty())
        return false;
    // The held address is cleared as it is taken, so the end of the load started here does not
    // start it again.
    load(std::exchange(m_heldNavigation, QUrl()));
    return true;
}

void WebBrowser::GoBack()
{
    m_view->back();
}

void WebBrowser::GoForward()
{
    m_view->forward();
}

void WebBrowser::Stop()
{
    m_view->stop();
}

void WebBrowser::Refresh2()
{
    m_view->reload();
}

void WebBrowser::GoHome()
{
    Navigate(m_homePage);
}

bool WebBrowser::PrintPage()
{
    ui::ModalRecord request;
    request.box = ui::ModalBox::PrintDialog;
    request.title = LocationName();
    // The seam may answer in place of the dialog: a null answer means cancelled, any other is the
    // path of the PDF to write.
    if (const auto answer = ui::modalSeam().intercept(request, QVariant())) {
        if (answer->isNull())
            return false;
        m_view->printToPdf(answer->toString());
        return true;
    }
    // The printer must live until the engine has finished with it.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_printer.get(), this);
    if (ui::runNestedLoop(ui::NestedLoop::PrintDialog, [&] { return dialog.exec(); }) != QDialog::Accepted)
        return false;
    // Printing goes on after this returns, so true means that the job was handed over, not that it
    // is finished.
    m_view->print(m_printer.get());
    return true;
}

QString WebBrowser::LocationURL() const
{
    return m_view->url().toString();
}

QString WebBrowser::LocationName() const
{
    const QString title = m_view->title();
    // An untitled page goes by its address, which also serves as the title of the print request.
    return title.isEmpty() ? LocationURL() : title;
}

void WebBrowser::reportStatus(const QString& text)
{
    // Stored before the signal, so a listener that reads the status back gets the new text.
    m_statusText = text;
    emit StatusTextChange(text);
}

// Runs a local event loop until DocumentComplete or the timeout. Call it right after starting the
// load: a completion sent earlier is missed and the wait runs to its limit. True means that the
// load ended, even if it failed; false means that time ran out.
bool waitForLoad(WebBrowser& browser, int timeoutMs)
{
    QEventLoop loop;
    bool finished = false;
    const auto connection = QObject::connect(&browser, &WebBrowser::DocumentComplete, &loop, [&] {
        finished = true;
        loop.quit();
    });
    // The loop is the timer's receiver, so a timeout that falls due after this function has
    // returned does nothing.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return finished;
}

} // namespace platform::browser
