// The display gone while a nested loop runs: one row for each place of the
// program's list of them (platform/ui/nested_loops), and one for each loop
// the program does not enter itself (the toolkit's boxes and menus, the web
// engine's script boxes and file chooser, and a toolkit box planted from a
// timer), entered as the user enters it, on a private X server that then
// ends. The process must end within 10 seconds with status 69, not by a
// signal, its settings saved (a value changed in the store behind its back
// is written over again), and its next start must be clean. A place added
// to the list fails its row until it is given a way here (or the reason it
// has none). The update programs' windows and boxes end the same way, each
// saying what it cut. Each of the three programs ends so too while a drawing
// thread holds the lock that destroying a drawn window needs and meets the
// broken connection holding it (the web engine's drawing thread holds the
// GL library's lock): the window driver forces that order.
#include "tests/support/builders/builders.h"
#include "tests/support/program/program_process.h"
#include "tests/support/local_http_server.h"
#include "tests/support/x_server.h"
#include "tests/updater/patch_builder.h"

#include "platform/ui/nested_loops.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <memory>
#include <optional>

namespace {

using platform::ui::NestedLoop;

constexpr int kDisplayLostStatus = 69;
constexpr int kEndSeconds = 10;
// How long a start and the steps to the place may take on a busy machine:
// far above what they take.
constexpr int kWaitMilliseconds = 60000;

class LoopEnd;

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
    std::function<void(LoopEnd&)> prepare;
    QString steps;
    QString openedForUser;
    QString answers = {};
};

class LoopEnd : public ProgramProcess {
public:
    using ProgramProcess::path;
    using ProgramProcess::writeFile;

    QString entered() const
    {
        QFile log(path("loops.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

protected:
    // Starts the program on a private X server, its windows and steps
    // logged, and comes to the loop the way `way` goes (its data laid out
    // already), until `reached` holds. The row is skipped when no X server
    // starts, or when `unreachable` gives a reason the way is closed on this
    // machine.
    template <typename Reached>
    void comeToIt(XServer& server, QProcess& program, const WayToPlace& way, Reached reached,
                  const std::function<QString()>& unreachable = {})
    {
        if (!server.start())
            GTEST_SKIP() << "no X server (Xvfb) could be started (scripts/setup installs it)";
        m_environment.insert("QT_QPA_PLATFORM", "xcb");
        m_environment.insert("DISPLAY", server.display());
        m_environment.insert("VD_NESTED_LOOP_LOG", path("loops.log"));
        m_environment.insert("VD_MODAL_OPEN", way.openedForUser);
        // As root the web engine runs only without its sandbox.
        m_environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // The steps pressed and the windows shown are logged among the boxes.
        m_environment.insert("VD_TEST_PRESS_LOG", path("boxes.log"));
        ASSERT_NO_FATAL_FAILURE(startDriven(program, way.steps, way.answers));
        const auto closed = [&] { return unreachable ? unreachable() : QString(); };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return reached() || !closed().isEmpty() || program.state() != QProcess::Running; },
            kWaitMilliseconds))
            << "not reached; shown and pressed:\n"
            << boxes().toStdString() << "loops entered:\n"
            << entered().toStdString();
        if (const QString reason = closed(); !reason.isEmpty()) {
            end(program);
            GTEST_SKIP() << reason.toStdString();
        }
        ASSERT_EQ(program.state(), QProcess::Running) << boxes().toStdString()
                                                      << program.readAllStandardError().toStdString();
    }

    // Ends the X server under the program and checks its end: within 10
    // seconds, with status 69, not by a signal, and no AddressSanitizer
    // report; what it said on standard error in `standardError`.
    void endTheDisplay(XServer& server, QProcess& program, std::string& standardError)
    {
        QElapsedTimer clock;
        clock.start();
        server.end();
        const bool ended = program.waitForFinished(kEndSeconds * 1000);
        const qint64 took = clock.elapsed();
        if (!ended)
            end(program);
        standardError = program.readAllStandardError().toStdString();
        ASSERT_TRUE(ended) << "still running " << kEndSeconds << " s after the display went\n" << standardError;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by a signal\n" << standardError;
        EXPECT_EQ(program.exitCode(), kDisplayLostStatus) << standardError;
        EXPECT_EQ(standardError.find("AddressSanitizer"), std::string::npos) << standardError;
        RecordProperty("ended_ms", static_cast<int>(took));
    }

