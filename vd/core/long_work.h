// Long pieces of work on the interface thread (an import, a backup, a
// restore and the start that follows it, a report, a screening run) and the
// end of the program that the user did not choose (the session's signals,
// the display gone), which comes while they run.
//
// Such an end does not cut the work where it stands. Each work polls
// endingRequested() at its safe points (the file in hand finished, a unit
// undone) and stops at the first one it reaches: it leaves nothing
// half-written and skips the boxes it would have shown after. A LongWork
// lives for the length of each work, and says what the work leaves undone
// when it ends after the end was asked for (tellNotDone); the end waits
// until the last one has gone (whenWorkStops) and then saves and ends the
// program.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vd {

class LongWork {
public:
    // What a work holds in memory while it runs.
    enum class Memory {
        // The program's state, which may be saved at any time.
        Saveable,
        // Not the program's state: the data on disk is newer than what
        // memory holds (a restore, until the start after it has read the
        // restored files). Saving now would write the old over the new.
        NotToBeSaved,
    };

    // `cut` says, in a sentence for the user, what is left undone when the
    // program ends during the work, and how it is offered again; it is noted
    // when the work ends after the end was asked for.
    explicit LongWork(QString cut, Memory memory = Memory::Saveable);
    // A work whose unfinished output the next start would not clear:
    // `putBack` removes it when the program ends where the work stands. It
    // must not throw, nor let events run.
    LongWork(QString cut, std::function<void()> putBack);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Whether any long work is under way.
    static bool running();
    // Whether what memory holds may be saved now (keepMemoryFromBeingSaved).
    static bool memorySaveable();
    // The program ends now, where the works under way stand (the display
    // gone: they never return to their loops): each puts back what it must,
    // and what they leave undone is noted (tellNotDone).
    static void cutByTheEnd();

private:
    QString m_cut;
    Memory m_memory;
    std::function<void()> m_putBack;
};

// Whether the program is to end (an ending signal came, or the display
// went): long work stops at its next safe point. Any thread may ask.
bool endingRequested();

// Runs `then` from the event loop once no long work is under way: as soon as
// none is, or the last one has gone. A later call replaces an earlier one
// that has not run.
void whenWorkStops(std::function<void()> then);

// From now on what memory holds is never saved: the data on disk is newer
// (a restore whose new start the end cut off).
void keepMemoryFromBeingSaved();

// What a work stopped by the end leaves undone beyond what its LongWork
// says, in a sentence for the user.
void tellNotDone(const QString& what);
// Everything noted so far, in order.
const QStringList& notDone();

} // namespace vd
