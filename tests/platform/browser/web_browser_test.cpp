// The browser control on the real engine, offscreen: local pages and pages of
// a local web server, the navigation report before each navigation (in-page
// anchor clicks included), refusing a navigation, new windows, the title and
// status reports, history, printing to PDF and painting.
#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine_start.h"

#include "tests/platform/browser/browser_driver.h"
#include "tests/support/local_http_server.h"
#include "tests/support/modal_script.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QTemporaryDir>
#include <QUrl>

using platform::browser::WebBrowser;
namespace web_browser_test {
using namespace testing_browser;

namespace {

// Gives each test its own shown browser and temporary folder, and records what the browser reports
// before it navigates. The folder is declared before the browser, so it is destroyed after it and
// the page files outlive the control that shows them.
class WebBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        showForTest(browser);
        // Every report is recorded, refused or not, so a test can tell a navigation that was
        // refused from one that was never announced. The answer goes back through the cancel
        // reference, and with an empty refuse list everything goes ahead.
        QObject::connect(&browser, &WebBrowser::BeforeNavigate2, [this](const QString& url, bool& cancel) {
            reported.push_back(url);
            cancel = refuse.contains(url);
        });
    }

    // Pages written here share one folder, so they can link to each other by bare file name. The
    // file is closed when this returns, which puts the whole text on disk before the browser reads
    // it.
    QString writePage(const QString& name, const QString& html)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html.toUtf8());
        return file.fileName();
    }

    // Reports carry addresses, not paths, so expected values go through the same file URL form.
    QString pageUrl(const QString& path) const { return QUrl::fromLocalFile(path).toString(); }

    QTemporaryDir folder;
    WebBrowser browser;
    QStringList reported;
    QStringList refuse;
};

// Desktop links are in-page anchors; the engine does not report them by
// itself, and each click must be reported (the same link twice included)
// while the page stays, with the href as the page holds it (blanks as blanks,
// character references resolved).
TEST_F(WebBrowserTest, ReportsEveryInPageAnchorClickAndKeepsThePage)
{
    // The second link holds character references in its href and wraps its text in a bold element;
    // the expected report has them resolved, so &#39; must arrive as an apostrophe and &lt;1&gt;
    // as <1>.
    const QString path = writePage(QStringLiteral("links.html"), QStringLiteral(
        "<html><head><title>Links</title></head><body style='margin:0'>"
        "<a id='blank' href='#VD_PORTFOLIO|||My Shares'>My Shares</a><br>"
        "<a id='quote' href='#VD_PORTFOLIO|||O&#39;Brien &lt;1&gt; &amp; Co'><b>O'Brien</b></a><br>"
        "<a id='plain' href='#top'>top</a><p id='stay'>still here</p></body></html>"));
    ASSERT_TRUE(navigateAndWait(browser, path));
    // Loading the page was itself reported; dropping that leaves only the clicks to compare.
    reported.clear();

    // The second click on #blank leads to the anchor the page is already at, so its address does
    // not change. "#quote b" hits the bold child, so the link has to be found from an element
    // inside it.
    for (const char* id : {"#blank", "#blank", "#quote b", "#plain"}) {
        // Taking the count before the click makes the wait end on this click's report and not on
        // one left from the previous round.
        const auto before = reported.size();
        ASSERT_TRUE(clickElement(browser, QString::fromLatin1(id)));
        EXPECT_TRUE(waitUntil([&] { return reported.size() > before; })) << id;
        // Leaves time for a surplus report of the same click, which would then show up in the
        // exact list below.
        settle(100);
    }

    const QString page = pageUrl(path);
    EXPECT_EQ(reported, (QStringList{page + "#VD_PORTFOLIO|||My Shares", page + "#VD_PORTFOLIO|||My Shares",
                                     page + "#VD_PORTFOLIO|||O'Brien <1> & Co", page + "#top"}));
    // The paragraph can still be read, and the title and the start of the address still match. The
    // address is compared by its start because an anchor may follow it.
    EXPECT_EQ(evaluate(browser, QStringLiteral("document.getElementById('stay').textContent")).toString(),
              QStringLiteral("still here"));
    EXPECT_EQ(browser.LocationName(), QStringLiteral("Links"));
    EXPECT_TRUE(browser.LocationURL().startsWith(page));
}

