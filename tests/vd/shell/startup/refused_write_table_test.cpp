// Every user's action that stores, refused at each of its writes in turn,
// then met as the user meets it: the program as a whole process, driven
// through its windows, its disk standing in for by a preloaded library.
//
// The writers are found in the source tree (writer_layer.h): every source
// file of the program that calls a writer function of the core, or makes a
// write call of its own, has an entry that names the user's actions that
// reach it, or what reaches it when no user's action does. A caller without
// an entry, or an entry whose file calls no writer, fails the check.
//
// A clean run of each action lists the files it writes, in order (the
// STORES lines, the action's commit marked); then for each of those writes the action runs again with
// that write and every later one refused (a new file or folder as on a full
// disk, a file written, renamed or removed as an immutable one), and the
// user goes on in one of three ways: presses again once the place is put
// right; is refused a second time and exits once it is; or cancels and
// exits. Every data file is then byte-identical to the clean run's (pressed
// again), or to the run where the dialog was opened and cancelled (the other
// two; or to the clean run's, as a whole, where the refused write came after
// the action's commit: refused_row_rule.h), at the exit and after the next
// start. At the exit a temporary of a replacement may stand beside its file
// where the refused place kept it from being removed; the next start
// removes it.
//
// The actions are those of user_writes.h that a user reaches, and the
// further ones of moreUserActions().
#include "tests/support/copy_tree.h"
#include "tests/support/program/driven_table.h"
#include "tests/support/writer_layer.h"
#include "tests/vd/shell/startup/refused_row_rule.h"
#include "tests/vd/shell/startup/user_writes.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>

#include <iostream>
#include <map>

#include <csignal>

