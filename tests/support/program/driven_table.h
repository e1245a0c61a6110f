// Tables of process tests that drive the program through its windows: the
// log the window driver and the program's boxes share, the wait while the
// program goes on through its steps, and the rows a table reports.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

// One row of a table: passed when it has no faults, or skipped with why it
// could not be run here; what its boxes said, for a passed row's line.
struct TableRow {
    QString row;
    QStringList faults = {};
    QString skipped = {};
    QString shown = {};
};

// Tells each failed row as a failure, each skipped one with its reason,
// each passed one with what it showed (when it says), and the counts on a
// line headed `label` for `group`; `skipped` rows more could not be run.
void tellTableRows(const std::vector<TableRow>& rows, const std::string& label, const std::string& group,
                   int skipped = 0);

// Whether a line of the shared log is a step of the window driver, pressed
// or passed over.
bool isDriverStep(const QString& line);

// Waits while `program` goes on: until the log `logged` gives holds
// `steps` steps, the program has ended, or nothing new was logged for
// `stallMs`. The log at that moment.
QStringList waitWhileItGoesOn(const QProcess& program, const std::function<QStringList()>& logged, qsizetype steps,
                              int stallMs);
