// The rule by which the refused-write table judges a row, fed with the data
// that a dialog changing memory outside its action leaves: the exit's save
// then stores what the box called not saved.
#include "tests/vd/shell/startup/refused_row_rule.h"

#include "vd/core/file_replacement_batch.h"

#include <gtest/gtest.h>

namespace {

// A portfolio renamed: its set's files written beside the old ones, the
// commit marker renamed into place, the files moved over the old ones and
// the marker removed.
const QStringList kPortfolioRenameWrites = {
    QStringLiteral("create Portfolio Data/ASX/Portfolio.vdp.saving"),
    QStringLiteral("create Portfolio Data/ASX/Portfolio.vde.saving"),
    QStringLiteral("create Portfolio Data/ASX/Portfolio.vdt.saving"),
    QStringLiteral("create Portfolio Data/ASX/Portfolio.commit.saving"),
    QStringLiteral("rename Portfolio Data/ASX/Portfolio.commit"),
    QStringLiteral("rename Portfolio Data/ASX/Portfolio.vdp"),
    QStringLiteral("rename Portfolio Data/ASX/Portfolio.vde"),
    QStringLiteral("rename Portfolio Data/ASX/Portfolio.vdt"),
    QStringLiteral("remove Portfolio Data/ASX/Portfolio.commit"),
};
const QString kCommit = QStringLiteral("rename Portfolio Data/ASX/Portfolio.commit");

const QString kPortfolios = QStringLiteral("Portfolio Data/ASX/Portfolio.vdp");
const QString kHoldings = QStringLiteral("Portfolio Data/ASX/Portfolio.vde");

DataLeft same(const Hashes& data)
{
    return {data, data};
}

// The seed's portfolios and holdings, and the same with the second
// portfolio renamed and a holding deleted.
const Hashes kSeeded = {{kPortfolios, "Second"}, {kHoldings, "ZQA ZQC ZQD"}};
const Hashes kRenamed = {{kPortfolios, "Renamed"}, {kHoldings, "ZQA ZQC ZQD"}};
const Hashes kDeleted = {{kPortfolios, "Second"}, {kHoldings, "ZQA ZQD"}};

// The commit is the step named, whole: not the marker's removal after it,
// nor a step of which it is a part; the first, where the program saves the
// set again after the action.
TEST(RefusedWriteTableRule, the_commit_is_the_first_step_named_whole)
{
    EXPECT_EQ(commitStep(kPortfolioRenameWrites, kCommit), 5);
    EXPECT_EQ(commitStep(kPortfolioRenameWrites + kPortfolioRenameWrites, kCommit), 5);
    EXPECT_EQ(commitStep(kPortfolioRenameWrites, QStringLiteral("remove Portfolio Data/ASX/Portfolio.commit")), 9);
    EXPECT_EQ(commitStep(kPortfolioRenameWrites, QStringLiteral("rename Portfolio Data/ASX/Portfolio")), 0);
    EXPECT_EQ(commitStep(kPortfolioRenameWrites, QString()), 0);
}

struct RowCase {
    const char* what;
    FollowUp followUp;
    int refusedStep;
    Hashes clean;
    DataLeft found;
    bool passes;
};

TEST(RefusedWriteTableRule, a_row_accepts_the_action_done_once_only_after_its_commit)
{
    const int commit = commitStep(kPortfolioRenameWrites, kCommit);
    const Hashes renamedWithTemporary = [] {
        Hashes data = kRenamed;
        data[vd::FileReplacementBatch::temporaryName(kPortfolios)] = "Renamed";
        return data;
    }();
    const std::vector<RowCase> cases = {
        // A Rename kept nowhere: the exit's save stores it.
        {"rename kept nowhere, refused at the first write, cancelled", FollowUp::CancelThenExit, 1, kRenamed,
         same(kRenamed), false},
        {"rename kept nowhere, refused at the commit, refused twice", FollowUp::RefusedTwiceThenExit, commit,
         kRenamed, same(kRenamed), false},
        // A Delete that erases in place: the same at every write up to the commit.
        {"delete in place, refused before the commit, cancelled", FollowUp::CancelThenExit, commit - 1, kDeleted,
         same(kDeleted), false},
        {"delete in place, refused before the commit, refused twice", FollowUp::RefusedTwiceThenExit, 2, kDeleted,
         same(kDeleted), false},
        {"refused before the commit, left not done", FollowUp::CancelThenExit, commit, kRenamed, same(kSeeded), true},
        {"refused after the commit, done once", FollowUp::RefusedTwiceThenExit, commit + 1, kRenamed,
         same(kRenamed), true},
        {"refused after the commit, put back", FollowUp::CancelThenExit, commit + 1, kRenamed, same(kSeeded), true},
        {"refused after the commit, a temporary left at the exit", FollowUp::CancelThenExit, commit + 1, kRenamed,
         {renamedWithTemporary, kRenamed}, true},
        {"refused after the commit, done at the exit but not after the next start", FollowUp::CancelThenExit,
         commit + 1, kRenamed, {kRenamed, kSeeded}, false},
        {"refused after the commit, one file of two placed", FollowUp::RefusedTwiceThenExit, commit + 2,
         {{kPortfolios, "Renamed"}, {kHoldings, "ZQA ZQD"}}, same(kRenamed), false},
        {"pressed again, done once", FollowUp::PressedAgain, 1, kRenamed, same(kRenamed), true},
        {"pressed again, not done", FollowUp::PressedAgain, commit + 1, kRenamed, same(kSeeded), false},
    };
    for (const RowCase& row : cases) {
        const QStringList faults =
            refusedRowFaults(row.followUp, row.refusedStep, commit, row.found, same(row.clean), same(kSeeded));
        EXPECT_EQ(faults.isEmpty(), row.passes) << row.what << ": " << faults.join(QStringLiteral("; ")).toStdString();
    }
}

} // namespace