namespace {

// A caller of a writer and the user's actions that reach it; or, when no
// user's action does, what reaches it.
struct CallerEntry {
    QString caller;
    QStringList actions = {};
    QString background = {};
};

const QString kTheExit = QStringLiteral("the exit's save");
const QString kImport = QStringLiteral("the data processor's Start (an import)");
const QString kBackup = QStringLiteral("the backup wizard's backup");
const QString kRestore = QStringLiteral("the backup wizard's restore");
const QString kPortfolioChanges = QStringLiteral("a portfolio added, renamed or deleted, a transaction, Modify "
                                                 "Holdings' Delete");

std::vector<CallerEntry> callerEntries()
{
    const QString infoWizard = QStringLiteral("the information wizard's Finish");
    const QString manualEntry = QStringLiteral("manual data entry's Add");
    const QString split = QStringLiteral("split adjustment's OK");
    const QString rename = QStringLiteral("Rename Company's OK");
    return {
        {QStringLiteral("vd/charting_window/chart_sets.cpp"),
         {QStringLiteral("a chart set's save"), QStringLiteral("the chart-set manager's copy, rename and remove")}},
        {QStringLiteral("vd/core/damaged_file.cpp"), {},
         QStringLiteral("a reader that meets a file it cannot take sets it aside, in whatever reads it")},
        {QStringLiteral("vd/core/file_undo_log.cpp"),
         {rename, QStringLiteral("a buy's alerts"), QStringLiteral("an instalment's price"),
          QStringLiteral("Update Balance")},
         QStringLiteral("puts back the files a refused action had changed")},
        {QStringLiteral("vd/core/installation_marker.cpp"), {},
         QStringLiteral("the start takes the running marker in the data folder")},
        {QStringLiteral("vd/core/modMain_files.cpp"),
         {QStringLiteral("the information manager's removals"), QStringLiteral("the chart-set manager's rename"),
          QStringLiteral("the watch-list manager's rename"), rename, kImport}},
        {QStringLiteral("vd/core/modMain_folders.cpp"), {},
         QStringLiteral("the start makes the data folders and a missing market list")},
        {QStringLiteral("vd/core/modTimer.cpp"), {},
         QStringLiteral("the timer records the scheduled work it ran; the start makes a missing schedule empty")},
        {QStringLiteral("vd/core/seams_context.cpp"), {},
         QStringLiteral("puts the real file steps in place at the start; they write only when called")},
        {QStringLiteral("vd/html_views/favourites_store.cpp"), {QStringLiteral("the favourites' Add and Edit")}},
        {QStringLiteral("vd/html_views/modDesktop.cpp"), {QStringLiteral("the options' save")},
         QStringLiteral("the program brings the desktop page up to date at a change of market")},
        {QStringLiteral("vd/html_views/web_content.cpp"), {},
         QStringLiteral("opened to be read at the start and at a change of market")},
        {QStringLiteral("vd/market_data/data_file_io.cpp"), {manualEntry, split, kImport}},
        {QStringLiteral("vd/market_data/data_processor_engine.cpp"), {kImport}},
        {QStringLiteral("vd/market_data/import_batch.cpp"), {kImport}},
        {QStringLiteral("vd/market_data/import_journal.cpp"), {kImport},
         QStringLiteral("the start undoes an import cut short")},
        {QStringLiteral("vd/market_data/modSectors.cpp"), {},
         QStringLiteral("opened to be read at the start and at a change of market")},
        {QStringLiteral("vd/market_data/modStockData.cpp"),
         {infoWizard, manualEntry, split, rename, QStringLiteral("a buy's alerts"),
          QStringLiteral("an instalment's price"), QStringLiteral("Update Balance")}},
        {QStringLiteral("vd/market_data_upkeep/symbol_rename.cpp"), {rename}},
        {QStringLiteral("vd/market_watch/filter_sets.cpp"), {QStringLiteral("a filter set's save")}},
        {QStringLiteral("vd/market_watch/modAlerts.cpp"),
         {QStringLiteral("an alert check the user asks for"), kImport}},
        {QStringLiteral("vd/market_watch/modMarketWatch.cpp"),
         {QStringLiteral("a watch list's save"), QStringLiteral("the watch-list manager's copy, rename and remove")}},
        {QStringLiteral("vd/portfolio/damaged_set.cpp"), {},
         QStringLiteral("a portfolio load that finds damaged files keeps the set aside, at the start or a change "
                        "of market")},
        {QStringLiteral("vd/portfolio/modPortfolioIO.cpp"),
         {QStringLiteral("the portfolios' save"), kPortfolioChanges, kTheExit}},
        {QStringLiteral("vd/reports/shared_report.cpp"), {QStringLiteral("a report's page")}},
        {QStringLiteral("vd/security_info_forms/CD_frmStockInfoWizard.cpp"), {infoWizard}},
        {QStringLiteral("vd/shell/CD_frmBackup.cpp"), {kBackup}},
        {QStringLiteral("vd/shell/OPTIONS_frmOptions.cpp"), {QStringLiteral("the options' save")}},
        {QStringLiteral("vd/shell/archive_placing.cpp"), {kBackup}},
        {QStringLiteral("vd/shell/backup_leftovers.cpp"), {kBackup},
         QStringLiteral("the start removes what a backup cut short left")},
        {QStringLiteral("vd/shell/restore_staging.cpp"), {kRestore},
         QStringLiteral("the start finishes or undoes a restore cut short")},
        {QStringLiteral("vd/shell/startup.cpp"), {},
         QStringLiteral("the start removes the leftovers of replacements cut short")},
        {QStringLiteral("vd/ui_common/modListView.cpp"), {QStringLiteral("the grid columns' save"), kTheExit}},
    };
}

// How long the program may take over a step on a loaded machine before it
// counts as stopped.
constexpr int kRunStallMs = 30000;

// The driver's steps that arm the refusal before the action's write and
// put the place right.
const QString kArm = QStringLiteral(":vdStepsArmRefusal");
const QString kPutRight = QStringLiteral(":vdStepsPutPlaceRight");
// The driver's line at the end of the program's loop.
const QString kLoopEnded = QStringLiteral("ended\tthe application's loop");

// A user's action as this table drives it: the steps that lead to its
// writing press, that press, the steps that cancel its dialog (none where
// no dialog stays open to cancel), and those of a second attempt: the press
// again where the dialog stays open, else the whole action again.
struct DrivenAction {
    UserWrite write;
    QStringList lead;
    QString press;
    QStringList cancel;
    QStringList again;

