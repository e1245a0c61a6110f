#include "updater/vendrel/undo_journal.h"

#include "vd/core/modFileManip.h"
#include "vd/core/record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace vendrel {

namespace {
// Journal lines: "K<tab>original<tab>copy" a kept file, "C<tab>path" a
// created file, "F<tab>path" a created folder.
constexpr QChar kKept = u'K';
constexpr QChar kCreated = u'C';
constexpr QChar kFolder = u'F';
const QString kJournalName = QStringLiteral("journal.txt");

// Puts a kept copy back; a file that cannot be put back does not stop the
// others.
void restoreCopy(const QString& copy, const QString& original)
{
    QDir().mkpath(QFileInfo(original).absolutePath());
    try {
        vd::modFileManip::copyReplacing(copy, original);
    } catch (const std::runtime_error&) {
    }
}
} // namespace

UndoJournal::UndoJournal(QString folder)
    : m_folder(std::move(folder))
{
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

QString UndoJournal::journalPath() const
{
    return m_folder + kJournalName;
}

bool UndoJournal::pending() const
{
    return QFileInfo::exists(journalPath());
}

void UndoJournal::clearFolder() const
{
    QDir folder(m_folder);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);
}

void UndoJournal::begin()
{
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error("Path not found: " + m_folder.toStdString());
    clearFolder();
    m_lines.clear();
    m_seen.clear();
    append(QString());
}

void UndoJournal::append(const QString& line)
{
    if (!line.isEmpty())
        m_lines << line;
    if (!vd::rewriteFileAtomically(journalPath(), (m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()))
        throw std::runtime_error("Path/File access error: " + journalPath().toStdString());
}

void UndoJournal::beforeWrite(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (m_seen.contains(absolute))
        return;
    m_seen << absolute;
    if (!QFileInfo::exists(absolute)) {
        append(QString(kCreated) + QLatin1Char('\t') + absolute);
        return;
    }
    const QString copy = m_folder + QStringLiteral("kept%1").arg(m_lines.size());
    QFile::remove(copy);
    if (!QFile::copy(absolute, copy))
        throw std::runtime_error("Path/File access error: " + absolute.toStdString());
    append(QString(kKept) + QLatin1Char('\t') + absolute + QLatin1Char('\t') + copy);
}

void UndoJournal::folderCreated(const QString& path)
{
    append(QString(kFolder) + QLatin1Char('\t') + QFileInfo(path).absoluteFilePath());
}

void UndoJournal::rollBack()
{
    QFile file(journalPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    file.close();
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QStringList fields = line->split(QLatin1Char('\t'));
        if (fields.size() < 2)
            continue;
        if (fields[0] == kCreated)
            QFile::remove(fields[1]);
        else if (fields[0] == kFolder)
            QDir().rmdir(fields[1]);
        else if (fields[0] == kKept && fields.size() == 3)
            restoreCopy(fields[2], fields[1]);
    }
    commit();
}

void UndoJournal::commit()
{
    clearFolder();
    m_lines.clear();
    m_seen.clear();
}

} // namespace vendrel
