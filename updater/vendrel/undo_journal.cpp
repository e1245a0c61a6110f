#include "updater/vendrel/undo_journal.h"

#include "platform/ui/platform_message_box.h"
#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/modFileManip.h"
#include "vd/core/record_file.h"
#include "vd/core/seams_context.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

UndoJournal::UndoJournal(PatchFolders folders)
    : m_folders(std::move(folders))
    , m_folder(m_folders.undo)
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

// The undo folder is refused when it, or a folder above it, is a link or
// another user's: its kept copies and journal would be read, written and
// deleted outside the installation.
void UndoJournal::checkFolder() const
{
    if (const auto folder = vd::GuardedFolder::open(m_folders.program, m_folder); !folder.isOpen())
        throw std::runtime_error(folder.refusal().toStdString());
}

void UndoJournal::clearFolder() const
{
    checkFolder();
    // Flushed, so that a power cut after a patch went through never brings
    // its record back to be rolled back at the next start.
    const vd::FileSteps& steps = vd::seams().Files;
    for (const QString& name : QDir(m_folder).entryList(QDir::Files | QDir::Hidden))
        steps.remove(m_folder + name);
    if (!steps.syncFolder(m_folder))
        throw std::runtime_error("Path/File access error: " + m_folder.toStdString());
}

void UndoJournal::begin()
{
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

bool UndoJournal::isKeptCopy(const QString& path) const
{
    static const QRegularExpression keptName(QStringLiteral("^kept[0-9]+$"));
    const QFileInfo copy(path);
    return copy.isAbsolute() && copy.absolutePath() + QLatin1Char('/') == m_folder
           && keptName.match(copy.fileName()).hasMatch() && !copy.isSymLink();
}

std::optional<QString> UndoJournal::foreignPathIn(const QList<QStringList>& steps) const
{
    for (const QStringList& fields : steps) {
        const bool known = (fields.size() == 2 && (fields[0] == kCreated || fields[0] == kFolder))
                           || (fields.size() == 3 && fields[0] == kKept);
        if (!known)
            return fields.join(QLatin1Char(' '));
        if (!reachableByInstructions(fields[1], m_folders))
            return fields[1];
        if (fields[0] == kKept && !isKeptCopy(fields[2]))
            return fields[2];
    }
    return std::nullopt;
}

void UndoJournal::setAside(const QString& foreignPath)
{
    const QString refused = m_folder + QStringLiteral("Refused/");
    const QString kept = refused + QStringLiteral("journal-%1.txt")
                                       .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")));
    const bool moved = QDir().mkpath(refused) && QFile::rename(journalPath(), kept);
    if (!moved)
        QFile::remove(journalPath());
    platform::ui::platformMessageBox(
        QStringLiteral("The record of an unfinished update names a path outside the program folder and was not "
                       "used: %1\n%2")
            .arg(foreignPath, moved ? QStringLiteral("It was set aside as ") + kept
                                    : QStringLiteral("It could not be set aside and was deleted.")),
        QStringLiteral("Update Error"));
}

void UndoJournal::rollBack()
{
    checkFolder();
    QFile file(journalPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    QList<QStringList> steps;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        steps << line.split(QLatin1Char('\t'));
    file.close();
    if (const std::optional<QString> foreign = foreignPathIn(steps)) {
        setAside(*foreign);
        return;
    }
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        const QStringList& fields = *step;
        if (fields[0] == kCreated)
            QFile::remove(fields[1]);
        else if (fields[0] == kFolder)
            QDir().rmdir(fields[1]);
        else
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