    QStringList steps(const QStringList& afterLead) const
    {
        QStringList all;
        if (write.view > 0)
            all << QStringLiteral("picView[%1]").arg(write.view);
        return all << lead << afterLead;
    }
};

// The dialogs whose Cancel is their Exit, closed by the action otherwise.
const QStringList kExitCancels = {QStringLiteral("a buy's alerts"), QStringLiteral("an instalment's price"),
                                  QStringLiteral("the options' save")};

std::vector<DrivenAction> drivenActions()
{
    std::vector<UserWrite> writes = userWrites();
    const std::vector<UserWrite> more = moreUserActions();
    writes.insert(writes.end(), more.begin(), more.end());
    std::vector<DrivenAction> actions;
    for (const UserWrite& write : writes) {
        // The portfolios' save is the grid columns' save: one Delete in the
        // portfolio manager, whose writes that table's rows refuse in turn.
        if (!write.background.isEmpty() || write.action == QStringLiteral("the portfolios' save"))
            continue;
        DrivenAction action{write, write.open + write.write.mid(0, write.write.size() - 1), write.write.last(),
                            write.close, {}};
        if (kExitCancels.contains(write.action))
            action.cancel = {QStringLiteral("?lblExit")};
        action.again = action.cancel.isEmpty() ? write.secondAttempt() : QStringList{u'?' + action.press};
        actions.push_back(action);
    }
    return actions;
}

// The name of a test of the table: the action's, in letters, digits and
// underscores.
std::string testName(const testing::TestParamInfo<std::string>& info)
{
    std::string name;
    for (char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::vector<std::string> drivenActionNames()
{
    std::vector<std::string> names;
    for (const DrivenAction& action : drivenActions())
        names.push_back(action.write.action.toStdString());
    return names;
}

// A write step of the stand-in disk's log: "<kind> <path>" with
// " refused" after the kind when it was refused.
bool isWriteStep(const QString& line)
{
    static const QRegularExpression step(QStringLiteral("^(create|write|rename|remove)( refused)? "));
    return step.match(line).hasMatch();
}

class RefusedWriteTable : public SeededInstallation, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        SeededInstallation::SetUp();
        m_preloadedBeside << QStringLiteral(FILE_STEP_KILLER_PATH);
        m_environment.insert(QStringLiteral("VD_STEP_ROOT"), path(QStringLiteral("Data")));
        m_environment.insert(QStringLiteral("VD_WRITE_STEP_LOG"), path(QStringLiteral("boxes.log")));
        m_environment.insert(QStringLiteral("VD_TEST_PRESS_LOG"), path(QStringLiteral("boxes.log")));
        // The web engine renders the desktop page in the program's own
        // process: its helper processes write none of the files the table
        // checks, and starting them cost two thirds of each of its hundreds
        // of starts.
        m_environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--single-process"));
        // So run, the engine may hang as the process ends, joining its
        // renderer's thread once the program is done: the driver logs the
        // end of the program's loop, after which such a process is ended.
        m_environment.insert(QStringLiteral("VD_TEST_LOG_LOOP_END"), QStringLiteral("1"));
        // Steps a hundredth of a second apart, not a tenth: each press of
        // the table's actions does its work before it returns, and the wait
        // between steps was most of each run's time.
        m_environment.insert(QStringLiteral("VD_TEST_PRESS_INTERVAL_MS"), QStringLiteral("10"));
        seed();
        seedForMoreActions();
        QDir(path(QStringLiteral("seed"))).removeRecursively();
        ASSERT_TRUE(vd_testing::copyTree(path(QStringLiteral("Data")), path(QStringLiteral("seed"))));
    }

    // The data as seeded, with no settings stored yet: each run starts from it.
    void putSeedBack()
    {
        QDir(path(QStringLiteral("Data"))).removeRecursively();
        QFile::remove(path(QStringLiteral("registry.reg")));
        vd_testing::copyTree(path(QStringLiteral("seed")), path(QStringLiteral("Data")));
    }

    Hashes dataHashes() const
    {
        Hashes hashes;
        const QString data = path(QStringLiteral("Data"));
        QDirIterator files(data, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                hashes[file.fileName().mid(data.size() + 1)] =
                    QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
        }
        return hashes;
    }

    // What a run left: the log, the data at the exit and after the next
    // start, and what went wrong with the run itself.
    struct Run : DataLeft {
        QStringList log;
        QStringList faults;
        QByteArray settings;
    };

    // Runs the program from the seed pressing `steps` (with `refuseAt`, the
    // write steps from that one refused once armed), then ends it as the
    // user does; then starts it again and ends it at once.
    //
    // A start does the same from the same files: a run that left every file
    // as an earlier run of this test left it (the data with its leftovers,
    // and the settings) takes that run's next start, not run again.
    Run run(const QStringList& steps, const QStringList& answers, int refuseAt = 0)
    {
        putSeedBack();
        Run result;
        if (refuseAt > 0)
            m_environment.insert(QStringLiteral("VD_REFUSE_AT_STEP"), QString::number(refuseAt));
        result.log = runToExit(steps, answers, result.faults);
        m_environment.remove(QStringLiteral("VD_REFUSE_AT_STEP"));
        result.atExit = dataHashes();
        result.settings = readFile(QStringLiteral("registry.reg"));
        const auto exitState = std::make_pair(result.atExit, result.settings);
        const auto seen = m_nextStarts.find(exitState);
        if (seen == m_nextStarts.end()) {
            NextStart next;
            runToExit({}, {}, next.faults);
            next.data = dataHashes();
            m_nextStarts.emplace(exitState, next);
        }
        const NextStart& next = m_nextStarts.at(exitState);
        for (const QString& fault : next.faults)
            result.faults << QStringLiteral("at the next start: ") + fault;
        result.atNextStart = next.data;
        return result;
    }

    QStringList runToExit(QStringList steps, const QStringList& answers, QStringList& faults)
    {
        m_runs.start();
        steps << QStringLiteral("lblClock");
        QFile::remove(path(QStringLiteral("boxes.log")));
        QProcess program;
        startDriven(program, steps.join(u';'), answers.join(u'\n') + u'\n');
        const auto logged = [&] { return boxes().split(u'\n', Qt::SkipEmptyParts); };
        const QStringList log = waitWhileItGoesOn(program, logged, steps.size(), kRunStallMs);
        if (program.state() != QProcess::Running)
            faults << QStringLiteral("the program ended before the exit");
        else
            ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        if (!program.waitForFinished(kRunStallMs)) {
            if (!logged().contains(kLoopEnded))
                faults << QStringLiteral("the program did not end at the exit");
            else
                ++m_endsOfTheEngine;
            end(program);
        }
        if (!faults.isEmpty()) {
            const QStringList last = logged();
            faults << QStringLiteral("its last steps: ") + last.mid(last.size() - 12).join(QStringLiteral(" | "));
        }
        m_runMs += m_runs.elapsed();
        ++m_runCount;
        return logged();
    }

    // The write steps logged after `press` was pressed, up to the next step
    // of the driver.
    static QStringList writesOfPress(const QStringList& log, const QString& press)
    {
        QStringList writes;
        bool after = false;
        for (const QString& line : log) {
            if (isDriverStep(line))
                after = line == QStringLiteral("pressed\t") + press;
            else if (after && isWriteStep(line))
                writes << line;
        }
        return writes;
    }

    QStringList followUpSteps(const DrivenAction& action, FollowUp followUp) const
    {
        switch (followUp) {
        case FollowUp::PressedAgain:
            return action.steps(QStringList{kArm, action.press, kPutRight} + action.again) << action.cancel;
        case FollowUp::RefusedTwiceThenExit:
            return action.steps(QStringList{kArm, action.press} + action.again) << action.cancel << kPutRight;
        case FollowUp::CancelThenExit:
            return action.steps({kArm, action.press}) << action.cancel << kPutRight;
        }
        return {};
    }

    // What a next start left, and what went wrong with it, by the data and
    // settings it started from.
    struct NextStart {
        Hashes data;
        QStringList faults;
    };
    std::map<std::pair<Hashes, QByteArray>, NextStart> m_nextStarts;

    std::vector<TableRow> m_rows;
    // The runs whose process was ended after the program's loop had ended.
    int m_endsOfTheEngine = 0;
    QElapsedTimer m_runs;
    qint64 m_runMs = 0;
    int m_runCount = 0;
};

} // namespace