    // The main program: comes to the loop the way `way` goes, ends the X
    // server there and checks the end, the settings saved and the next
    // start.
    template <typename Reached>
    void endTheDisplayInIt(const WayToPlace& way, Reached reached, const std::function<QString()>& unreachable = {})
    {
        if (way.prepare)
            way.prepare(*this);
        XServer server;
        QProcess program;
        ASSERT_NO_FATAL_FAILURE(comeToIt(server, program, way, reached, unreachable));
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(changeStoredSettings());
        std::string standardError;
        ASSERT_NO_FATAL_FAILURE(endTheDisplay(server, program, standardError));
        EXPECT_TRUE(readFile("registry.reg").contains(kPeriodInStore)) << "the settings were not saved";

        QString next;
        ASSERT_NO_FATAL_FAILURE(startAgain(next));
        EXPECT_FALSE(next.contains("Fatal Program Error")) << next.toStdString();
    }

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

class NestedLoopEnd : public LoopEnd, public testing::WithParamInterface<NestedLoop> {};

void writeWatchLists(LoopEnd& row, int count)
{
    for (int n = 0; n < count; ++n)
        row.writeFile(QStringLiteral("Data/Watch Lists/ASX/List%1.vdw").arg(n), QByteArray(600, 'w'));
}

// The prices of a symbol, enough for its chart: a weekday's bar for each
// of the last sixty days.
void writePrices(LoopEnd& row, const QString& symbol)
{
    std::vector<vd::PriceRecord> bars;
    for (QDate day = QDate::currentDate().addDays(-60); day < QDate::currentDate(); day = day.addDays(1))
        if (day.dayOfWeek() <= Qt::Friday)
            bars.push_back(builders::priceBar(symbol, day, 2));
    builders::writePriceFile(row.path("Data/Price Data/ASX/_" + symbol + ".vdd"), bars);
}

// Quick access > a symbol's price chart > design mode, whose one design
// list (the chart's layout has one pane) then holds the price; its question
// on the way answered Yes.
const QString kOpenChartDesign =
    QStringLiteral("txtWebLookup=ZQA;lblQuickAccess;lstMenu=View Price Chart;picChartViewSwitch;");
const QString kChartDesignAnswers = QStringLiteral("message box\tAction Confirmation\t6\n");

const std::map<NestedLoop, WayToPlace>& waysToPlaces()
{
    static const std::map<NestedLoop, WayToPlace> ways{
        // Backup Wizard > a tick > Backup: the archive's place is asked.
        {NestedLoop::SaveFileDialog,
         {[](LoopEnd& row) { writeWatchLists(row, 1); }, kOpenBackupWizard + "chkWatchlists;lblBackup",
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
         {[](LoopEnd& row) {
              row.writeFile("Data/Watch Lists/ASX/Long.vdl", QByteArray((32767 + 1) * 15, 'w'));
          },
          "picView[3];lblList;lstMenu=Long", "message box\tDamaged File", "message box\tWatch List Filter\t7\n"}},
        // A chart's design list > a double click in its colour column: the
        // colour choice.
        {NestedLoop::ColourChoice,
         {[](LoopEnd& row) { writePrices(row, "ZQA"); }, kOpenChartDesign + "D@1,3", "colour picker",
          kChartDesignAnswers}},
        // The data processor's import of an incoming file with a line it
        // cannot read: the line is told in the exception list.
        {NestedLoop::ExceptionList,
         {[](LoopEnd& row) {
              row.writeFile("Data/Incoming/ASX/evening.txt", "ZQA,20261340,2,2,2,2,100\n");
          },
          kImportIncoming, "exception list"}},
        // The about box, from the bottom toolbar.
        {NestedLoop::ModalForm, {{}, "lblAbout", ""}},
        // A backup copying many files lets events through between them.
        {NestedLoop::ProgressWindow,
         {[](LoopEnd& row) { writeWatchLists(row, 3000); }, kOpenBackupWizard + "chkWatchlists;lblBackup", ""}},
    };
    return ways;
}

TEST_P(NestedLoopEnd, display_gone_while_it_runs_ends_with_69_the_settings_saved_and_a_clean_next_start)
{
    const auto way = waysToPlaces().find(GetParam());
    ASSERT_NE(way, waysToPlaces().end()) << "no way for the user to this place is known to the test";
    // The place counts as entered once the last step is pressed and its loop
    // has been entered (a progress window's, entered at the start already,
    // runs again then).
    const QString lastStep = "pressed\t" + way->second.steps.section(';', -1) + "\n";
    const QString name = platform::ui::nestedLoopName(GetParam()) + "\n";
    endTheDisplayInIt(way->second, [&] { return boxes().contains(lastStep) && entered().contains(name); });
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, NestedLoopEnd, testing::ValuesIn(platform::ui::nestedLoopPlaces()),
                         [](const testing::TestParamInfo<NestedLoop>& info) {
                             return platform::ui::nestedLoopName(info.param).replace(' ', '_').toStdString();
                         });

// A loop the program does not enter itself: the toolkit's or the web
// engine's, reached the way the user reaches it. It counts as entered once
// the last step is pressed and the window its loop shows ("shown", class
// and title, as the window driver logs it) has been shown after it.
struct ToolkitLoop {
    std::string name;
    WayToPlace way;
    // The window its loop shows; none for a drag.
    QString window;
    // Why the row cannot be driven here, when it cannot.
    std::string skipReason = {};
};

// A page kept as the one favourite ("Probe" > "Page"), its body `body`; the
// steps below open it in the web view as the user does.
std::function<void(LoopEnd&)> favouritePage(const QByteArray& body)
{
    return [body](LoopEnd& row) {
        row.writeFile("probe.html", "<!DOCTYPE html><html><head><title>probe ready</title></head><body>" + body
                                        + "</body></html>");
        const QString address = QUrl::fromLocalFile(row.path("probe.html")).toString();
        row.writeFile("Data/URL/Probe.vdu",
                      QStringLiteral("Page").leftJustified(50).toLatin1() + address.leftJustified(300).toLatin1());
    };
}

// The web view > the heading's double click shows its link > the link's
// double click opens the page.
const QString kOpenFavourite = QStringLiteral("picView[4];lstURLs@1,1;lstURLs@2,1");
// ... and waits until the page is loaded, as its status line says.
const QString kFavouriteLoaded = kOpenFavourite + QStringLiteral(";lblStatus#probe ready - Done");
// A file input over the whole page: a click anywhere on it opens the chooser.
const QByteArray kFileInput =
    "<input type=file style='position:fixed;left:0;top:0;width:100%;height:100%'>";

// Something to drag over the whole page.
const QByteArray kDraggable =
    "<div draggable=true style='position:fixed;left:0;top:0;width:100%;height:100%'>drag me</div>";

std::vector<ToolkitLoop> toolkitLoops()
{
    return {
        {"planted_toolkit_box", {{}, "lblClock;!box=lblClock", ""}, "QMessageBox\tPlanted Box"},
        {"web_alert", {favouritePage("<script>alert('probe alert')</script>"), kOpenFavourite, ""},
         "QMessageBox\tJavascript Alert"},
        {"web_confirm", {favouritePage("<script>confirm('probe confirm')</script>"), kOpenFavourite, ""},
         "QMessageBox\tJavascript Confirm"},
        {"web_prompt", {favouritePage("<script>prompt('probe prompt', '')</script>"), kOpenFavourite, ""},
         "QInputDialog\tJavascript Prompt"},
        {"web_file_chooser", {favouritePage(kFileInput), kFavouriteLoaded + ";*Browser", ""}, "QFileDialog\t"},
        {"web_context_menu", {favouritePage(kFileInput), kFavouriteLoaded + ";+Browser", ""}, "QMenu\t"},
        // The tray icon's menu pops up without a loop of its own: the end
        // comes with it open over the application's loop.
        {"tray_menu", {{}, "lblClock;!menu=mnuQuendal", ""}, "QMenu\t"},
        // A row of a chart's design list dragged and held: the grid's drag
        // holds the pointer grabbed, without a loop of its own.
        {"drag_in_a_grid",
         {[](LoopEnd& row) { writePrices(row, "ZQA"); }, kOpenChartDesign + "%D@1,1", "", kChartDesignAnswers},
         ""},
        // The page's drag runs in the toolkit's drag loop.
        {"drag_in_the_web_view", {favouritePage(kDraggable), kFavouriteLoaded + ";&Browser", ""}, ""},
        // The application's loop, while a drawing thread holds the drawing
        // lock that destroying a drawn window needs, and meets the broken
        // connection holding it.
        {"application_loop_drawing_lock_held", {{}, "lblClock;!drawing-lock", ""}, ""},
    };
}

void PrintTo(const ToolkitLoop& row, std::ostream* out) { *out << row.name; }

class ToolkitLoopEnd : public LoopEnd, public testing::WithParamInterface<ToolkitLoop> {};

TEST_P(ToolkitLoopEnd, display_gone_while_it_runs_ends_with_69_the_settings_saved_and_a_clean_next_start)
{
    if (!GetParam().skipReason.empty())
        GTEST_SKIP() << GetParam().skipReason;
    const WayToPlace& way = GetParam().way;
    const QString lastStep = "pressed\t" + way.steps.section(';', -1) + "\n";
    // A loop that shows no window of its own counts once its step is pressed.
    const QString window = GetParam().window.isEmpty() ? QString() : "shown\t" + GetParam().window;
    endTheDisplayInIt(
        way,
        [&] {
            const QString shown = boxes();
            const qsizetype pressed = shown.indexOf(lastStep);
            return pressed >= 0 && (window.isEmpty() || shown.indexOf(window, pressed) >= 0);
        },
        [&] {
            return boxes().contains("Abort Connection")
                       ? QStringLiteral("the web view opens no favourite off line, and this machine is")
                       : QString();
        });
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, ToolkitLoopEnd, testing::ValuesIn(toolkitLoops()),
                         [](const testing::TestParamInfo<ToolkitLoop>& info) { return info.param.name; });

// The update programs' own windows and boxes: the downloader's and the
// launcher's, each up as the user meets it. They keep no settings; the
// downloader says what it had not downloaded and the launcher which patch
// its next start finishes or puts back, and the next run of either comes to
// its end cleanly (the downloader's downloads the update offered, the
// launcher's finishes or puts back what it cut).
class UpdateProgramEnd;

struct UpdateProgramWindow {
    std::string name;
    QString program;
    // Lays out the installation (and the server) for the run.
    std::function<void(UpdateProgramEnd&)> prepare;
    WayToPlace way;
    // True once the window or box is up.
    std::function<bool(UpdateProgramEnd&)> reached;
    // What the program says on standard error as it ends (nothing when
    // nothing was cut).
    QString told;
};

void PrintTo(const UpdateProgramWindow& row, std::ostream* out) { *out << row.name; }

class UpdateProgramEnd : public LoopEnd, public testing::WithParamInterface<UpdateProgramWindow> {
public:
    using ProgramProcess::boxes;

    // Serves `contents` as `name` from the update server.
    void serve(const QString& name, const QByteArray& contents)
    {
        QFile file(m_served.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // Has the downloader fetch its updates from `address`.
    void fetchFrom(const QString& address) { m_environment.insert("PULLWICK_UPDATE_URL", address); }
    // Has the downloader fetch its updates from a local HTTP server.
    void startServer()
    {
        m_server = std::make_unique<LocalHttpServer>(m_served.path());
        ASSERT_TRUE(m_server->isRunning()) << "python3's http.server did not start";
        fetchFrom(m_server->url(QString()));
    }
    // Has the downloader fetch its updates from a server that takes the
    // connection and never answers.
    void startSilentServer()
    {
        ASSERT_TRUE(m_silent.listen(QHostAddress::LocalHost, 0));
        fetchFrom(QStringLiteral("http://127.0.0.1:%1/").arg(m_silent.serverPort()));
    }
    // Whether the downloader has asked the silent server for its list.
    bool askedTheSilentServer() { return m_silent.hasPendingConnections() || m_silent.waitForNewConnection(0); }
    // Whether the place `place` of the program's list of nested loops has been entered.
    bool enteredLoop(NestedLoop place) const
    {
        return entered().contains(platform::ui::nestedLoopName(place) + "\n");
    }
    // The main program a launcher starts stands in as a script that ends at once.
    void standInMainProgram()
    {
        writeFile("vd", "#!/bin/sh\n");
        QFile::setPermissions(path("vd"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }
    // The downloads the transfer library has under way.
    QStringList partialDownloads() const
    {
        return QDir(path("program-tmp")).entryList({"Dravent*"}, QDir::Files | QDir::Hidden);
    }

protected:
    void SetUp() override
    {
        LoopEnd::SetUp();
        ASSERT_TRUE(m_served.isValid());
        m_executable = GetParam().program;
        ASSERT_TRUE(QFile::copy(stagedInstallation() + "/" + m_executable, path(m_executable)));
        ASSERT_TRUE(QDir().mkpath(path("Data/Update/Temp")));
        ASSERT_NO_FATAL_FAILURE(registerStagedLibraries());
    }

    // The next run, without a display: the downloader offered one update
    // and downloading it, the launcher on its own; either must come to its
    // end with status 0.
    void runAgain()
    {
        // The ended server's display number may be another test's server by now.
        m_environment.remove("DISPLAY");
        m_environment.insert("QT_QPA_PLATFORM", "offscreen");
        m_environment.remove("VD_MODAL_OPEN");
        QFile::remove(path("boxes.log"));
        const bool downloader = m_executable == QLatin1String("pullwick");
        if (downloader) {
            ASSERT_NO_FATAL_FAILURE(serve("updates.php", "Program(|)_P_9.html(|)Nine(|)\r\n"));
            ASSERT_NO_FATAL_FAILURE(serve("_P_9.html", "patch nine"));
            if (!m_server) {
                ASSERT_NO_FATAL_FAILURE(startServer());
            }
        }
        QProcess next;
        ASSERT_NO_FATAL_FAILURE(startDriven(next, downloader ? "btnDownload" : "", ""));
        const bool ended = next.waitForFinished(kWaitMilliseconds);
        if (!ended)
            end(next);
        ASSERT_TRUE(ended) << boxes().toStdString();
        EXPECT_EQ(next.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(next.exitCode(), 0) << boxes().toStdString() << next.readAllStandardError().toStdString();
        EXPECT_FALSE(boxes().contains("Fatal Program Error")) << boxes().toStdString();
        if (downloader) {
            EXPECT_TRUE(exists("Data/Update/_P_9.pmu")) << boxes().toStdString();
        }
    }

private:
    QTemporaryDir m_served;
    std::unique_ptr<LocalHttpServer> m_server;
    QTcpServer m_silent;
};

// The downloader's update list: one update the user may choose.
void offerOneExtra(UpdateProgramEnd& row)
{
    ASSERT_NO_FATAL_FAILURE(row.serve("updates.php", "Extras(|)_S_1.html(|)One extra(|)\r\n"));
    ASSERT_NO_FATAL_FAILURE(row.startServer());
}

// The launcher's waiting patch: it replaces a file of the installation,
// or, without `steps`, has no instructions at all.
std::function<void(UpdateProgramEnd&)> waitingPatch(std::optional<std::vector<PatchStep>> steps)
{
    return [steps](UpdateProgramEnd& row) {
        row.standInMainProgram();
        row.writeFile("vd.cfg", "version 1");
        ASSERT_TRUE(buildPatch(row.path("Data/Update/_P_1.pmu"), steps, {{"vd.cfg.new", "version 2"}}));
    };
}

const QString kNotChosen = QStringLiteral("Pullwick: ended by the session: no update had been chosen for download");

std::vector<UpdateProgramWindow> updateProgramWindows()
{
    const auto boxUp = [](UpdateProgramEnd& row) { return row.enteredLoop(NestedLoop::PlatformMessageBox); };
    return {
        // The connection window, while the list is fetched from a server
        // that never answers: the downloader waits in a loop of its own.
        {"downloader_fetching_its_list", "pullwick", [](UpdateProgramEnd& row) { row.startSilentServer(); },
         {{}, "btnCancel#", ""}, [](UpdateProgramEnd& row) {
             return row.boxes().contains("pressed\tbtnCancel#") && row.askedTheSilentServer();
         },
         "Pullwick: ended by the session: the update list was not downloaded"},
        // The selection window, nothing chosen yet.
        {"downloader_selection_window", "pullwick", offerOneExtra, {{}, "btnDownload#", ""},
         [](UpdateProgramEnd& row) { return row.boxes().contains("pressed\tbtnDownload#"); }, kNotChosen},
        // Download Selected with nothing chosen: told in a box, inside the
        // application's loop.
        {"downloader_box_in_its_loop", "pullwick", offerOneExtra, {{}, "btnDownload", "message box\tNo Downloads"},
         boxUp, kNotChosen},
        // A list the server does not have: told in a box before the
        // application's loop runs.
        {"downloader_box_before_its_loop", "pullwick", [](UpdateProgramEnd& row) { row.startServer(); },
         {{}, "", "message box\tUpdate List Error"}, boxUp, kNotChosen},
        // A patch with no instructions: told in a box over the launcher's
        // window, the patch in hand.
        {"launcher_box_with_a_patch_in_hand", "vendrel", waitingPatch(std::nullopt),
         {{}, "", "message box\tUpdate Error"}, boxUp, "while the update _P_1.pmu was applied"},
        // A download under way (the patch comes a byte at a time), its
        // windows to be destroyed at the end, while a drawing thread holds
        // the drawing lock that destroying them needs, and meets the broken
        // connection holding it.
        {"downloader_downloading_drawing_lock_held", "pullwick",
         [](UpdateProgramEnd& row) {
             ASSERT_NO_FATAL_FAILURE(row.serve("updates.php", "Program(|)_P_1.trickle.html(|)One(|)\r\n"));
             ASSERT_NO_FATAL_FAILURE(row.startServer());
         },
         {{}, "btnDownload;!drawing-lock", ""},
         [](UpdateProgramEnd& row) {
             return row.boxes().contains("pressed\t!drawing-lock") && !row.partialDownloads().isEmpty();
         },
         "Pullwick: ended by the session: 1 of 1 chosen updates were not stored"},
        // The launcher's box with a patch in hand, so.
        {"launcher_box_with_a_patch_in_hand_drawing_lock_held", "vendrel", waitingPatch(std::nullopt),
         {{}, "!drawing-lock", "message box\tUpdate Error"},
         [boxUp](UpdateProgramEnd& row) { return boxUp(row) && row.boxes().contains("pressed\t!drawing-lock"); },
         "while the update _P_1.pmu was applied"},
        // A patch applied whole: the box that says so.
        {"launcher_box_after_its_patch", "vendrel",
         waitingPatch(std::vector<PatchStep>{{vendrel::command::Replace, "vd.cfg", "vd.cfg.new"}}),
         {{}, "", "message box\tUpdate Complete"}, boxUp, ""},
    };
}

TEST_P(UpdateProgramEnd, display_gone_while_it_is_up_ends_with_69_says_what_was_cut_and_a_clean_next_run)
{
    const UpdateProgramWindow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(row.prepare(*this));
    XServer server;
    QProcess program;
    ASSERT_NO_FATAL_FAILURE(comeToIt(server, program, row.way, [&] { return row.reached(*this); }, [&] {
        return boxes().contains("No Connection Detected")
                   ? QStringLiteral("the downloader finds no network connection here")
                   : QString();
    }));
    if (IsSkipped())
        return;
    std::string standardError;
    ASSERT_NO_FATAL_FAILURE(endTheDisplay(server, program, standardError));
    if (!row.told.isEmpty()) {
        EXPECT_NE(standardError.find(row.told.toStdString()), std::string::npos) << standardError;
    }
    EXPECT_EQ(partialDownloads(), QStringList()) << "a partial download was left";
    ASSERT_NO_FATAL_FAILURE(runAgain());
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, UpdateProgramEnd, testing::ValuesIn(updateProgramWindows()),
                         [](const testing::TestParamInfo<UpdateProgramWindow>& info) { return info.param.name; });

} // namespace
