// A portfolio action whose save the disk refuses is one unit: the program
// as a whole process, driven through its windows, with the portfolio folder
// made immutable. Whatever follows the refusal (OK pressed again once the
// folder is writable, a second refused press, Exit), the data files at the
// exit and at the next start are byte for byte those of the same program
// that did the action once, cleanly, or not at all.
#include "tests/support/builders/builders.h"
#include "tests/support/program/driven_table.h"
#include "tests/support/program/file_differences.h"
#include "tests/support/program/program_process.h"
#include "tests/support/program/immutable_flag.h"
#include "vd/market_data/CompanyInfoRecord.h"

#include <QDirIterator>

#include <map>

namespace {

const QString kPortfolioFolder = QStringLiteral("Data/Portfolio Data/ASX");
// Made by the test once it has put the folder right; the driver waits for it.
const QString kLifted = QStringLiteral("lifted");
const QString kRefused = QStringLiteral("The portfolios were not saved.");

// How long the program may take over a step on a loaded machine before it
// counts as stopped.
constexpr int kStallMs = 60000;

QString lastWeekday()
{
    QDate day = QDate::currentDate().addDays(-1);
    while (day.dayOfWeek() > Qt::Friday)
        day = day.addDays(-1);
    return day.toString(Qt::ISODate);
}

// The two actions driven: a purchase of ZQB, a symbol new to the
// portfolio, with a stop loss; and ZQC deleted from the holdings with its
// transactions. Each as the steps that open its dialog, the press that
// stores, what closes the dialog, and the answers to each press's questions.
struct Action {
    const char* name;
    QStringList open;
    QString store;
    QString close;
    QStringList answersOfOpen;
    QStringList answersOfPress;
};

Action buy()
{
    return {"buy",
            {"picView[1]", "lblTransactions", "lstMenu=Buy", "txtSymbol=ZQB", "txtPrice=2", "txtQuantity=10",
             "txtStopLoss=1", "lblDate"},
            "lblOK",
            // Passed over once a purchase stored has closed the dialog.
            "?lblExit",
            {"date picker\t\t" + lastWeekday()},
            {}};
}

Action deleteHolding()
{
    return {"delete",
            {"picView[1]", "picModifyHoldings", "lstCurrentEntries=ZQC"},
            "lblDelete",
            "lblOK",
            {"message box\tCaution\t6"},
            {"message box\tDelete Transactions?\t7"}};
}

// What follows the first, refused press, as presses: "store" presses again,
// "lift" waits until the test has made the folder writable, "close" closes
// the dialog without storing. `refusals` presses are refused; `once` says
// whether the data files end as after one clean action or none.
struct Course {
    const char* name;
    QStringList after;
    int refusals;
    bool once;
};

const Course kCourses[] = {
    {"pressed_again_once_put_right", {"lift", "store", "close"}, 1, true},
    {"refused_twice_then_the_exit", {"store", "close", "lift"}, 2, false},
    {"closed_then_the_exit", {"close", "lift"}, 1, false},
};

using DataFiles = std::map<QString, QByteArray>;

class RefusedPortfolioAction : public ProgramProcess {
protected:
    void TearDown() override
    {
        setImmutable(path(kPortfolioFolder), false);
        ProgramProcess::TearDown();
    }

    // A user who holds ZQA, ZQC and ZQF in "Kept" with $1,000, and keeps the
    // information and a month of prices of those and of ZQB.
    void seed()
    {
        QDir().mkpath(path("Data/Info/ASX"));
        QDir().mkpath(path("Data/Price Data/ASX"));
        QDate last = QDate::fromString(lastWeekday(), Qt::ISODate);
        for (const char* symbol : {"ZQA", "ZQB", "ZQC", "ZQF"}) {
            const QString name = QString::fromLatin1(symbol);
            writeFile("Data/Info/ASX/_" + name + ".vdi", vd::encodeCompanyInfoRecord(builders::info(name)));
            std::vector<vd::PriceRecord> bars;
            for (QDate day = last.addMonths(-1); day <= last; day = day.addDays(1))
                if (day.dayOfWeek() <= Qt::Friday)
                    bars.push_back(builders::priceBar(name, day, 2));
            builders::writePriceFile(path("Data/Price Data/ASX/_" + name + ".vdd"), bars);
        }
        vd::PortfolioEntry kept = builders::portfolio("Kept", 1000);
        for (const char* held : {"ZQA", "ZQC", "ZQF"}) {
            kept.Holdings.push_back(builders::holding(QString::fromLatin1(held), 100, 2));
            kept.Holdings.back().PortfolioNumber = 1;
            kept.Holdings.back().Transactions.push_back(
                builders::transaction(1, 1, QString::fromLatin1(held), 100, 2));
        }
        builders::writePortfolioFiles(path(kPortfolioFolder), {kept});
    }

