// The display gone while one of the program's own nested loops runs: one row
// for each place of the program's list of them (platform/ui/nested_loops),
// entered as the user enters it, on a private X server that then ends. The
// process must end within 10 seconds with status 69, not by a signal, its
// settings saved (a value changed in the store behind its back is written
// over again), and its next start must be clean. A place added to the list
// fails its row until it is given a way here (or the reason it has none).
#include "tests/support/builders/builders.h"
#include "tests/support/program/program_process.h"
#include "tests/support/x_server.h"

#include "platform/ui/nested_loops.h"

#include <QDate>
#include <QElapsedTimer>

#include <map>

namespace {

using platform::ui::NestedLoop;

constexpr int kDisplayLostStatus = 69;
constexpr int kEndSeconds = 10;
// How long a start and the steps to the place may take on a busy machine:
// far above what they take.
constexpr int kWaitMilliseconds = 60000;

class NestedLoopEnd;

} // namespace

namespace platform::ui {
void PrintTo(NestedLoop place, std::ostream* out) { *out << nestedLoopName(place).toStdString(); }
} // namespace platform::ui

namespace {

// How the user comes to a place: the data it needs, the controls pressed,
// the box of the modal seam that opens for the user when the place is such
// a box, and the answers to the boxes on the way (lines as VD_MODAL_ANSWERS
// takes them; any other box is answered unattended).
struct WayToPlace {
    std::function<void(NestedLoopEnd&)> prepare;
    QString steps;
    QString openedForUser;
    QString answers = {};
};

class NestedLoopEnd : public ProgramProcess, public testing::WithParamInterface<NestedLoop> {
public:
    using ProgramProcess::path;
    using ProgramProcess::writeFile;