// Clicks the same link twice, refused and then allowed, so that only the handler's answer differs
// between the two outcomes.
TEST_F(WebBrowserTest, RefusedNavigationKeepsThePageAndOtherLinksGoAhead)
{
    const QString second = writePage(QStringLiteral("second.html"), QStringLiteral("<title>Second</title>two"));
    const QString first = writePage(QStringLiteral("first.html"),
                                    QStringLiteral("<title>First</title><a id='go' href='second.html'>go</a>"));
    ASSERT_TRUE(navigateAndWait(browser, first));
    // A navigation the program starts is reported too, which is why the count to wait for after
    // the first click is 2.
    EXPECT_EQ(reported, QStringList{pageUrl(first)});

    refuse << pageUrl(second);
    ASSERT_TRUE(clickElement(browser, QStringLiteral("#go")));
    EXPECT_TRUE(waitUntil([&] { return reported.size() == 2; }));
    // The report comes before the navigation, so seeing it proves nothing about the page. The
    // pause gives a navigation that wrongly went ahead time to change the title.
    settle();
    EXPECT_EQ(reported.last(), pageUrl(second));
    EXPECT_EQ(browser.LocationName(), QStringLiteral("First"));

    // With the list empty the handler sets cancel to false, and the same click now has to load the
    // second page.
    refuse.clear();
    ASSERT_TRUE(clickElement(browser, QStringLiteral("#go")));
    ASSERT_TRUE(platform::browser::waitForLoad(browser));
    EXPECT_EQ(browser.LocationURL(), pageUrl(second));
    EXPECT_EQ(browser.LocationName(), QStringLiteral("Second"));
}

// The link asks for a new window through target='_blank'. Cancelled, it must leave the opener in
// place; allowed without a window being supplied, it must load in this same browser.
TEST_F(WebBrowserTest, NewWindowRequestOpensHereUnlessCancelled)
{
    const QString target = writePage(QStringLiteral("target.html"), QStringLiteral("<title>Target</title>t"));
    const QString opener = writePage(QStringLiteral("opener.html"),
                                     QStringLiteral("<title>Opener</title><a id='new' href='target.html' "
                                                    "target='_blank'>new</a>"));
    bool cancelNewWindow = true;
    int requests = 0;
    // The window argument is left untouched, so the handler offers no other browser for the page.
    // Since cancelNewWindow is captured by reference, changing it later changes the answer without
    // connecting again.
    QObject::connect(&browser, &WebBrowser::NewWindow2, [&](WebBrowser*& /*window*/, bool& cancel) {
        ++requests;
        cancel = cancelNewWindow;
    });
    ASSERT_TRUE(navigateAndWait(browser, opener));

    ASSERT_TRUE(clickElement(browser, QStringLiteral("#new")));
    EXPECT_TRUE(waitUntil([&] { return requests == 1; }));
    // The request is counted before its effect can be seen, so wait a little before checking that
    // the opener stayed.
    settle();
    EXPECT_EQ(browser.LocationName(), QStringLiteral("Opener"));

    cancelNewWindow = false;
    ASSERT_TRUE(clickElement(browser, QStringLiteral("#new")));
    ASSERT_TRUE(platform::browser::waitForLoad(browser));
    // One request per click: the cancelled one and the allowed one.
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(browser.LocationURL(), pageUrl(target));
}

// Walks one history in a fixed order: one.html, two.html, back, forward, refresh, home. Each step
// starts from the page the step before left, and each waits for its load, because the next call
// would otherwise act on a page still under way.
TEST_F(WebBrowserTest, WebPagesWithHistoryTitleAndStatus)
{
    writePage(QStringLiteral("one.html"), QStringLiteral("<title>One</title><a id='two' href='two.html'>two</a>"));
    writePage(QStringLiteral("two.html"), QStringLiteral("<html><body>no title</body></html>"));
    // Serves the fixture's folder, so both pages must be written there before they are asked for.
    LocalHttpServer server(folder.path());
    ASSERT_TRUE(server.isRunning());
    // The spies are set up before the first navigation so that its title and status reports are
    // caught.
    QSignalSpy titles(&browser, &WebBrowser::TitleChange);
    QSignalSpy status(&browser, &WebBrowser::StatusTextChange);

    ASSERT_TRUE(navigateAndWait(browser, server.url(QStringLiteral("one.html"))));
    EXPECT_EQ(browser.LocationURL(), server.url(QStringLiteral("one.html")));
    EXPECT_EQ(browser.LocationName(), QStringLiteral("One"));
    EXPECT_FALSE(titles.isEmpty());
    // Only the last title is compared, since other titles may be reported while the page loads.
    EXPECT_EQ(titles.last().at(0).toString(), QStringLiteral("One"));
    EXPECT_EQ(browser.StatusText(), QStringLiteral("Done"));
    EXPECT_FALSE(browser.Busy());

    ASSERT_TRUE(navigateAndWait(browser, server.url(QStringLiteral("two.html"))));
    // Only the ending is checked, so the test does not depend on how the rest of the address is
    // written in the name.
    EXPECT_TRUE(browser.LocationName().endsWith(QStringLiteral("/two.html")))
        << "a page without a title is named by its address";

    browser.GoBack();
    ASSERT_TRUE(platform::browser::waitForLoad(browser));
    EXPECT_EQ(browser.LocationName(), QStringLiteral("One"));
    browser.GoForward();
    ASSERT_TRUE(platform::browser::waitForLoad(browser));
    EXPECT_EQ(browser.LocationURL(), server.url(QStringLiteral("two.html")));
    browser.Refresh2();
    EXPECT_TRUE(platform::browser::waitForLoad(browser));
    browser.GoHome();
    ASSERT_TRUE(platform::browser::waitForLoad(browser));
    EXPECT_EQ(browser.LocationURL(), QStringLiteral("about:blank"));
    EXPECT_GT(status.count(), 0);
}

