/*
 * Gives each test a fresh temporary folder, points the registry variable into it, and resolves
 * relative paths against it. The folder exists only between SetUp and TearDown, so the path and
 * file helpers must be called within that span.
 */
#include "tests/support/temp_installation_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

void TempInstallationFolder::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    qputenv("VENDREL_REGISTRY", path(QStringLiteral("registry.reg")).toUtf8());
}

void TempInstallationFolder::TearDown()
{
    if (HasFailure()) {
        // Must come before the reset below, whose destructor would otherwise delete the folder.
        m_dir->setAutoRemove(false);
        std::printf("Kept the installation folder of the failed test: %s\n", qPrintable(root()));
    }
    m_dir.reset();
}

QString TempInstallationFolder::root() const { return m_dir->path(); }

QString TempInstallationFolder::path(const QString& relative) const
{
    return m_dir->path() + QLatin1Char('/') + relative;
}

void TempInstallationFolder::writeFile(const QString& relative, const QByteArray& contents) const
{
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QByteArray TempInstallationFolder::readFile(const QString& relative) const
{
    QFile file(path(relative));
    // A file that cannot be opened reads the same as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void TempInstallationFolder::giveTo(unsigned id) const
{
    ::lchown(QFile::encodeName(root()).constData(), id, id);
    // The iterator does not yield the root, hence its own lchown above; links are changed
    // themselves, not their targets.
    QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ::lchown(QFile::encodeName(it.next()).constData(), id, id);
}
