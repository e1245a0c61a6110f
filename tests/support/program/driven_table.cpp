/*
 * Reports table rows to GoogleTest and the console, and waits on a running program by polling its
 * log. The wait counts the log lines that isDriverStep accepts, while a new line of either kind
 * extends it.
 */
#include "tests/support/program/driven_table.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <iostream>

void tellTableRows(const std::vector<TableRow>& rows, const std::string& label, const std::string& group, int skipped)
{
    int passed = 0;
    int failed = 0;
    for (const TableRow& row : rows) {
        // A skip reason wins over faults: a row holding both counts as skipped and raises no
        // failure.
        if (!row.skipped.isEmpty()) {
            ++skipped;
            std::cout << "[ SKIPPED  ] " << row.row.toStdString() << ": " << row.skipped.toStdString() << "\n";
        } else if (row.faults.isEmpty()) {
            ++passed;
            if (!row.shown.isEmpty())
                std::cout << "[ PASSED   ] " << row.row.toStdString() << ": " << row.shown.toStdString() << "\n";
        } else {
            ++failed;
            ADD_FAILURE() << row.row.toStdString() << ": " << row.faults.join(QStringLiteral("; ")).toStdString();
        }
    }
    std::cout << "[ " << label << " ] " << group << ": " << passed + failed + skipped << " rows, " << passed
              << " passed, " << failed << " failed, " << skipped << " skipped\n";
}

bool isDriverStep(const QString& line)
{
    return line.startsWith(QStringLiteral("pressed\t")) || line.startsWith(QStringLiteral("passed over\t"));
}

QStringList waitWhileItGoesOn(const QProcess& program, const std::function<QStringList()>& logged, qsizetype steps,
                              int stallMs)
{
    const auto stepCount = [](const QStringList& log) { return std::count_if(log.begin(), log.end(), isDriverStep); };
    // Each line logged gives it a stall's time more.
    QStringList log;
    // No log size equals -1, so the first wait ends at once, even on an empty log, and sets the
    // baseline. If that is 3 lines, a fourth starts a fresh wait of stallMs.
    for (qsizetype lines = -1;;) {
        // qWaitFor processes events between checks, which lets the state of the program update.
        const bool moved = QTest::qWaitFor(
            [&] {
                log = logged();
                return stepCount(log) == steps || program.state() != QProcess::Running || log.size() != lines;
            },
            stallMs);
        if (!moved || stepCount(log) == steps || program.state() != QProcess::Running)
            return log;
        lines = log.size();
    }
}