// Every caller of a writer of the layer has its entry, and every entry its caller.
TEST(WriterCallers, every_caller_of_a_writer_has_an_entry_naming_what_reaches_it)
{
    const std::vector<writer_layer::Writer> writers = writer_layer::writerFunctions();
    ASSERT_FALSE(writers.empty()) << "no writer layer at " << sourceTree().toStdString();
    QStringList shown;
    for (const writer_layer::Writer& writer : writers)
        shown << writer.shown();
    std::cout << "[ WRITERS  ] " << shown.join(QStringLiteral(", ")).toStdString() << "\n";
    const std::map<QString, QStringList> callers = writer_layer::writerCallers();
    std::map<QString, CallerEntry> entries;
    for (const CallerEntry& entry : callerEntries()) {
        EXPECT_FALSE(entry.actions.isEmpty() && entry.background.isEmpty())
            << entry.caller.toStdString() << " names neither an action nor what reaches it";
        entries[entry.caller] = entry;
    }
    for (const auto& [caller, called] : callers)
        EXPECT_TRUE(entries.count(caller)) << caller.toStdString() << " calls " << called.join(u',').toStdString()
                                           << " and has no entry";
    for (const auto& [caller, entry] : entries)
        EXPECT_TRUE(callers.count(caller)) << caller.toStdString() << " has an entry and calls no writer";
}

