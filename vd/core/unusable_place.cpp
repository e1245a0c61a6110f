/*
 * Turns a file or folder that cannot be used into an UnusablePlace error and brings it to the
 * user. Builders word the error from an errno value or from the folder guard's refusal, and the
 * fail functions throw it. The tell functions show it in a box, or add its text to a list in
 * seams() while a CollectedPlaces gathers. The small scope classes share that seams() state:
 * constructors save or create a value and destructors restore or drop it, so they must end in the
 * reverse order of their construction.
 */
#include "vd/core/unusable_place.h"

#include "platform/shell/display_loss.h"
#include "platform/ui/platform_message_box.h"
#include "vd/core/damaged_file.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/seams_context.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

namespace vd {

// The base class gets only the problem, so what() lacks the notDone sentence; text() has both.
UnusablePlace::UnusablePlace(Kind kind, QString place, QString cause, const QString& problem, QString notDone)
    : std::runtime_error(problem.toStdString())
    , m_kind(kind), m_place(std::move(place)), m_cause(std::move(cause)), m_problem(problem), m_notDone(std::move(notDone))
{
}

QString UnusablePlace::text() const { return m_notDone.isEmpty() ? m_problem : m_problem + u' ' + m_notDone; }

UnusablePlace UnusablePlace::saying(QString notDone) const
{
    return UnusablePlace(m_kind, m_place, m_cause, m_problem, std::move(notDone));
}

UnusablePlace refusedFolderPlace(const GuardedFolder& folder, const QString& notDone)
{
    // The refusal serves as cause and as whole problem sentence; text() never adds the cause, so
    // it is not shown twice.
    return UnusablePlace(UnusablePlace::Kind::Folder, folder.shownPath(), folder.refusal(), folder.refusal(), notDone);
}

UnusablePlace unwritableFolderPlace(const QString& folder, int error, const QString& notDone)
{
    // The guard is asked first, because its refusal says more than the errno value of the failed
    // write.
    if (const GuardedFolder reached = GuardedFolder::reach(installationFolder(), folder); !reached.isOpen())
        return refusedFolderPlace(reached, notDone);
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    const QString cause = QString::fromLocal8Bit(std::strerror(error));
    // Both values go in with one arg() call, so a folder named "/data/%2" keeps its "%2" instead
    // of having the cause put there.
    return UnusablePlace(UnusablePlace::Kind::Folder, shown, cause,
                         QStringLiteral("The folder %1 cannot be written: %2.").arg(shown, cause), notDone);
}

namespace {
// The error for the file `name` of the open folder `folder`: `problem` makes
// the file's sentence.
UnusablePlace fileInError(const GuardedFolder& folder, const QString& name, int error, const QString& notDone,
                          QString (*problem)(const QString&, int))
{
    const QString shown = folder.shownPath() + QLatin1Char('/') + name;
    return UnusablePlace(UnusablePlace::Kind::File, shown, damaged_file::openRefusal(shown, error),
                         problem(shown, error), notDone);
}
} // namespace

UnusablePlace unwritableFileIn(const GuardedFolder& folder, const QString& name, int error, const QString& notDone)
{
    return fileInError(folder, name, error, notDone, &damaged_file::unwrittenText);
}

UnusablePlace unreadableFileIn(const GuardedFolder& folder, const QString& name, int error, const QString& notDone)
{
    return fileInError(folder, name, error, notDone, &damaged_file::unopenedText);
}

// The folder is already open, so unlike unwritableFolderPlace this does not ask the guard again.
UnusablePlace unwritableOpenFolder(const GuardedFolder& folder, int error, const QString& notDone)
{
    const QString cause = QString::fromLocal8Bit(std::strerror(error));
    return UnusablePlace(UnusablePlace::Kind::Folder, folder.shownPath(), cause,
                         QStringLiteral("The folder %1 cannot be written: %2.").arg(folder.shownPath(), cause),
                         notDone);
}

namespace {
// The error for the file `path`, or for its folder when the folder's guard
// refuses it: `problem` makes the file's sentence.
UnusablePlace fileError(const QString& path, int error, const QString& notDone, GuardedFolder::Place where,
                        QString (*problem)(const QString&, int))
{
    const GuardedFolder folder = GuardedFolder::holding(installationFolder(), path, where);
    if (!folder.isOpen())
        return refusedFolderPlace(folder, notDone);
    // cleanPath removes the doubled slash when the folder is the root: "/" and "a.txt" give
    // "//a.txt", then "/a.txt".
    const QString shown = QDir::cleanPath(folder.shownPath() + QLatin1Char('/') + QFileInfo(path).fileName());
    return UnusablePlace(UnusablePlace::Kind::File, shown, damaged_file::openRefusal(shown, error),
                         problem(shown, error), notDone);
}
} // namespace

UnusablePlace unreadablePlace(const QString& path, int error, const QString& notDone, GuardedFolder::Place where)
{
    return fileError(path, error, notDone, where, &damaged_file::unopenedText);
}

UnusablePlace unwritablePlace(const QString& path, int error, const QString& notDone, GuardedFolder::Place where)
{
    return fileError(path, error, notDone, where, &damaged_file::unwrittenText);
}

void failReading(const QString& path, int error, const QString& notDone, GuardedFolder::Place where)
{
    throw unreadablePlace(path, error, notDone, where);
}

void failWriting(const QString& path, int error, const QString& notDone, GuardedFolder::Place where)
{
    throw unwritablePlace(path, error, notDone, where);
}

void failAtFolder(const GuardedFolder& folder, const QString& notDone) { throw refusedFolderPlace(folder, notDone); }

qint64 plainFileSize(int descriptor, const QString& path, const QString& notDone, PlaceUse use)
{
    // Both functions throw, so no call of fail below returns. Default arguments do not work
    // through a function pointer, hence the explicit Place.
    const auto fail = use == PlaceUse::Reading ? &failReading : &failWriting;
    struct stat info {};
    // errno comes from the caller's failed open or from fstat here, so the caller must do nothing
    // between open and this call that could change it.
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0)
        fail(path, errno, notDone, GuardedFolder::Place::Installation);
    // fstat succeeded, so errno holds no reason here and EINVAL is given instead.
    if (!S_ISREG(info.st_mode))
        fail(path, EINVAL, notDone, GuardedFolder::Place::Installation);
    return info.st_size;
}

