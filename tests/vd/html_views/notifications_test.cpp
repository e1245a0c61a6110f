// The desktop notifications: the incoming-files row, the backup reminder, the
// modules' mNotifications and the rows they make.
#include "vd/html_views/clsNotifications.h"

#include "platform/com/com_ptr.h"
#include "platform/com/interfaces.h"
#include "tests/support/modal_script.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core_modules/modModules.h"
#include "vd/core/modSettings.h"
#include "vd/core_modules/modules_context.h"
#include "vd/core/regional_settings.h"
#include "vd/html_views/modDesktop.h"

#include <gtest/gtest.h>

#include <atomic>

namespace notifications_test {
using namespace vd;
using namespace vd::html_views;
using namespace platform::com;

namespace {

// All dates in these tests are counted from this day. 23 February lies 5 days before the month's
// end plus 9 in March, so 14 days back, and 22 February lies 15 back. Moving it changes each
// expected day count below.
const QDate kToday(2026, 3, 9);

// A module object that knows only the members it is given.
class FakeModule final : public IDispatch {
public:
    explicit FakeModule(bool hasNotifications) : m_hasNotifications(hasNotifications) {}
    // Every interface asked for is answered with the same object, whatever the id. The caller
    // receives a counted reference and has to release it.
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_references; }
    // The count is taken into a local because the object, and its counter with it, may be gone
    // after the delete.
    ULONG Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Only the first id is written and the names are not looked at, so an object made with true
    // answers to any member name, and one made with false to none.
    HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID* ids) override
    {
        *ids = m_hasNotifications ? 1 : DISPID_UNKNOWN;
        return m_hasNotifications ? S_OK : DISP_E_UNKNOWNNAME;
    }
    // The result is left untouched, so a module that has the member is counted as asked but
    // supplies no notifications. The tests that use it can therefore expect empty rows.
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        ++calls;
        return S_OK;
    }
    // Read by a test through its raw pointer, which is why the test keeps a reference of its own
    // until after the check.
    int calls = 0;

private:
    // Private, so that an object can end only through Release and never on the stack or by a plain
    // delete.
    virtual ~FakeModule() = default;
    bool m_hasNotifications;
    // The count starts at 1, the reference of whoever called new.
    std::atomic<ULONG> m_references{1};
};

TEST(BackupReminder, DaysSinceTheLastBackup)
{
    // The stored dates are read as day/month/year under this locale. It is shared state, so the
    // test gives it back at its end.
    RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
    // The reminder is optional; the word "none" stands for a missing one, so that silence and each
    // wording can be compared in the same way.
    const auto text = [](const QString& stored) {
        const auto record = backupReminder(stored, kToday);
        return record ? record->Text : QStringLiteral("none");
    };
    const QString never = QStringLiteral("You have <b> never </b> backed up your data. It is advisable to do this now.");
    // An empty date and one that cannot be read count alike as no backup at all, so a damaged
    // setting still brings the reminder.
    EXPECT_EQ(text(QString()), never);
    EXPECT_EQ(text(QStringLiteral("not a date")), never);
    // The limit lies between this check and the next: 14 days are still silent, 15 are the first
    // to be reported.
    EXPECT_EQ(text(QStringLiteral("23/2/26")), QStringLiteral("none")) << "14 days";
    EXPECT_EQ(text(QStringLiteral("22/2/26")),
              QStringLiteral("You have not backed up your data for <b>15</b> days. It is advisable to do this now."));
    EXPECT_EQ(text(QStringLiteral("1/4/26")), QStringLiteral("none")) << "a date in the future";
    // This date has the year first and is still read under the Australian locale. The 64350 days
    // would not fit a signed 16-bit count, which ends at 32767.
    EXPECT_EQ(text(QStringLiteral("1850-01-01")),
              QStringLiteral("You have not backed up your data for <b>64350</b> days. It is advisable to do this now."))
        << "beyond the 16-bit range";
    EXPECT_EQ(backupReminder(QString(), kToday)->Link, QStringLiteral("#VD_MODULE|||Backup Wizard"));
    RegionalSettings::unpin();
}

TEST(NotificationRows, RowsOfTheRecords)
{
    // No records give an empty text, with no table markup around it, so a page can insert the
    // result as it is.
    EXPECT_EQ(notificationRows({}), QString());
    // The record's text goes into the row with its own bold tags intact, so it is treated as HTML
    // and not escaped. The link becomes the target of the picture in the third cell.
    EXPECT_EQ(notificationRows({*incomingFilesNotification(1)}),
              QStringLiteral("<tr><td><img src='IMAGES_Desktop/arrow_neutral.jpg' width='10' height='10' border='0'>"
                             "</td><td>There are <b>1</b> unprocessed price data file(s) in your incoming price data "
                             "directory.</td><td><a href='#VD_MODULE|||Data Processor'><img "
                             "src='IMAGES_Desktop/GoToNotification.gif' width='30' height='18' border='0'></a></td></tr>"));
    // Zero files make no record at all, rather than a row that reports 0.
    EXPECT_FALSE(incomingFilesNotification(0));
}

