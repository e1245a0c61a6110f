#include "tests/vd/shell/startup/refused_row_rule.h"

#include "tests/support/program/file_differences.h"
#include "vd/core/file_replacement_batch.h"

namespace {

// The hashes without the temporaries of replacements cut short: a place
// refused may keep one until the place is put right, and the next start
// removes it.
Hashes withoutLeftovers(Hashes hashes)
{
    std::erase_if(hashes, [](const auto& file) { return vd::FileReplacementBatch::isLeftover(file.first); });
    return hashes;
}

// What differs between `found` and `expected`, at the exit (a temporary of
// a replacement aside) and after the next start.
QStringList differencesFrom(const DataLeft& expected, const DataLeft& found)
{
    QStringList faults;
    for (const QString& fault : fileDifferences(withoutLeftovers(expected.atExit), withoutLeftovers(found.atExit)))
        faults << QStringLiteral("at the exit: ") + fault;
    for (const QString& fault : fileDifferences(expected.atNextStart, found.atNextStart))
        faults << QStringLiteral("after the next start: ") + fault;
    return faults;
}

} // namespace

const char* followUpName(FollowUp followUp)
{
    switch (followUp) {
    case FollowUp::PressedAgain: return "pressed again, the place put right";
    case FollowUp::RefusedTwiceThenExit: return "refused twice, then the exit with the place put right";
    case FollowUp::CancelThenExit: return "Cancel, then the exit with the place put right";
    }
    return "";
}

int commitStep(const QStringList& writes, const QString& commit)
{
    return static_cast<int>(writes.indexOf(commit)) + 1;
}

QStringList refusedRowFaults(FollowUp followUp, int refusedStep, int commit, const DataLeft& found,
                             const DataLeft& clean, const DataLeft& notDone)
{
    if (followUp == FollowUp::PressedAgain)
        return differencesFrom(clean, found);
    const QStringList faults = differencesFrom(notDone, found);
    if (refusedStep > commit && differencesFrom(clean, found).isEmpty())
        return {};
    return faults;
}
