#include "updater/vendrel/undo_journal.h"

#include "platform/ui/platform_message_box.h"
#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"
#include "vd/core/unusable_place.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <stdexcept>
#include <string>

namespace vendrel {

namespace {
// Journal lines: "K<tab>file<tab>copy" a kept file, "C<tab>file" a created
// file, "F<tab>folder" a created folder, "D<tab>patch<tab>revision
// name<tab>revision" the completion (always the last line).
constexpr QChar kKept = u'K';
constexpr QChar kCreated = u'C';
constexpr QChar kFolder = u'F';
constexpr QChar kDone = u'D';
const QString kJournalName = QStringLiteral("journal.txt");
const QString kJournalTemporary = kJournalName + updater::kPartialSuffix;
const QString kRefusedFolder = QStringLiteral("Refused");

// A line of the completion's shape; what it names is checked against the
// update folder and the revisions before it counts (see modUpdate).
bool isCompletion(const QStringList& fields)
{
    return fields.size() == 4 && fields[0] == kDone;
}

// The longest name one level of a path may have.
bool fitsInAFolderEntry(const QString& relative)
{
    const QStringList levels = relative.split(QLatin1Char('/'));
    return std::all_of(levels.begin(), levels.end(),
                       [](const QString& level) { return QFile::encodeName(level).size() <= NAME_MAX; });
}

bool holdsControl(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// Long names are cut for the box that shows them.
QString shown(const QString& name)
{
    constexpr qsizetype kShownLength = 80;
    return name.size() <= kShownLength ? name : name.left(kShownLength) + QStringLiteral("...");
}
} // namespace

UndoJournal::UndoJournal(PatchFolders folders)
    : m_folders(std::move(folders))
    , m_program(m_folders.program)
    , m_folder(m_folders.undo)
    , m_undoRelative(QDir::cleanPath(QDir(m_folders.program).relativeFilePath(m_folders.undo)))
{
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

// Looks by path: it only decides whether the record is to be read, which
// then goes through the open folder.
bool UndoJournal::pending() const
{
    const QFileInfo journal(m_folder + kJournalName);
    return journal.exists() || journal.isSymLink();
}

// The undo folder is opened once, at its first use, through its guard: it
// is refused when it, or a folder above it, is a link, another user's or
// writable by others, since its kept copies and journal would be read,
// written and deleted outside the installation. Everything in it then goes
// through the open folder, so a link swapped in while the patch runs leads
// nowhere.
const vd::GuardedFolder& UndoJournal::folder() const
{
    if (!m_undo.isOpen()) {
        m_undo = vd::GuardedFolder::open(m_folders.program, m_folder);
        if (!m_undo.isOpen())
            throw std::runtime_error(m_undo.refusal().toStdString());
    }
    return m_undo;
}

// Removes every entry but the folder of set-aside journals, links and
// leftover temporary files included: the journal first, so that it never
// names a kept copy that is gone. Flushed, so that a power cut after a patch
// went through never brings its record back to be rolled back at the next
// start.
void UndoJournal::clearFolder() const
{
    const vd::FileSteps& steps = vd::seams().Files;
    if (folder().exists(kJournalName) && (!steps.removeIn(folder(), kJournalName) || !steps.flushFolder(folder())))
        throw std::runtime_error("Path/File access error: " + m_folder.toStdString());
    bool cleared = true;
    for (const std::string& entry : vd::posix_file::entryNames(folder().descriptor())) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(entry));
        if (!folder().isSubfolder(name))
            cleared = steps.removeIn(folder(), name) && cleared;
    }
    if (!cleared || !steps.flushFolder(folder()))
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
    const QByteArray bytes = (m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (!updater::writeReplacing(folder(), kJournalName, kJournalTemporary, bytes))
        throw vd::unwritableFileIn(folder(), kJournalName, errno);
}

void UndoJournal::beforeWrite(const QString& relative, const vd::GuardedFolder& place, const QString& name)
{
    if (m_seen.contains(relative))
        return;
    if (!place.exists(name)) {
        m_seen << relative;
        append(QString(kCreated) + QLatin1Char('\t') + relative);
        return;
    }
    // The file that cannot be read is told as the program's file, the copy
    // that cannot be written (a full disk) as the undo folder's.
    struct stat info {};
    const vd::posix_file::Descriptor source = vd::openPlainFileIn(place, name, info);
    const QString copy = QStringLiteral("kept%1").arg(m_lines.size());
    // The copy reaches the disk before the record names it.
    vd::posix_file::CopySide failed = vd::posix_file::CopySide::Writing;
    if (!updater::copyReplacing(source.get(), folder(), copy, copy + updater::kCopyingSuffix, info.st_mode & 07777,
                                &failed))
        throw failed == vd::posix_file::CopySide::Reading ? vd::unreadableFileIn(place, name, errno)
                                                          : vd::unwritableFileIn(folder(), copy, errno);
    m_seen << relative;
    append(QString(kKept) + QLatin1Char('\t') + relative + QLatin1Char('\t') + copy);
}

void UndoJournal::folderCreated(const QString& relative)
{
    append(QString(kFolder) + QLatin1Char('\t') + relative);
}

void UndoJournal::complete(const PatchCompletion& completion)
{
    append(QStringList{QString(kDone), completion.patch, completion.revisionName, QString::number(completion.revision)}
               .join(QLatin1Char('\t')));
}

std::optional<QList<QStringList>> UndoJournal::readSteps() const
{
    const vd::posix_file::Descriptor fd(folder().openFile(kJournalName, O_RDONLY | O_NONBLOCK));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    QList<QStringList> steps;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        steps << line.split(QLatin1Char('\t'));
    return steps;
}

std::optional<RecordedCompletion> UndoJournal::recordedCompletion()
{
    const std::optional<QList<QStringList>> steps = readSteps();
    if (!steps || steps->isEmpty() || refusalOf(*steps) || !isCompletion(steps->last()))
        return std::nullopt;
    const QStringList& done = steps->last();
    return RecordedCompletion{done[1], done[2], done[3]};
}

std::optional<QString> UndoJournal::refusalOf(const QList<QStringList>& steps) const
{
    static const QRegularExpression keptName(QStringLiteral("^kept[0-9]+$"));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QStringList& fields = steps[i];
        if (i == steps.size() - 1 && isCompletion(fields))
            continue;
        const bool known = (fields.size() == 2 && (fields[0] == kCreated || fields[0] == kFolder))
                           || (fields.size() == 3 && fields[0] == kKept);
        if (!known)
            return QStringLiteral("holds a line the launcher does not write: ") + shown(fields.join(QLatin1Char(' ')));
        if (const std::optional<QString> why = nameRefusal(fields[1]))
            return *why;
        if (fields[0] == kKept && (!keptName.match(fields[2]).hasMatch() || !folder().isFile(fields[2])))
            return QStringLiteral("names a kept copy that is not in the undo folder: ") + shown(fields[2]);
    }
    return std::nullopt;
}

std::optional<QString> UndoJournal::nameRefusal(const QString& relative) const
{
    if (relative.startsWith(QLatin1Char('/')) && vd::GuardedFolder::liesBelow(m_folders.program, relative))
        return QStringLiteral("was written by an earlier version of the launcher, which named files by their full "
                              "path: ")
               + shown(relative);
    if (holdsControl(relative))
        return QStringLiteral("names a file with a control character in its name: ") + shown(relative);
    if (!fitsInAFolderEntry(relative))
        return QStringLiteral("names a file whose name is too long for a folder entry: ") + shown(relative);
    if (programFileName(relative) != relative)
        return QStringLiteral("names a path outside the program folder: ") + shown(relative);
    if (relative == m_undoRelative || relative.startsWith(m_undoRelative + QLatin1Char('/')))
        return QStringLiteral("names a file of the undo folder itself: ") + shown(relative);
    return std::nullopt;
}

// Leftovers that cannot be removed keep nothing from starting: the next
// patch clears the folder before it begins, and says so when it cannot.
void UndoJournal::clearLeftovers()
{
    const vd::GuardedFolder undo = vd::GuardedFolder::openExisting(m_folders.program, m_folder);
    if (!undo.isOpen() || undo.exists(kJournalName) || undo.fileNames().isEmpty())
        return;
    try {
        clearFolder();
    } catch (const std::runtime_error&) {
    }
}

void UndoJournal::refuse(const QString& why)
{
    setAside(why + QStringLiteral(" It was not used."));
}

void UndoJournal::setAside(const QString& why)
{
    const QString keptName = QStringLiteral("journal-%1.txt")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")));
    const QString kept = m_folder + kRefusedFolder + QLatin1Char('/') + keptName;
    const bool moved = folder().renameInto(kJournalName, folder().subfolder(kRefusedFolder), keptName);
    const bool removed = !moved && folder().removeFile(kJournalName);
    platform::ui::platformMessageBox(
        QStringLiteral("The record of an unfinished update %1\n%2")
            .arg(why, moved     ? QStringLiteral("It was set aside as ") + kept
                          : removed ? QStringLiteral("It could not be set aside and was deleted.")
                                    : QStringLiteral("It could be neither set aside nor deleted.")),
        QStringLiteral("Update Error"));
}

bool UndoJournal::undo(const QStringList& step) const
{
    const vd::FileSteps& steps = vd::seams().Files;
    if (step[0] == kDone)
        return true;
    if (step[0] == kKept) {
        // Folders removed since are made again, never writable by others.
        const ProgramEntry entry = m_program.entry(step[1], true);
        const std::optional<mode_t> mode = updater::plainFileMode(folder(), step[2]);
        // A file that cannot be put back does not stop the others.
        return entry.reached() && mode
               && updater::copyReplacing(folder(), step[2], entry.folder(), entry.name, entry.name + updater::kCopyingSuffix,
                                         *mode);
    }
    const ProgramEntry entry = m_program.entry(step[1]);
    if (entry.missing)
        return true; // gone with its folder
    if (!entry.reached())
        return false;
    if (step[0] == kCreated)
        return !entry.folder().isSubfolder(entry.name) && steps.removeIn(entry.folder(), entry.name)
               && steps.flushFolder(entry.folder());
    // A created folder goes only when it is empty again.
    ::unlinkat(entry.folder().descriptor(), QFile::encodeName(entry.name).constData(), AT_REMOVEDIR);
    return true;
}

void UndoJournal::rollBack()
{
    // A link or folder at the journal's name was not written by the
    // launcher: it is moved aside whole, never followed.
    if (folder().exists(kJournalName) && !folder().isFile(kJournalName)) {
        setAside(QStringLiteral("is not a plain file and was not used."));
        return;
    }
    const std::optional<QList<QStringList>> steps = readSteps();
    if (!steps)
        return;
    if (const std::optional<QString> why = refusalOf(*steps)) {
        refuse(why->endsWith(QLatin1Char('.')) ? *why : *why + QLatin1Char('.'));
        return;
    }
    QStringList unreached;
    for (auto step = steps->crbegin(); step != steps->crend(); ++step) {
        if (!undo(*step))
            unreached << (*step)[1];
    }
    commit();
    if (!unreached.isEmpty())
        platform::ui::platformMessageBox(
            QStringLiteral("These files of the program folder could not be put back as they were before the update, "
                           "since a folder on their way is a link, another user's or open to others; they were left "
                           "as they are:\n%1")
                .arg(unreached.join(QLatin1Char('\n'))),
            QStringLiteral("Update Error"));
}

void UndoJournal::commit()
{
    clearFolder();
    m_lines.clear();
    m_seen.clear();
}

} // namespace vendrel
