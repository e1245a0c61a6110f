// The tip of the day on the real browser engine, with a scripted random
// source: the choice, the window's keys and place, and the exclusion.
#include "vd/html_views/HELP_frmTOTD.h"

#include "help_fixture.h"
#include "platform/ui/loaded_forms.h"
#include "vd/html_views/html_views_context.h"
#include "vd/ui_common/modScreenRes.h"
#include "vd/shell/interface_forms.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFileInfo>

#include <algorithm>
#include <deque>

namespace tip_of_the_day_test {
using namespace vd;
using namespace testing_browser;

namespace {

// Replaces the random source by a queue of draws, so a test decides which tip comes up, and keeps
// a second form loaded to see it disabled and enabled again.
class TipOfTheDayTest : public HelpTest {
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        // Creates the tip folder along with the folder for excluded tips below it.
        QDir().mkpath(path(QStringLiteral("Data/Help/TOTD/Excluded")));
        // Hands out the queued draws in order, and 0.0 once the queue is empty. The function holds
        // the fixture by pointer, so TearDown() must clear it.
        vd::htmlViews().TipDraw = [this] {
            const double r = draws.empty() ? 0.0 : draws.front();
            if (!draws.empty())
                draws.pop_front();
            return r;
        };
        // Another loaded form, to see the tip disable it.
        other = &shell::viewForm(1);
        other->Load();
    }
    void TearDown() override
    {
        vd::htmlViews().TipDraw = nullptr;
        HelpTest::TearDown();
    }
    void writeTips(const QStringList& names)
    {
        // The link is relative and leads to other.html in the same folder. A tip's title is its
        // path, which shows() compares.
        for (const QString& name : names)
            writePage(QStringLiteral("TOTD/") + name, "<a id='next' href='other.html' style='font-size:40px'>next</a>");
    }
    // Shows a tip for the draw `r`; the name of the tip shown.
    QString tipFor(double r)
    {
        // The draw is queued first because TOTD() takes it while choosing. Waiting for the page
        // makes sure that a link in it can be followed afterwards.
        draws.push_back(r);
        HELP_frmTOTD& tip = HELP_frmTOTD::instance();
        tip.TOTD();
        EXPECT_TRUE(shows(tip.TipScreen(), QStringLiteral("TOTD/") + tip.shownTip()));
        return tip.shownTip();
    }
    // The draw that chooses the tip `name` among the tips now in the folder.
    double drawFor(const QString& name) const
    {
        // The reverse of the choice, which rounds the draw times the number of tips less one to a
        // position. With three tips, position 1 gives 0.5, and 0.5 x 2 is 1 again. The last
        // position would give 1.0 and is held at 0.9999, which still rounds to it. Each file in
        // the folder counts, so the folder must hold nothing but tips, the named one among them.
        QStringList tips = QDir(path(QStringLiteral("Data/Help/TOTD"))).entryList(QDir::Files, QDir::NoSort);
        const auto position = static_cast<double>(tips.indexOf(name));
        return tips.size() < 2 ? 0.0 : std::min(position / static_cast<double>(tips.size() - 1), 0.9999);
    }
    bool inTipFolder(const QString& name) const { return QFileInfo::exists(path(QStringLiteral("Data/Help/TOTD/") + name)); }
    bool excluded(const QString& name) const
    {
        return QFileInfo::exists(path(QStringLiteral("Data/Help/TOTD/Excluded/") + name));
    }