posix_file::Descriptor openPlainFileIn(const GuardedFolder& folder, const QString& name, struct stat& info)
{
    // Without O_NONBLOCK, opening a fifo that has no writer would block before the file type could
    // be checked.
    posix_file::Descriptor fd(folder.openFile(name, O_RDONLY | O_NONBLOCK));
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0)
        throw unreadableFileIn(folder, name, errno);
    if (!S_ISREG(info.st_mode))
        throw unreadableFileIn(folder, name, EINVAL);
    return fd;
}

void failWritingIn(const QString& folder, int error, const QString& notDone)
{
    throw unwritableFolderPlace(folder, error, notDone);
}

void tellUnusablePlace(const UnusablePlace& place, const QString& title)
{
    // While collecting, the title is dropped and duplicates are found by the full text: one
    // problem with two different notDone sentences is listed twice.
    if (auto& collected = seams().CollectedPlaces) {
        if (!collected->contains(place.text()))
            collected->append(place.text());
        return;
    }
    const QString shownTitle = !title.isEmpty()                                 ? title
                               : place.kind() == UnusablePlace::Kind::Folder ? QStringLiteral("Unusable Folder")
                                                                               : QStringLiteral("Unusable File");
    platform::ui::platformMessageBox(place.text(), shownTitle);
}

void tellUnusablePlaceOnce(const UnusablePlace& place)
{
    // Asked on its own line so that it also runs while collecting; inside the condition below, the
    // || would skip it.
    const bool untold = damaged_file::firstRefusal(place.place(), place.problem());
    // What the exit could not save is listed in its box even when the
    // place was told before.
    if (seams().CollectedPlaces || untold)
        tellUnusablePlace(place);
}

// Only the instance that finds no ToldInAction creates it and later drops it; nested ones share
// it.
ToldAtAction::ToldAtAction() : m_outer(!seams().ToldInAction)
{
    if (m_outer)
        seams().ToldInAction.emplace();
}

ToldAtAction::~ToldAtAction()
{
    if (m_outer)
        seams().ToldInAction.reset();
}

// The depth before the increment is kept: the first handler gets 0 and is outermost, one nested in
// it gets 1 and is not.
HandlerDepth::HandlerDepth() : m_outer(seams().HandlerDepth++) {}

HandlerDepth::~HandlerDepth() { seams().HandlerDepth = m_outer; }

// At depth 1 this saves 1 and sets 0, so the next handler counts as outermost; the destructor
// brings back the 1.
HandlerBoundary::HandlerBoundary() : m_saved(seams().HandlerDepth) { seams().HandlerDepth = 0; }

HandlerBoundary::~HandlerBoundary() { seams().HandlerDepth = m_saved; }

CollectedPlaces::CollectedPlaces(QString heading) : m_heading(std::move(heading)), m_outer(!seams().CollectedPlaces)
{
    if (m_outer)
        seams().CollectedPlaces.emplace();
}

CollectedPlaces::~CollectedPlaces() { tell(); }

// A nested collector does nothing here, so its texts appear under the outer heading. A second call
// finds the list gone and returns.
void CollectedPlaces::tell()
{
    if (!m_outer || !seams().CollectedPlaces)
        return;
    // Copied before the reset destroys the list. The reset comes before the box, so a place told
    // while the box is open gets its own box instead of joining a list already read out.
    const QStringList texts = *seams().CollectedPlaces;
    seams().CollectedPlaces.reset();
    if (texts.isEmpty())
        return;
    const QString text = m_heading + QStringLiteral("\n\n") + texts.join(QStringLiteral("\n\n"));
    // Written out as well: without a display, or with the process about to
    // end, the error output is where it stays.
    std::fprintf(stderr, "%s\n", qPrintable(text));
    // Flushed before the box, which may stay open until the process ends.
    std::fflush(stderr);
    if (platform::shell::displayConnected())
        platform::ui::platformMessageBox(text, QStringLiteral("Not Saved"));
}

} // namespace vd