    QString entered() const
    {
        QFile log(path("loops.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

protected:
    // The next start, without a display: up once its interface is (its box
    // of the small screen is logged after every start stage ran).
    void startAgain(QString& shown)
    {
        QFile::remove(path("boxes.log"));
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert("QT_QPA_PLATFORM", "offscreen");
        m_environment.insert("VENDREL_REGISTRY", path("registry.reg"));
        QProcess next;
        ASSERT_TRUE(startUntil(next, [&] { return boxes().contains("Increase Screen Resolution"); }));
        shown = boxes();
        EXPECT_EQ(next.state(), QProcess::Running) << shown.toStdString();
        end(next);
    }
};

void writeWatchLists(NestedLoopEnd& row, int count)
{
    for (int n = 0; n < count; ++n)
        row.writeFile(QStringLiteral("Data/Watch Lists/ASX/List%1.vdw").arg(n), QByteArray(600, 'w'));
}

// The prices of a symbol, enough for its chart: a weekday's bar for each
// of the last sixty days.
void writePrices(NestedLoopEnd& row, const QString& symbol)
{
    std::vector<vd::PriceRecord> bars;
    for (QDate day = QDate::currentDate().addDays(-60); day < QDate::currentDate(); day = day.addDays(1))
        if (day.dayOfWeek() <= Qt::Friday)
            bars.push_back(builders::priceBar(symbol, day, 2));
    builders::writePriceFile(row.path("Data/Price Data/ASX/_" + symbol + ".vdd"), bars);
}

const std::map<NestedLoop, WayToPlace>& waysToPlaces()
{
    static const std::map<NestedLoop, WayToPlace> ways{
        // Backup Wizard > a tick > Backup: the archive's place is asked.
        {NestedLoop::SaveFileDialog,
         {[](NestedLoopEnd& row) { writeWatchLists(row, 1); }, kOpenBackupWizard + "chkWatchlists;lblBackup",
          "save file dialog\tChoose archive location:"}},
        // Backup Wizard > Restore: the archive is asked.
        {NestedLoop::OpenFileDialog, {{}, kOpenBackupWizard + "lblRestore", "open file dialog\tSelect archive:"}},
        // Backup Wizard > Backup Price Data with no price data: told so.
        {NestedLoop::MessageBox, {{}, kOpenBackupWizard + "lblBackupPriceData", "message box\tNothing to Backup"}},
        // Watch list menu > Manage Watch Lists > Add: the new list's name is asked.
        {NestedLoop::InputBox, {{}, "picView[3];lblList;lstMenu=Manage Watch Lists;lblAdd", "input box"}},
        // Portfolio view, with none yet: add one > its date: the date picker.
        {NestedLoop::DatePicker,
         {{}, "picView[1];lblAdd;lblDate", "date picker", "message box\tNo Portfolios Found\t6\n"}},
        // Help desk view > print: the page's print dialog.
        {NestedLoop::PrintDialog, {{}, "picView[5];llbHBPrint", "print dialog"}},
        // Market view > a watch list too long to be read: told, in the
        // toolkit's own box, that it is damaged and set aside.
        {NestedLoop::PlatformMessageBox,
         {[](NestedLoopEnd& row) {
              row.writeFile("Data/Watch Lists/ASX/Long.vdl", QByteArray((32767 + 1) * 15, 'w'));
          },
          "picView[3];lblList;lstMenu=Long", "message box\tDamaged File", "message box\tWatch List Filter\t7\n"}},
        // Quick access > a symbol's price chart > design mode, whose one
        // design list (the chart's layout has one pane) then holds the price
        // > a double click in its colour column: the colour choice.
        {NestedLoop::ColourChoice,
         {[](NestedLoopEnd& row) { writePrices(row, "ZQA"); },
          "txtWebLookup=ZQA;lblQuickAccess;lstMenu=View Price Chart;picChartViewSwitch;D@1,3", "colour picker",
          "message box\tAction Confirmation\t6\n"}},
        // The data processor's import of an incoming file with a line it
        // cannot read: the line is told in the exception list.
        {NestedLoop::ExceptionList,
         {[](NestedLoopEnd& row) {
              row.writeFile("Data/Incoming/ASX/evening.txt", "ZQA,20261340,2,2,2,2,100\n");
          },
          kImportIncoming, "exception list"}},
        // The about box, from the bottom toolbar.
        {NestedLoop::ModalForm, {{}, "lblAbout", ""}},
        // A backup copying many files lets events through between them.
        {NestedLoop::ProgressWindow,
         {[](NestedLoopEnd& row) { writeWatchLists(row, 3000); }, kOpenBackupWizard + "chkWatchlists;lblBackup", ""}},
    };
    return ways;
}

TEST_P(NestedLoopEnd, display_gone_while_it_runs_ends_with_69_the_settings_saved_and_a_clean_next_start)
{
    const auto way = waysToPlaces().find(GetParam());
    ASSERT_NE(way, waysToPlaces().end()) << "no way for the user to this place is known to the test";
    XServer server;
    if (!server.start())
        GTEST_SKIP() << "no X server (Xvfb) could be started (scripts/setup installs it)";
    m_environment.insert("QT_QPA_PLATFORM", "xcb");
    m_environment.insert("DISPLAY", server.display());
    m_environment.insert("VD_NESTED_LOOP_LOG", path("loops.log"));
    m_environment.insert("VD_MODAL_OPEN", way->second.openedForUser);
    if (way->second.prepare)
        way->second.prepare(*this);
    // The steps pressed are logged among the boxes: the place counts as
    // entered once the last step is pressed and its loop has been entered
    // (a progress window's, entered at the start already, runs again then).
    m_environment.insert("VD_TEST_PRESS_LOG", path("boxes.log"));
    QProcess program;
    ASSERT_NO_FATAL_FAILURE(startDriven(program, way->second.steps, way->second.answers));
    const QString lastStep = "pressed\t" + way->second.steps.section(';', -1) + "\n";
    const QString name = platform::ui::nestedLoopName(GetParam()) + "\n";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return (boxes().contains(lastStep) && entered().contains(name)) || program.state() != QProcess::Running;
        },
        kWaitMilliseconds))
        << "not reached; shown and pressed:\n"
        << boxes().toStdString() << "loops entered:\n"
        << entered().toStdString();
    ASSERT_EQ(program.state(), QProcess::Running) << boxes().toStdString()
                                                  << program.readAllStandardError().toStdString();
    ASSERT_NO_FATAL_FAILURE(changeStoredSettings());

    QElapsedTimer clock;
    clock.start();
    server.end();
    const bool ended = program.waitForFinished(kEndSeconds * 1000);
    const qint64 took = clock.elapsed();
    if (!ended)
        end(program);
    const std::string standardError = program.readAllStandardError().toStdString();
    ASSERT_TRUE(ended) << "still running " << kEndSeconds << " s after the display went\n" << standardError;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by a signal\n" << standardError;
    EXPECT_EQ(program.exitCode(), kDisplayLostStatus) << standardError;
    EXPECT_TRUE(readFile("registry.reg").contains(kPeriodInStore)) << "the settings were not saved";
    EXPECT_EQ(standardError.find("AddressSanitizer"), std::string::npos) << standardError;
    RecordProperty("ended_ms", static_cast<int>(took));

    QString next;
    ASSERT_NO_FATAL_FAILURE(startAgain(next));
    EXPECT_FALSE(next.contains("Fatal Program Error")) << next.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, NestedLoopEnd, testing::ValuesIn(platform::ui::nestedLoopPlaces()),
                         [](const testing::TestParamInfo<NestedLoop>& info) {
                             return platform::ui::nestedLoopName(info.param).replace(' ', '_').toStdString();
                         });

} // namespace
