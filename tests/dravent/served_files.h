// The files the transfer tests download, in a temporary folder served over
// HTTP on the loopback interface, and a temporary folder of the test's own
// that downloads go to (TMPDIR points at it while it lives).
#pragma once

#include "tests/support/local_http_server.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ServedFiles {
public:
    // An update list of about 100 KB ("updates.php"), 2 MB of random bytes
    // ("big.bin"), a 7 x 5 picture ("picture.png") and a text that is no
    // picture ("text.txt").
    ServedFiles();

    bool isServing() const { return m_server && m_server->isRunning(); }
    QString url(const QString& file) const { return m_server->url(file); }
    QString path(const QString& file) const { return m_folder.filePath(file); }

    static const QByteArray& updateList();
    const QByteArray& big() const { return m_big; }

private:
    QTemporaryDir m_folder;
    QByteArray m_big;
    std::unique_ptr<LocalHttpServer> m_server;
};

class RedirectedTempFolder {
public:
    RedirectedTempFolder();
    ~RedirectedTempFolder();

    QString path() const { return m_folder.path(); }
    // The files that reads have left there.
    QStringList files() const;
    // Points TMPDIR elsewhere (back here with path()).
    static void pointAt(const QString& folder);

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
    bool m_hadPrevious;
};

QByteArray readWholeFile(const QString& path);