    std::deque<double> draws;
    platform::ui::Form* other = nullptr;
};

TEST_F(TipOfTheDayTest, NoTipShowsNothingAndDisablesNothing)
{
    // Neither file may count as a tip: one has its extension in capitals, the other lies in the
    // excluded folder.
    writeFile(QStringLiteral("Data/Help/TOTD/tip.HTML"), "<p>capitals</p>");
    writeFile(QStringLiteral("Data/Help/TOTD/Excluded/old.html"), "<p>excluded</p>");
    HELP_frmTOTD::instance().TOTD();
    EXPECT_FALSE(HELP_frmTOTD::instance().isLoaded());
    EXPECT_TRUE(other->isEnabled());
}

TEST_F(TipOfTheDayTest, TheDrawChoosesTheTipAndCapitalsAreNeverShown)
{
    writeTips({QStringLiteral("only.html"), QStringLiteral("tip.HTML")});
    EXPECT_EQ(tipFor(0.0), "only.html");
    // With a single tip the draw is multiplied by 0, so even 0.99 gives the first position. This
    // would differ if tip.HTML were counted.
    EXPECT_EQ(tipFor(0.99), "only.html");
    HELP_frmTOTD::instance().Unload();

    writeTips({QStringLiteral("b.htm"), QStringLiteral("c.html"), QStringLiteral("d.html"), QStringLiteral("e.html")});
    // Positions follow the unsorted listing of the folder, so the expected names are read from it,
    // less the one file that is no tip.
    QStringList names = QDir(path(QStringLiteral("Data/Help/TOTD"))).entryList(QDir::Files, QDir::NoSort);
    names.removeAll(QStringLiteral("tip.HTML"));
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(tipFor(0.0), names.at(0));
    // With five tips the draw is multiplied by 4. Here 0.125 gives 0.5, which goes to 0, while
    // 0.875 below gives 3.5, which goes to 4; 0.9999 gives 3.9996 and also 4.
    EXPECT_EQ(tipFor(0.125), names.at(0)) << "a half goes to the even neighbour";
    EXPECT_EQ(tipFor(0.5), names.at(2));
    EXPECT_EQ(tipFor(0.875), names.at(4));
    EXPECT_EQ(tipFor(0.9999), names.at(4));
    HELP_frmTOTD::instance().Unload();
}

TEST_F(TipOfTheDayTest, TheWindowDisablesTheOthersStandsByTheScreenAndClosesOnEscapeOrEnter)
{
    writeTips({QStringLiteral("a.html")});
    // 27 and 13 are the key codes of Escape and Enter. The first round closes the window, so the
    // second also shows that it opens again.
    for (int key : {27, 13}) {
        tipFor(0.0);
        HELP_frmTOTD& tip = HELP_frmTOTD::instance();
        ASSERT_TRUE(tip.isVisible());
        EXPECT_FALSE(other->isEnabled());
        EXPECT_TRUE(tip.isEnabled());
        const ScreenSize screen = modScreenRes::ScreenRes();
        EXPECT_EQ(tip.Width(), 4455);
        EXPECT_EQ(tip.Height(), 4095);
        // The lower edge stays 720 above the bottom of the screen, and the right edge, by the next
        // line, 240 from its side.
        EXPECT_EQ(tip.Top(), screen.Height - 4095 - 720);
        EXPECT_EQ(tip.Left(), screen.Width - 4455 - 240);
        QKeyEvent release(QEvent::KeyRelease, key == 27 ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
        // sendEvent() delivers the key before it returns, so the checks below need no wait.
        QCoreApplication::sendEvent(&tip, &release);
        EXPECT_FALSE(tip.isLoaded()) << key;
        EXPECT_TRUE(other->isEnabled()) << key;
    }
}

TEST_F(TipOfTheDayTest, ExclusionMovesTheTipThatWasShown)
{
    writeTips({QStringLiteral("with blank.html"), QStringLiteral("plain.html")});
    // The target of the tips' links must exist, and as it lies in the same folder it is itself a
    // third tip.
    writePage(QStringLiteral("TOTD/other.html"));
    ASSERT_EQ(tipFor(drawFor(QStringLiteral("with blank.html"))), "with blank.html");
    HELP_frmTOTD::instance().lblExclude_Click();
    EXPECT_FALSE(HELP_frmTOTD::instance().isLoaded());
    EXPECT_TRUE(excluded(QStringLiteral("with blank.html")));
    EXPECT_FALSE(inTipFolder(QStringLiteral("with blank.html")));

    // Follow the link inside the tip before excluding it.
    ASSERT_EQ(tipFor(drawFor(QStringLiteral("plain.html"))), "plain.html");
    HELP_frmTOTD& tip = HELP_frmTOTD::instance();
    // The browser now shows other.html while the tip that was chosen is still plain.html. The
    // exclusion has to go by the chosen tip and not by the page in view.
    ASSERT_TRUE(followLink(tip.TipScreen(), QStringLiteral("next")));
    ASSERT_TRUE(shows(tip.TipScreen(), QStringLiteral("TOTD/other.html")));
    tip.lblExclude_Click();
    EXPECT_TRUE(excluded(QStringLiteral("plain.html")));
    EXPECT_TRUE(inTipFolder(QStringLiteral("other.html")));

    // One tip is left, so low, middle and high draws must all give it.
    for (double r : {0.0, 0.5, 0.99})
        EXPECT_EQ(tipFor(r), "other.html") << "an excluded tip is not chosen again";
    HELP_frmTOTD::instance().Unload();
}

} // namespace
} // namespace tip_of_the_day_test