// Each test starts with a pinned locale and clock, an empty incoming folder and no modules. The
// tests then set the backup date, files or modules, and build the notifications from that state.
class NotificationsTest : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
        // The builds take no date as an argument, so the day count of the reminder is fixed
        // through the program's clock.
        pinClock(toOleDate(kToday));
        core().IncomingPath = path(QStringLiteral("Data/Incoming/ASX/"));
        QDir().mkpath(core().IncomingPath);
        vd::modules().reset();
    }
    // The module table, backup date, clock and locale outlive a fixture object. They are put back
    // here before the base ends the installation, or the next test would start with them.
    void TearDown() override
    {
        vd::modules().reset();
        modSettings::record().General.BackUpDate.clear();
        unpinClock();
        RegionalSettings::unpin();
        TempInstallation::TearDown();
    }
    void addModule(const QString& name, FakeModule* module)
    {
        // The table takes over one reference without adding to the count, so one is added for it
        // first. The object then stands at 2: one for the table, and one for the test to release
        // when it has finished reading the object.
        module->AddRef();
        modModules::ModuleTable().push_back({name, QStringLiteral("Fake.Module"), ComPtr<IDispatch>::adopt(module)});
    }
};

TEST_F(NotificationsTest, NothingToSayGivesNoRows)
{
    // This is 14 days back, the last silent day. With an empty folder and no modules, none of the
    // sources has anything to report.
    modSettings::record().General.BackUpDate = QStringLiteral("23/2/26");
    clsNotifications notifications;
    EXPECT_EQ(notifications.ReturnHTML(), QString());
}

TEST_F(NotificationsTest, IncomingFilesOfAnyKindComeBeforeTheBackupReminder)
{
    // A picture is no price data, yet it counts: the row is made from the number of files, not
    // from their kind.
    writeFile(QStringLiteral("Data/Incoming/ASX/picture.png"), "x");
    modSettings::record().General.BackUpDate.clear();
    clsNotifications notifications;
    ASSERT_EQ(notifications.records().size(), 2);
    EXPECT_EQ(notifications.records().at(0).Link, QStringLiteral("#VD_MODULE|||Data Processor"));
    EXPECT_TRUE(notifications.records().at(0).Text.contains(QStringLiteral("<b>1</b>")));
    EXPECT_EQ(notifications.records().at(1).Link, QStringLiteral("#VD_MODULE|||Backup Wizard"));

    writeFile(QStringLiteral("Data/Incoming/ASX/b.txt"), "x");
    // The returned text is not needed here; the call is made for the rebuild that refreshes
    // records().
    notifications.ReturnHTML();
    EXPECT_TRUE(notifications.records().at(0).Text.contains(QStringLiteral("<b>2</b>"))) << "every build starts anew";
    // Still two records: the second build replaced the first one's instead of adding to them.
    EXPECT_EQ(notifications.records().size(), 2);
}

TEST_F(NotificationsTest, EveryModuleIsAskedOnEveryBuildAndAMissingMemberIsBoxedEachTime)
{
    // Eight days back, so the backup reminder stays silent and any row would have to come from a
    // module.
    modSettings::record().General.BackUpDate = QStringLiteral("1/3/26");
    auto* good = new FakeModule(true);
    auto* old = new FakeModule(false);
    addModule(QStringLiteral("Good"), good);
    addModule(QStringLiteral("Old Module"), old);
    ModalScript script;
    // Two answers for two builds: the constructor makes the first, ReturnHTML the second.
    script.answerMessageBox(1).answerMessageBox(1);

    clsNotifications notifications;
    EXPECT_EQ(notifications.ReturnHTML(), QString());

    // One call for each build. The failure of the other module does not keep this one from being
    // asked.
    EXPECT_EQ(good->calls, 2);
    ASSERT_EQ(script.shown().size(), 2u);
    for (const auto& box : script.shown()) {
        EXPECT_EQ(box.title, QStringLiteral("Module Error"));
        EXPECT_EQ(box.text, QStringLiteral("The module Old Module does not support the mNotifications method. Please "
                                           "obtain an updated version of this module, or contact the module supplier."));
    }
    // The test gives up its own references only after the last read of the objects; the table
    // still holds its own until TearDown.
    good->Release();
    old->Release();
}

// The notifications made at start-up are rebuilt by every desktop page, which
// is made even when a module fails.
TEST_F(NotificationsTest, DesktopPageRebuildsTheStartupNotifications)
{
    modSettings::record().General.BackUpDate.clear();
    auto* old = new FakeModule(false);
    addModule(QStringLiteral("Old Module"), old);
    ModalScript script;
    script.answerMessageBox(1).answerMessageBox(1);
    // The first build happens here and shows the first box. Parsing the page below makes the
    // second.
    CreateDesktopNotifications();
    // The smallest page that has both the desktop marker and the place where the rows go.
    writeFile(QStringLiteral("T.html"), "<!--VD DESKTOP--><table><!--NOTIFICATION LIST--></table>");
    modDesktop::PARSE_Html(path(QStringLiteral("T.html")), path(QStringLiteral("Desktop.html")));
    EXPECT_EQ(script.shown().size(), 2u) << "at start-up and on the refresh";
    // The reminder row is in the finished page, so a module that lacks the member stops neither
    // the other rows nor the writing of the file.
    EXPECT_TRUE(readFile(QStringLiteral("Desktop.html")).contains("You have <b> never </b> backed up"));
    old->Release();
}

} // namespace
} // namespace notifications_test
