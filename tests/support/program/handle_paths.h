// What a test checks of every text a program shows or writes out: a place
// is named by the path the user knows, never by an open folder's handle.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QProcess>
#include <QString>

// Fails the test for each line of `text` that names a place by an open
// folder's handle ("/proc/<pid>/fd/<number>/..."): every place shown to the
// user or written to the error output is named by the path the user knows.
// `where` says whose text it is.
inline void expectNoHandlePaths(const QString& text, const QString& where)
{
    for (const QString& line : text.split(u'\n'))
        if (line.contains(QStringLiteral("/proc/")) && line.contains(QStringLiteral("/fd/")))
            ADD_FAILURE() << where.toStdString() << " names a place by an open folder's handle: " << line.toStdString();
}

// Checks, once `program` has ended, the error output it left unread for
// handle paths; what the test reads of it afterwards is still there.
inline void expectNoHandlePathsInErrorOutput(QProcess& program, const QString& who)
{
    QObject::connect(&program, &QProcess::finished, &program, [&program, who] {
        const QProcess::ProcessChannel was = program.readChannel();
        program.setReadChannel(QProcess::StandardError);
        const QByteArray unread = program.peek(program.bytesAvailable());
        program.setReadChannel(was);
        expectNoHandlePaths(QString::fromLocal8Bit(unread), who + QStringLiteral("'s error output"));
    });
}
