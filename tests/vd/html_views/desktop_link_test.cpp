// Reading a reported link and acting on it, with the actions recorded.
#include "vd/html_views/desktop_link.h"

#include "tests/vd/html_views/fake_link_actions.h"

#include <gtest/gtest.h>

namespace desktop_link_test {
using namespace vd::html_views;

namespace {

// Checks the two halves of following a desktop link: readDesktopLink splits a reported address
// into a kind and an argument, or gives nothing, and dispatchDesktopLink turns such a pair into
// calls on the given actions. The halves are fed from separate tables, so a dispatch case need not
// be something the reader would return. Recorded calls are compared as whole lists, which makes an
// extra call or a changed order a failure too.
TEST(DesktopLink, ReadsKindAndArgumentAfterTheFirstHash)
{
    const QString page = QStringLiteral("file:///inst/Data/HTML/Desktop.html");
    struct Case {
        QString url;
        std::optional<DesktopLink> link;
    } cases[] = {
        {page, std::nullopt},
        {page + "#VD_PORTFOLIO|||My%20Shares", DesktopLink{"VD_PORTFOLIO", "My Shares"}},
        {page + "#VD_PORTFOLIO|||My Shares", DesktopLink{"VD_PORTFOLIO", "My Shares"}},
        {page + "#VD_LINK|||https://www.example.com/a#b", DesktopLink{"VD_LINK", "https://www.example.com/a"}},
        {page + "#VD_MODULE", std::nullopt},
        {page + "#top", std::nullopt},
        {page + "#VD_REPORT|||A|||B", DesktopLink{"VD_REPORT", "A"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readDesktopLink(c.url), c.link) << c.url.toStdString();
}

TEST(DesktopLink, EachKindOpensWhatItNames)
{
    // Blanks around an argument are ignored: " On Show " equals the portfolio on display, so only
    // the view changes, and " BHP " is found among the known symbols.
    struct Case {
        DesktopLink link;
        QStringList calls;
    } cases[] = {
        {{"VD_PORTFOLIO", "My Shares"}, {"view 1", "portfolio My Shares"}},
        {{"VD_PORTFOLIO", " On Show "}, {"view 1"}},
        {{"VD_ALERT", " BHP "}, {"alerts BHP"}},
        {{"VD_ALERT", "XYZ"}, {"wizard 4 XYZ"}},
        {{"VD_MODULE", "Information Manager"}, {"information manager"}},
        {{"VD_MODULE", "Data Processor"}, {"data processor"}},
        {{"VD_MODULE", "Intelligent Manual Data Entry"}, {"manual data entry"}},
        {{"VD_MODULE", "Backup Wizard"}, {"backup"}},
        {{"VD_MODULE", "No Such Module"}, {"module No Such Module"}},
        {{"VD_LINK", " https://www.example.com/ "}, {"view 4", "web https://www.example.com/ +history"}},
        {{"VD_REPORT", "Portfolio Performance"}, {"report Portfolio Performance"}},
        {{"vd_link", "x"}, {}},
        {{"top", "x"}, {}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, since calls only accumulate.
        FakeLinkActions actions;
        actions.portfolioOnDisplay = QStringLiteral("On Show");
        actions.infoSymbols = {QStringLiteral("BHP")};
        dispatchDesktopLink(c.link, actions);
        EXPECT_EQ(actions.calls, c.calls) << c.link.Kind.toStdString() << " " << c.link.Argument.toStdString();
    }
}

TEST(DesktopLink, AWrittenReportOpensInTheWebViewWithoutHistory)
{
    FakeLinkActions actions;
    actions.reportWritten = true;
    dispatchDesktopLink({"VD_REPORT", "Portfolio Performance"}, actions);
    // The fake's page path ends in a blank that must be gone here.
    EXPECT_EQ(actions.calls, (QStringList{"report Portfolio Performance", "view 4", "web /inst/Data/HTML/Report.html"}));
}

} // namespace
} // namespace desktop_link_test
