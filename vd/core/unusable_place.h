// A file or folder that cannot be used as it stands: refused by its guard (a
// link, not a folder, writable by others) or by the system (no access, a
// read-only or full file system, a folder or a fifo where a file should be).
// This is the state of the user's disk, not a fault of the program: the
// work asked for is not done, the user is told in one box which place, why,
// and what was not done, and the program goes on with the old data kept.
//
// It is raised from wherever the place is met and travels up to the
// outermost procedure handler (vd::guarded) of the user's action, of a stage
// of the start, or of a step of the exit, which tells it; a handler nested
// inside another passes it on, so that the whole action stops and is told
// once. Every event the toolkit hands the program starts afresh (the
// program's application object), so a box or a dialog opened inside an
// action handles its own.
#pragma once

#include "vd/core/guarded_folder.h"
#include "vd/core/posix_file.h"
#include "vd/core/user_action.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

#include <sys/stat.h>

namespace vd {

class UnusablePlace : public std::runtime_error {
public:
    enum class Kind { File, Folder };
    // `problem` is the whole sentence that names `place` (a file or a
    // folder) and `cause`; `notDone` says what was not done because of it
    // (may be empty).
    UnusablePlace(Kind kind, QString place, QString cause, const QString& problem, QString notDone = {});

    Kind kind() const { return m_kind; }

