// A portfolio save interrupted anywhere, by a kill or by a failing write,
// rename or removal: the folder always loads as exactly the old or the new
// set, and the load leaves nothing of the interrupted save behind.
#include "tests/vd/portfolio/portfolio_market.h"
#include "tests/vd/portfolio/two_states.h"

#include "vd/core/core_context.h"
#include "vd/core/file_set.h"
#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/seams_context.h"
#include "vd/core/unusable_place.h"
#include "vd/market_data/market_data_context.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <random>
#include <stdexcept>
#include <thread>

namespace interrupted_save_test {
using namespace vd;

namespace {

class InterruptedSave : public PortfolioMarket {
protected:
    void SetUp() override
    {
        PortfolioMarket::SetUp();
        states[0] = two_states::state(0);
        states[1] = two_states::state(1);
        marketData().messageBox = [this](const QString& text, const QString&) { messages << text; };
    }
    void TearDown() override
    {
        seams().Files = FileSteps::real();
        PortfolioMarket::TearDown();
    }
    void save(int which)
    {
        portfolios().PortfolioList = states[which];
        modPortfolio::PORTFOLIO_Save();
    }
    // Loads the folder as the next start would: which state it holds, -1 for neither.
    int loadedState()
    {
        modPortfolio::ClearPortfolioList();
        modPortfolio::Startup_Portfolios();
        for (int which : {0, 1})
            if (portfolios().PortfolioList == states[which])
                return which;
        return -1;
    }
    // After a load the folder holds the three files and nothing else.
    QStringList folderContents() const
    {
        return QDir(core().PortfolioPath).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    PortfolioListType states[2];
    QStringList messages;
};

const QStringList kThreeFiles = {"Portfolio.vde", "Portfolio.vdp", "Portfolio.vdt"};

// Steps that count every call and fail those from the `failFrom`-th to the
// `failTo`-th; the failing step does nothing.
FileSteps countedSteps(int& count, int failFrom, int failTo)
{
    const FileSteps real = FileSteps::real();
    auto fails = [&count, failFrom, failTo] {
        ++count;
        return count >= failFrom && count <= failTo;
    };
    FileSteps counted = real;
    counted.writeFlushed = [=](const QString& path, const QByteArray& bytes) {
        return !fails() && real.writeFlushed(path, bytes);
    };
    counted.rename = [=](const QString& from, const QString& to) { return !fails() && real.rename(from, to); };
    counted.remove = [=](const QString& path) { return !fails() && real.remove(path); };
    counted.syncFolder = [=](const QString& folder) { return !fails() && real.syncFolder(folder); };
    // The same steps in the portfolio folder opened through its guard.
    counted.writeFlushedIn = [=](const GuardedFolder& folder, const QString& name, const QByteArray& bytes) {
        return !fails() && real.writeFlushedIn(folder, name, bytes);
    };
    counted.renameBetween = [=](const GuardedFolder& from, const QString& name, const GuardedFolder& to,
                                const QString& newName) { return !fails() && real.renameBetween(from, name, to, newName); };
    counted.removeIn = [=](const GuardedFolder& folder, const QString& name) {
        return !fails() && real.removeIn(folder, name);
    };
    counted.flushFolder = [=](const GuardedFolder& folder) { return !fails() && real.flushFolder(folder); };
    return counted;
}

} // namespace

TEST_F(InterruptedSave, a_save_killed_at_random_moments_loads_as_the_old_or_the_new_set)
{
    save(0);
    std::mt19937 random(41);
    std::bernoulli_distribution waitForAnotherSave(0.5);
    int seen[2] = {0, 0};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        QProcess child;
        child.start(QStringLiteral(SAVE_LOOP_HELPER), {core().PortfolioPath, root()});
        auto nextLine = [&child] {
            while (!child.canReadLine())
                if (!child.waitForReadyRead(20'000))
                    return QByteArray();
            return child.readLine().trimmed();
        };
        ASSERT_EQ(nextLine(), "saving");
        // The first save, timed: how long one save takes on this machine now.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(nextLine(), "saved");
        const auto oneSave =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        // The kill falls anywhere in the second save (state 0) or the third (state 1).
        if (waitForAnotherSave(random)) {
            ASSERT_EQ(nextLine(), "saved");
        }
        std::uniform_int_distribution<std::int64_t> delay(0, oneSave.count() * 5 / 4);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(20'000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();
        const int loaded = loadedState();
        ASSERT_NE(loaded, -1);
        ++seen[loaded];
        ASSERT_EQ(folderContents(), kThreeFiles);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The kills fell across saves of both states.
    EXPECT_GT(seen[0], 10);
    EXPECT_GT(seen[1], 10);
}

TEST_F(InterruptedSave, a_save_whose_nth_step_fails_loads_as_the_old_or_the_new_set)
{
    int steps = 0;
    save(0);
    seams().Files = countedSteps(steps, 0, -1);
    save(1);
    const int stepsOfOneSave = steps;
    ASSERT_GE(stepsOfOneSave, 6); // at least a write and a rename for each file

    // The n-th step alone fails (a passing fault), or it and every later one (a disk gone bad).
    for (bool everyLaterFails : {false, true}) {
        int seen[2] = {0, 0};
        for (int n = 1; n <= stepsOfOneSave; ++n) {
            SCOPED_TRACE(testing::Message() << "step " << n << (everyLaterFails ? " and later" : " alone"));
            seams().Files = FileSteps::real();
            save(0);
            steps = 0;
            seams().Files = countedSteps(steps, n, everyLaterFails ? INT_MAX : n);
            bool failed = false;
            try {
                // Inside an action: the save's own handler passes the place
                // error on, as it does to the handler of the user's action.
                const HandlerDepth action;
                save(1);
            } catch (const UnusablePlace&) {
                failed = true;
            }
            seams().Files = FileSteps::real();
            const int loaded = loadedState();
            ASSERT_NE(loaded, -1);
            // A save reports a failure exactly when the old set stands: a
            // committed set whose moves the load finished is saved.
            EXPECT_EQ(failed, loaded == 0);
            ++seen[loaded];
            EXPECT_EQ(folderContents(), kThreeFiles);
        }
        // Failures before the commit keep the old set, after it the new one rolls forward.
        EXPECT_GT(seen[0], 0);
        EXPECT_GT(seen[1], 0);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(InterruptedSave, removing_the_last_portfolio_removes_the_three_files_all_or_nothing)
{
    int steps = 0;
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        seams().Files = FileSteps::real();
        save(0);
        steps = 0;
        seams().Files = countedSteps(steps, n, n);
        modPortfolio::ClearPortfolioList();
        try {
            const HandlerDepth action;
            modPortfolio::PORTFOLIO_Save();
        } catch (const UnusablePlace&) {
        }
        seams().Files = FileSteps::real();
        modPortfolio::Startup_Portfolios();
        const bool old = portfolios().PortfolioList == states[0];
        EXPECT_TRUE(old || portfolios().PortfolioList.size() == 1u);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}
} // namespace interrupted_save_test
