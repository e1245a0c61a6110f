/*
 * Writes the files the transfer tests download, starts the server over them, and redirects
 * temporary files while a test runs. The constructor starts the server only after every file is
 * written, so a failed write shows up as isServing() being false. Redirection works through the
 * process-wide TMPDIR variable.
 */
#include "tests/dravent/served_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

namespace {

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run.
    QRandomGenerator generator(17);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

bool writeWholeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

ServedFiles::ServedFiles()
    : m_big(randomBytes(2 * 1024 * 1024))
{
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const bool written = writeWholeFile(path("updates.php"), updateList()) && writeWholeFile(path("big.bin"), m_big)
                         && writeWholeFile(path("text.txt"), "not a picture") && picture.save(path("picture.png"));
    if (written)
        m_server = std::make_unique<LocalHttpServer>(m_folder.path());
}

const QByteArray& ServedFiles::updateList()
{
    static const QByteArray list =
        QByteArray("ALL(|)_P_patch.html(|)A patch(|)<p>Fixes</p>\r\n").repeated(2000);
    return list;
}

RedirectedTempFolder::RedirectedTempFolder()
    : m_previous(qgetenv("TMPDIR"))
    , m_hadPrevious(qEnvironmentVariableIsSet("TMPDIR"))
{
    pointAt(m_folder.path());
}

RedirectedTempFolder::~RedirectedTempFolder()
{
    // An unset and an empty variable both read as an empty array, so the flag decides between
    // restoring and unsetting.
    if (m_hadPrevious)
        qputenv("TMPDIR", m_previous);
    else
        qunsetenv("TMPDIR");
}

QStringList RedirectedTempFolder::files() const
{
    return QDir(m_folder.path()).entryList(QDir::Files);
}

void RedirectedTempFolder::pointAt(const QString& folder)
{
    qputenv("TMPDIR", QFile::encodeName(folder));
}

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