// The engine may report the end of a load under way after the next
// navigation has begun, and then nothing of the next page's own load: that
// order is forced here with the engine's signals. The next page counts as
// loaded only once it is, and its status then says so.
TEST_F(WebBrowserTest, ALoadEndingAfterTheNextNavigationBeganIsNotTakenForTheNextPage)
{
    const QString path = writePage(QStringLiteral("next.html"), QStringLiteral("<title>Next</title>next"));
    // Signals of the page are public in Qt, so the test can emit them itself and fix an order that
    // real loads produce only now and then.
    QWebEnginePage& page = *browser.view().page();
    QStringList namesWhenComplete;
    // The name is taken at the moment of completion. A completion that came too early would record
    // something other than Next, or add an entry to the list.
    QObject::connect(&browser, &WebBrowser::DocumentComplete,
                     [&] { namesWhenComplete.push_back(browser.LocationName()); });

    // Stands for an older load already under way. Its end is emitted right after Navigate, before
    // the event loop has run again, so it arrives ahead of the new page's own completion.
    emit page.loadStarted();
    browser.Navigate(path);
    emit page.loadFinished(true);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !namesWhenComplete.isEmpty(); }, 30000));
    // Comparing the whole list checks both that the completion came with the new page in place and
    // that there was only one by then.
    EXPECT_EQ(namesWhenComplete, QStringList{QStringLiteral("Next")});
    EXPECT_EQ(browser.StatusText(), QStringLiteral("Done"));
    EXPECT_FALSE(browser.Busy());
}

// Moves the mouse over a link without pressing, then waits for the link's address to become the
// status text. The large font makes the link an easy target.
TEST_F(WebBrowserTest, HoveredLinkIsTheStatusText)
{
    const QString path = writePage(QStringLiteral("hover.html"),
                                   QStringLiteral("<body style='margin:0'><a id='l' href='http://example.com/x'>"
                                                  "<span style='font-size:40px'>link</span></a></body>"));
    ASSERT_TRUE(navigateAndWait(browser, path));
    // Created after the load, so the page's own status reports up to then are not counted.
    QSignalSpy status(&browser, &WebBrowser::StatusTextChange);
    const QVariantList centre =
        evaluate(browser, QStringLiteral("(function(){var r=document.getElementById('l').getBoundingClientRect();"
                                         "return [r.left+r.width/2,r.top+r.height/2];})()"))
            .toList();
    ASSERT_EQ(centre.size(), 2);
    // The move goes to the view's focus proxy, the widget in which the engine takes its input. The
    // script's coordinates count from the page's visible top left corner, which suits a position
    // inside that widget.
    QTest::mouseMove(browser.view().focusProxy(), QPoint(qRound(centre.at(0).toDouble()),
                                                          qRound(centre.at(1).toDouble())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser.StatusText() == QStringLiteral("http://example.com/x"); }, 60000))
        << browser.StatusText().toStdString();
    EXPECT_GT(status.count(), 0);
}

