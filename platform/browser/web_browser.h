// The program's web browser control: a widget that shows one page at a time,
// local files, "about:blank" or web pages, with back, forward, stop, refresh,
// home and print, the page's address and name, and four events:
//
//   BeforeNavigate2   before any navigation, with the address; setting
//                     `cancel` refuses it. Clicks on in-page anchors ("#...")
//                     are reported too, as the page's address followed by the
//                     href exactly as the page holds it; they jump within the
//                     page whatever the handler does.
//   TitleChange       the page's title (its address while it has none).
//   StatusTextChange  the address of the link under the pointer (empty when
//                     it leaves), and the load state.
//   NewWindow2        a page asks for a new window; unless cancelled the page
//                     opens in the browser the handler hands back in
//                     `window`, or in this browser when it leaves it null.
//
// Built on Qt WebEngine, with an off-the-record profile: nothing is stored.
// When the engine's page process cannot start or dies, the browser shows a
// message in place of the page (and reports the load as failed) until the
// next navigation.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class QLabel;
class QPrinter;
class QWebEngineView;

namespace platform::browser {

class WebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget* parent = nullptr);
    ~WebBrowser() override;

    // Opens a local path, "about:blank", or an http, https or file address.
    // A load under way is stopped first, and the page opens once it has ended.
    void Navigate(const QString& address);
    void GoBack();
    void GoForward();
    void Stop();
    void Refresh2();
    // Opens the home page ("about:blank" unless set).
    void GoHome();
    void setHomePage(const QString& address) { m_homePage = address; }
    // Asks with the print dialog and prints the page; false when cancelled.
    bool PrintPage();

    // The address of the page on show ("" before the first navigation).
    QString LocationURL() const;
    // The page's title, or its address while it has none.
    QString LocationName() const;
    bool Busy() const { return m_busy; }
    // The text the browser last reported through StatusTextChange.
    QString StatusText() const { return m_statusText; }

    QWebEngineView& view() const { return *m_view; }
    // The engine stopped: its message is shown in place of the page.
    bool showsEngineFailure() const;
    static QString engineFailureText(int exitCode);

signals:
    void BeforeNavigate2(const QString& url, bool& cancel);
    void TitleChange(const QString& text);
    void StatusTextChange(const QString& text);
    void NewWindow2(platform::browser::WebBrowser*& window, bool& cancel);
    // The page (or an error page) has finished loading.
    void DocumentComplete(bool ok);

private:
    class Page;

    void reportStatus(const QString& text);
    void showEngineFailure(int exitCode);
    void load(const QUrl& url);
    // Begins the navigation held while the load before it ended; false when
    // none is held.
    bool startHeldNavigation();

    QWebEngineView* m_view;
    QLabel* m_engineFailure;
    std::unique_ptr<QPrinter> m_printer;
    QString m_homePage = QStringLiteral("about:blank");
    QString m_statusText;
    bool m_busy = false;
    // The navigation asked for while a load was under way.
    QUrl m_heldNavigation;
};

// Waits, running the event loop, until `browser` finishes the load under way
// (or `timeoutMs` passes); true when a load finished.
bool waitForLoad(WebBrowser& browser, int timeoutMs = 30000);

} // namespace platform::browser
