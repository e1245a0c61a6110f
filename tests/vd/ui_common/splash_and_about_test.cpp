/*
 * Checks that the splash and about windows raise the shared SplashDisplayed flag while they are up
 * and clear it on closing, and that the version text carries a fixed zero in third place. The
 * splash is closed by its own timer, the about box by a key or a click. ShowModal blocks, so the
 * about test does its work from a timer that fires inside that call.
 */
#include "vd/ui_common/CD_frmAbout.h"
#include "vd/ui_common/CD_frmSplash.h"

#include "interface_fixture.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "tests/support/printers.h"
#include "vd/core/core_context.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace splash_and_about_test {
using namespace vd;

class SplashAndAbout : public InterfaceTest {
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        core().reset();
    }
    void TearDown() override
    {
        // The flag lives in core(), so it is reset on both sides of a test and cannot leak into
        // the next one.
        core().reset();
        InterfaceTest::TearDown();
    }
};

TEST_F(SplashAndAbout, splash_sets_the_flag_and_closes_itself_a_second_after_its_timer_starts)
{
    CD_frmSplash splash;
    splash.Show();
    EXPECT_TRUE(core().SplashDisplayed);
    splash.lblInfo->setText("Load complete...");
    EXPECT_FALSE(splash.tmrSplash->isActive());

    // The spy is attached before the timer starts, so the closing signal cannot be missed. The 60
    // seconds below are only a ceiling for a slow machine.
    QSignalSpy unloaded(&splash, &platform::ui::Form::unloaded);
    QElapsedTimer clock;
    clock.start();
    splash.tmrSplash->start();
    EXPECT_EQ(splash.tmrSplash->interval(), 1000);
    ASSERT_TRUE(unloaded.wait(60000));
    // Not before its second is up; a coarse timer may fire a little early.
    EXPECT_GE(clock.elapsed(), 950);
    EXPECT_FALSE(splash.isLoaded());
    EXPECT_FALSE(core().SplashDisplayed);
}

TEST(VersionText, is_major_minor_zero_revision)
{
    EXPECT_EQ(versionText(1, 4, 48), QString("1.4.0.48"));
    EXPECT_EQ(versionText(1, 0, 0), QString("1.0.0.0"));
}

TEST_F(SplashAndAbout, about_box_shows_the_version_and_closes_on_escape_enter_and_its_exit_label)
{
    const std::function<void(CD_frmAbout&)> closers[] = {
        [](CD_frmAbout& box) { QTest::keyClick(&box, Qt::Key_Escape); },
        [](CD_frmAbout& box) { QTest::keyClick(&box, Qt::Key_Return); },
        [](CD_frmAbout& box) { QTest::mouseClick(box.lblExit, Qt::LeftButton); },
    };
    for (const auto& close : closers) {
        CD_frmAbout about;
        bool sawFlag = false;
        QString shownVersion;
        // Queued before ShowModal and run by its event loop. Flag and text are copied here because
        // the flag is already cleared once ShowModal returns.
        QTimer::singleShot(0, [&] {
            sawFlag = core().SplashDisplayed;
            shownVersion = about.lblVersion->text();
            close(about);
        });
        about.ShowModal();
        EXPECT_TRUE(sawFlag);
        EXPECT_EQ(shownVersion, "Version " + versionText(VD_VERSION_MAJOR, VD_VERSION_MINOR, VD_VERSION_PATCH));
        EXPECT_FALSE(about.isLoaded());
        EXPECT_FALSE(core().SplashDisplayed);
    }
}
} // namespace splash_and_about_test