// One action, met in each way after each of its writes refused: its clean
// run, which lists its writes, and the run where its dialog is opened and
// cancelled serve every way.
TEST_P(RefusedWriteTable, each_write_refused_leaves_the_data_as_done_once_or_not_at_all)
{
    const std::vector<DrivenAction> actions = drivenActions();
    const auto found = std::find_if(actions.begin(), actions.end(), [](const DrivenAction& action) {
        return action.write.action.toStdString() == GetParam();
    });
    ASSERT_NE(found, actions.end());
    const DrivenAction& action = *found;
    if (!action.write.notDriven.isEmpty())
        GTEST_SKIP() << "not driven: " << action.write.notDriven.toStdString();
    const QStringList& answers = action.write.answers;
    const Run clean = run(action.steps({kArm, action.press}) << action.cancel, answers);
    const QStringList writes = writesOfPress(clean.log, action.press);
    const int commit = commitStep(writes, action.write.commit);
    std::cout << "[ STORES   ] " << GetParam() << ": " << (writes.isEmpty() ? "nothing" : "") << "\n";
    for (int k = 1; k <= writes.size(); ++k)
        std::cout << "               " << k << " " << writes[k - 1].toStdString()
                  << (k == commit ? "   <- the commit" : "") << "\n";
    ASSERT_TRUE(clean.faults.isEmpty()) << clean.faults.join(u'\n').toStdString();
    ASSERT_FALSE(writes.isEmpty()) << "the clean run wrote nothing: " << clean.log.join(u'\n').toStdString();
    ASSERT_GT(commit, 0) << "its commit, " << action.write.commit.toStdString() << ", is not among its writes";
    const Run notDone = run(action.steps({}) << action.cancel, answers);
    ASSERT_TRUE(notDone.faults.isEmpty()) << notDone.faults.join(u'\n').toStdString();
    for (FollowUp followUp : {FollowUp::PressedAgain, FollowUp::RefusedTwiceThenExit, FollowUp::CancelThenExit}) {
        const std::string group = GetParam() + " x " + followUpName(followUp);
        for (int k = 1; k <= writes.size(); ++k) {
            const QString row =
                QStringLiteral("%1 x write %2 (%3)").arg(QString::fromStdString(group)).arg(k).arg(writes[k - 1]);
            if (followUp == FollowUp::CancelThenExit && action.cancel.isEmpty()) {
                m_rows.push_back({row, {}, QStringLiteral("no dialog stays open to cancel: the action ends at its "
                                                          "press, and the refused-twice rows exit after it")});
            } else {
                const Run refused = run(followUpSteps(action, followUp), answers, k);
                m_rows.push_back(
                    {row, refused.faults + refusedRowFaults(followUp, k, commit, refused, clean, notDone)});
            }
        }
        tellTableRows(m_rows, "REFUSED  ", group);
        m_rows.clear();
    }
    std::cout << "[ COST     ] " << GetParam() << ": " << m_runCount << " program starts, " << m_runMs << " ms; "
              << m_endsOfTheEngine << " ended after the program's loop had ended\n";
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedWriteTable, testing::ValuesIn(drivenActionNames()), testName);