    // Runs the program through `steps` and its answers; once `refusals`
    // refused saves have been told, makes the portfolio folder writable and
    // lets the driver past its wait. Then ends the program as the user does
    // (its signal saves as its Exit does) and gives the boxes it logged.
    QStringList run(QStringList steps, const QStringList& answers, int refusals)
    {
        steps << "lblClock";
        QFile::remove(path("boxes.log"));
        QFile::remove(path(kLifted));
        m_environment.insert("VD_TEST_PRESS_LOG", path("boxes.log"));
        QProcess program;
        startDriven(program, steps.join(u';'), answers.join(u'\n') + u'\n');
        const auto logged = [&] { return boxes().split(u'\n', Qt::SkipEmptyParts); };
        const auto refused = [&] { return logged().filter(kRefused).size(); };
        if (refusals > 0) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return refused() >= refusals || program.state() != QProcess::Running; }, kStallMs * 4))
                << logged().join(u'\n').toStdString();
            EXPECT_TRUE(setImmutable(path(kPortfolioFolder), false));
            writeFile(kLifted, {});
        }
        const QStringList log = waitWhileItGoesOn(program, logged, steps.size(), kStallMs);
        EXPECT_EQ(std::count_if(log.begin(), log.end(), isDriverStep), steps.size()) << log.join(u'\n').toStdString();
        if (program.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        if (!program.waitForFinished(kStallMs))
            end(program);
        return logged();
    }

    // Every data file, by its path relative to the installation.
    DataFiles dataFiles() const
    {
        DataFiles files;
        QDirIterator data(path("Data"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (data.hasNext()) {
            const QString file = data.next().mid(root().size() + 1);
            files[file] = readFile(file);
        }
        return files;
    }

    // The data files at the exit of a run, and after a next start that
    // does nothing; the boxes of the run.
    struct Outcome {
        DataFiles atExit;
        DataFiles atNextStart;
        QStringList boxes;
    };
    Outcome filesAtExitAndNextStart(const QStringList& steps, const QStringList& answers, int refusals)
    {
        Outcome outcome;
        outcome.boxes = run(steps, answers, refusals);
        outcome.atExit = dataFiles();
        run({}, {}, 0);
        outcome.atNextStart = dataFiles();
        return outcome;
    }

    // The same action done cleanly, once or not at all, in a fresh
    // installation of the same user: its data files at the exit.
    DataFiles cleanly(const Action& action, bool once)
    {
        QStringList steps = {"picView[1]"};
        QStringList answers;
        if (once) {
            steps = action.open;
            steps << action.store << action.close;
            answers << action.answersOfOpen << action.answersOfPress;
        }
        run(steps, answers, 0);
        return dataFiles();
    }
};

struct Case {
    Action action;
    Course course;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.action.name << ' ' << c.course.name; }

class RefusedPortfolioActions : public RefusedPortfolioAction, public testing::WithParamInterface<Case> {};

} // namespace

TEST_P(RefusedPortfolioActions, end_as_the_same_action_done_once_cleanly_or_not_at_all)
{
    const Action& action = GetParam().action;
    const Course& course = GetParam().course;
    seed();
    if (!setImmutable(path(kPortfolioFolder), true))
        GTEST_SKIP() << "this file system or this process cannot make a folder immutable";
    setImmutable(path(kPortfolioFolder), false);
    // The clean run first; then the installation as seeded again, its
    // settings store gone as before the first start.
    const DataFiles seeded = dataFiles();
    const DataFiles expected = cleanly(action, course.once);
    for (const auto& [file, bytes] : dataFiles())
        QFile::remove(path(file));
    QFile::remove(path("registry.reg"));
    for (const auto& [file, bytes] : seeded)
        writeFile(file, bytes);

    QStringList steps = action.open;
    QStringList answers = action.answersOfOpen;
    steps << action.store;
    answers << action.answersOfPress;
    for (const QString& next : course.after) {
        if (next == "store") {
            steps << action.store;
            answers << action.answersOfPress;
        } else {
            steps << (next == "lift" ? "^" + kLifted : action.close);
        }
    }
    // The clean action stored what the refused one must store, or nothing.
    const QStringList stored = fileDifferences(seeded, expected).filter(kPortfolioFolder);
    EXPECT_EQ(stored.isEmpty(), !course.once) << stored.join(u' ').toStdString();
    ASSERT_TRUE(setImmutable(path(kPortfolioFolder), true));
    const Outcome outcome = filesAtExitAndNextStart(steps, answers, course.refusals);
    EXPECT_EQ(outcome.boxes.filter(kRefused).size(), course.refusals) << outcome.boxes.join(u'\n').toStdString();
    EXPECT_EQ(fileDifferences(expected, outcome.atExit).join(", ").toStdString(), "") << "at the exit";
    EXPECT_EQ(fileDifferences(expected, outcome.atNextStart).join(", ").toStdString(), "") << "at the next start";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedPortfolioActions,
    testing::Values(Case{buy(), kCourses[0]}, Case{buy(), kCourses[1]}, Case{buy(), kCourses[2]},
                    Case{deleteHolding(), kCourses[0]}, Case{deleteHolding(), kCourses[1]},
                    Case{deleteHolding(), kCourses[2]}),
    [](const testing::TestParamInfo<Case>& info) {
        return std::string(info.param.action.name) + "_" + info.param.course.name;
    });