// Runs the print dialog twice on one page: a cancelled dialog must return false and write no file,
// an accepted one must return true and write a PDF.
TEST_F(WebBrowserTest, PrintsThroughTheDialogToPdfOrNotAtAll)
{
    const QString path = writePage(QStringLiteral("print.html"), QStringLiteral("<title>Print me</title>text"));
    ASSERT_TRUE(navigateAndWait(browser, path));
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    ModalScript script;
    // The answers are queued in the order the dialogs open: the first PrintPage meets the cancel,
    // the second the PDF path.
    script.cancelPrintDialog().printToPdf(pdf);

    EXPECT_FALSE(browser.PrintPage());
    EXPECT_FALSE(QFile::exists(pdf));

    // The PDF is written asynchronously, so a true result from PrintPage does not mean the file is
    // there. The spy has to exist before the call to catch the signal.
    QSignalSpy done(&browser.view(), &QWebEngineView::pdfPrintingFinished);
    EXPECT_TRUE(browser.PrintPage());
    ASSERT_TRUE(done.wait(20000));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with these four characters, so this tells real output from an empty or
    // foreign file.
    EXPECT_TRUE(file.read(4) == "%PDF");
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Print me"));
}

TEST_F(WebBrowserTest, PagePaintsOffscreen)
{
    const QString path = writePage(QStringLiteral("red.html"),
                                   QStringLiteral("<body style='margin:0;background:#ff0000'></body>"));
    ASSERT_TRUE(navigateAndWait(browser, path));
    // The loaded page reaches the widget's picture with the engine's next frame.
    QColor middle;
    // Takes a new picture at each try until the middle pixel is pure red. An empty picture gives
    // an invalid colour, which never equals red, so the wait simply goes on; the last colour seen
    // is printed on failure.
    const bool red = waitUntil([&] {
        const QImage image = browser.grab().toImage();
        middle = image.isNull() ? QColor() : QColor(image.pixel(image.width() / 2, image.height() / 2));
        return middle == QColor(Qt::red);
    });
    EXPECT_TRUE(red) << middle.name().toStdString();
}

} // namespace

namespace {

// The page process dies (the engine's own crash address makes it): the
// browser shows why in place of the page, the load counts as failed, and
// the next navigation shows pages again.
TEST_F(WebBrowserTest, AStoppedEngineLeavesAMessageInPlaceOfThePage)
{
    QSignalSpy completed(&browser, &WebBrowser::DocumentComplete);
    browser.Navigate(QStringLiteral("chrome://crash"));
    // Waits for the failure state itself, because this address never yields a page that could
    // finish loading normally.
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.showsEngineFailure(); }, 30000));
    const auto* message = browser.findChild<QLabel*>(QStringLiteral("lblEngineFailure"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    // Only the beginning is fixed, as the reason that follows can differ.
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("This page cannot be shown: the browser engine stopped")));
    EXPECT_FALSE(browser.view().isVisible());
    EXPECT_FALSE(browser.Busy());

    // An ordinary page must undo all of it: the failure state goes and the view is visible again.
    const QString path = writePage(QStringLiteral("again.html"), QStringLiteral("<title>Again</title>"));
    ASSERT_TRUE(navigateAndWait(browser, path));
    EXPECT_FALSE(browser.showsEngineFailure());
    EXPECT_TRUE(browser.view().isVisible());
}

// Started as root the engine runs without its sandbox, which it refuses
// to start for root; a sandbox setting the user made is kept.
TEST(WebEngineStart, RootTurnsTheSandboxOffUnlessTheEnvironmentSaysHow)
{
    // A null pointer means the variable is not set for that case. An empty expected value stands
    // for unset as well, because qgetenv returns an empty array then.
    struct Case {
        bool root;
        const char* disableSandbox;
        const char* chromiumFlags;
        const char* expected;
    };
    // Root alone gives "1" and a normal user nothing. A "0" from the user survives even for root,
    // and --no-sandbox among the engine's flags already settles the matter, so the variable stays
    // unset.
    const Case cases[] = {
        {true, nullptr, nullptr, "1"},
        {false, nullptr, nullptr, ""},
        {true, "0", nullptr, "0"},
        {true, nullptr, "--no-sandbox --disable-gpu", ""},
    };
    const QByteArray savedDisable = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray savedFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const Case& c : cases) {
        // The environment belongs to the whole process, so each case first removes what the case
        // before it or the caller had set.
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (c.disableSandbox)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", c.disableSandbox);
        if (c.chromiumFlags)
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", c.chromiumFlags);
        platform::browser::prepareWebEngineEnvironment(c.root);
        EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray(c.expected))
            << c.root << " " << (c.disableSandbox ? c.disableSandbox : "-") << " "
            << (c.chromiumFlags ? c.chromiumFlags : "-");
    }
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", savedDisable);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", savedFlags);
}

} // namespace
} // namespace web_browser_test
