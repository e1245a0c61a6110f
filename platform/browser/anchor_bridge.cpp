#include "platform/browser/anchor_bridge.h"

#include <QCoreApplication>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace platform::browser {
namespace {

const QByteArray kScheme = QByteArrayLiteral("vd-anchor");
const QString kPageKey = QStringLiteral("page");
const QString kHrefKey = QStringLiteral("href");

// Answers a request that slipped past the navigation check with an empty
// page; in practice every request is refused before it gets here.
class AnchorSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

// Registered while the program's static objects are made, so before main()
// can make the application object; the engine also wants the shared graphics
// contexts switched on by then.
const bool kRegisteredAtStart = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    registerAnchorScheme();
    return true;
}();

} // namespace

QString anchorScheme()
{
    return QString::fromLatin1(kScheme);
}

void registerAnchorScheme()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void installAnchorHandler(QWebEngineProfile& profile)
{
    if (profile.urlSchemeHandler(kScheme) == nullptr)
        profile.installUrlSchemeHandler(kScheme, new AnchorSchemeHandler(&profile));
}

QString anchorClickScript()
{
    // encodeURIComponent keeps every character of the href recoverable.
    return QStringLiteral(R"JS(
(function () {
    document.addEventListener('click', function (event) {
        var node = event.target;
        while (node && !(node.tagName && node.tagName.toLowerCase() === 'a' && node.hasAttribute('href')))
            node = node.parentNode;
        if (!node)
            return;
        var href = node.getAttribute('href');
        if (href.charAt(0) !== '#')
            return;
        var page = document.URL.split('#')[0];
        window.location.href = '%1:click?%2=' + encodeURIComponent(page) + '&%3=' + encodeURIComponent(href);
    }, true);
})();
)JS")
        .arg(anchorScheme(), kPageKey, kHrefKey);
}

QUrl anchorBridgeUrl(const QString& pageAddress, const QString& href)
{
    QUrlQuery query;
    query.addQueryItem(kPageKey, QString::fromLatin1(QUrl::toPercentEncoding(pageAddress)));
    query.addQueryItem(kHrefKey, QString::fromLatin1(QUrl::toPercentEncoding(href)));
    QUrl url;
    url.setScheme(anchorScheme());
    url.setPath(QStringLiteral("click"));
    url.setQuery(query);
    return url;
}

std::optional<QString> anchorNavigation(const QUrl& url)
{
    if (url.scheme() != anchorScheme())
        return std::nullopt;
    const QUrlQuery query(url);
    const QString page = query.queryItemValue(kPageKey, QUrl::FullyDecoded);
    const QString href = query.queryItemValue(kHrefKey, QUrl::FullyDecoded);
    return page + href;
}

} // namespace platform::browser