    const QString& place() const { return m_place; }
    const QString& cause() const { return m_cause; }
    const QString& problem() const { return m_problem; }
    const QString& notDone() const { return m_notDone; }
    // The text of the box: the problem, then what was not done.
    QString text() const;
    // The same place and problem with `notDone` said instead: a caller that
    // goes on past the failure says what it left undone and what it did.
    UnusablePlace saying(QString notDone) const;

private:
    Kind m_kind;
    QString m_place;
    QString m_cause;
    QString m_problem;
    QString m_notDone;
};

// The place error for the file `path` that could not be read (`error`, the
// errno of the failed call) or written: a file whose folder is refused is
// told as that folder; a link, a folder or anything but a plain file at the
// name is named as such; anything else by the system's reason. The file is
// named by the path of its folder (never by an open folder's handle);
// `where` says where its folder may lie (GuardedFolder::reach).
UnusablePlace unreadablePlace(const QString& path, int error, const QString& notDone,
                              GuardedFolder::Place where = GuardedFolder::Place::Installation);
UnusablePlace unwritablePlace(const QString& path, int error, const QString& notDone,
                              GuardedFolder::Place where = GuardedFolder::Place::Installation);
// The place error for a folder its guard refused.
UnusablePlace refusedFolderPlace(const GuardedFolder& folder, const QString& notDone);
// The place error for the folder `folder`, whose files (a set replaced
// together) could not be written (`error`): the folder as its guard refused
// it, else by the system's reason.
UnusablePlace unwritableFolderPlace(const QString& folder, int error, const QString& notDone);

// The place error for the file `name` of the open folder `folder`, or for
// that folder itself, which could not be written (`error`): named by the
// path the folder was opened by, never looked up again (a link, a folder or
// anything but a plain file at the name is named as such).
UnusablePlace unwritableFileIn(const GuardedFolder& folder, const QString& name, int error,
                               const QString& notDone = {});
// The same for a file of the open folder that could not be opened or read.
UnusablePlace unreadableFileIn(const GuardedFolder& folder, const QString& name, int error,
                               const QString& notDone = {});
UnusablePlace unwritableOpenFolder(const GuardedFolder& folder, int error, const QString& notDone = {});

// Raise the errors above.
[[noreturn]] void failReading(const QString& path, int error, const QString& notDone,
                              GuardedFolder::Place where = GuardedFolder::Place::Installation);
[[noreturn]] void failWriting(const QString& path, int error, const QString& notDone,
                              GuardedFolder::Place where = GuardedFolder::Place::Installation);
[[noreturn]] void failAtFolder(const GuardedFolder& folder, const QString& notDone);
[[noreturn]] void failWritingIn(const QString& folder, int error, const QString& notDone);

// What an open file of `path` is used for, to name its place error.
enum class PlaceUse { Reading, Writing };
// The size of the open file `descriptor` of `path` (-1 when the open
// failed, errno set) when it is a plain file; otherwise raises the place
// error for `path` with `notDone` (a fifo, a folder or a device is refused
// with EINVAL).
qint64 plainFileSize(int descriptor, const QString& path, const QString& notDone, PlaceUse use = PlaceUse::Reading);
// Opens the file `name` of the open folder for reading, never waiting (on a
// fifo), and gives its status in `info`; raises its place error when it
// cannot be opened or is not a plain file.
posix_file::Descriptor openPlainFileIn(const GuardedFolder& folder, const QString& name, struct stat& info);

// Tells the user of `place` in one box (titled by whether a file or a folder
// failed, or `title` when given). While the exit collects what it could not
// save, the text is kept for its one box instead.
void tellUnusablePlace(const UnusablePlace& place, const QString& title = {});
// The same once a run for each place and problem: a page brought up to date
// again and again, a list read again, tells its unusable file once. The
// exit's box lists every place it could not save, told before or not.
void tellUnusablePlaceOnce(const UnusablePlace& place);

// While it lives, a place told once a run, or a stored alert or filter
// condition refused once a run, is told once in the user's action it spans,
// told in the run before or not: an action that reads again what the start or an earlier action
// read (a change of market, the options' save, an alert check, a filter
// run) tells at every time the user asks for it what it cannot use. Work
// the user did not ask for (timers, the schedule) runs outside one and
// tells once a run.
class ToldAtAction {
public:
    ToldAtAction();
    ~ToldAtAction();
    ToldAtAction(const ToldAtAction&) = delete;
    ToldAtAction& operator=(const ToldAtAction&) = delete;

private:
    bool m_outer;
};

// The depth of the procedure handlers running on the main thread: only the
// outermost tells a place error, the others pass it on.
class HandlerDepth {
public:
    HandlerDepth();
    ~HandlerDepth();
    HandlerDepth(const HandlerDepth&) = delete;
    HandlerDepth& operator=(const HandlerDepth&) = delete;
    bool outermost() const { return m_outer == 0; }

private:
    int m_outer;
};

// While it lives, the next handler to run is an outermost one again: set
// around each event the toolkit hands the program, and around each stage of
// the start and step of the exit, so that an error met there is told there
// and what follows still runs.
class HandlerBoundary {
public:
    HandlerBoundary();
    ~HandlerBoundary();
    HandlerBoundary(const HandlerBoundary&) = delete;
    HandlerBoundary& operator=(const HandlerBoundary&) = delete;

private:
    int m_saved;
};

// Runs `step` as an action of its own: a place error it raises takes back
// what the step changed in memory (user_action.h) and is told (or
// collected, during the exit) and false returned; true when it ran through.
template <typename Step> bool runTellingPlaces(Step&& step)
{
    const HandlerBoundary boundary;
    UserAction action;
    try {
        step();
        return true;
    } catch (const UnusablePlace& place) {
        tellUnusablePlace(action.takeBack(place));
        return false;
    }
}

// While it lives, place errors told are kept rather than shown (each text
// once), and at its end shown together in one box (on the error output
// without a display), under `heading`: the exit, which saves everything it
// can first.
class CollectedPlaces {
public:
    explicit CollectedPlaces(QString heading);
    ~CollectedPlaces();
    CollectedPlaces(const CollectedPlaces&) = delete;
    CollectedPlaces& operator=(const CollectedPlaces&) = delete;
    // Shows what was collected so far, once; the destructor does it too.
    void tell();

private:
    QString m_heading;
    bool m_outer;
};

} // namespace vd
