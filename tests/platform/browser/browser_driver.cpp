/*
 * Turns the browser's asynchronous work into calls that return once the event loop has brought an
 * answer or a time limit has passed. A script's result arrives in a callback that ends a nested
 * loop. A click builds on this: the page is asked where the element is, then mouse events go to
 * that point.
 */
#include "tests/platform/browser/browser_driver.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace testing_browser {

void showForTest(platform::browser::WebBrowser& browser)
{
    browser.resize(800, 600);
    browser.show();
    (void)QTest::qWaitForWindowExposed(&browser);
}

bool navigateAndWait(platform::browser::WebBrowser& browser, const QString& address)
{
    browser.Navigate(address);
    return platform::browser::waitForLoad(browser);
}

QVariant evaluate(platform::browser::WebBrowser& browser, const QString& script)
{
    QVariant result;
    QEventLoop loop;
    browser.view().page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

bool clickElement(platform::browser::WebBrowser& browser, const QString& selector)
{
    // A JSON array with its brackets cut off gives a quoted, escaped script string: #go becomes
    // ["#go"], then "#go". A missing element yields an empty list.
    const QVariantList centre =
        evaluate(browser, QStringLiteral("(function(){var e=document.querySelector(%1);if(!e)return [];"
                                         "var r=e.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()")
                              .arg(QString::fromUtf8(QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)))
            .toList();
    if (centre.size() != 2)
        return false;
    // The engine takes mouse input in a child widget, which the view names as its focus proxy.
    QWidget* target = browser.view().focusProxy();
    if (target == nullptr)
        return false;
    const QPoint point(qRound(centre.at(0).toDouble()), qRound(centre.at(1).toDouble()));
    QTest::mouseMove(target, point);
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    return true;
}

void settle(int ms)
{
    QTest::qWait(ms);
}

bool waitUntil(const std::function<bool()>& done, int ms)
{
    return QTest::qWaitFor(done, ms);
}

} // namespace testing_browser
