#include "vd/core/long_work.h"

#include "platform/shell/display_loss.h"
#include "platform/shell/ending_signals.h"
#include "vd/core/seams_context.h"

#include <QCoreApplication>
#include <QTimer>

namespace vd {

namespace {

// Runs what waits for the work to stop, once none is under way; from the
// event loop, so that the work that just ended has left the stack.
void runWhenStopped()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        SeamsContext& works = seams();
        if (!works.LongWorks.empty() || !works.WhenWorkStops)
            return;
        const std::function<void()> then = std::move(works.WhenWorkStops);
        works.WhenWorkStops = nullptr;
        then();
    });
}

} // namespace

LongWork::LongWork(QString cut, Memory memory) : m_cut(std::move(cut)), m_memory(memory)
{
    seams().LongWorks.push_back(this);
    if (m_memory == Memory::NotToBeSaved)
        ++seams().LongWorksNotToBeSaved;
}

LongWork::LongWork(QString cut, std::function<void()> putBack) : LongWork(std::move(cut))
{
    m_putBack = std::move(putBack);
}

LongWork::~LongWork()
{
    SeamsContext& works = seams();
    std::erase(works.LongWorks, this);
    // The end was asked for while the work ran: it stopped at a safe point.
    if (endingRequested())
        tellNotDone(m_cut);
    if (m_memory == Memory::NotToBeSaved)
        --works.LongWorksNotToBeSaved;
    if (works.LongWorks.empty() && works.WhenWorkStops)
        runWhenStopped();
}

bool LongWork::running() { return !seams().LongWorks.empty(); }

bool LongWork::memorySaveable() { return seams().LongWorksNotToBeSaved == 0 && !seams().MemoryOutdated; }

void LongWork::cutByTheEnd()
{
    // Innermost first: an inner work's output lies inside the outer one's.
    const std::vector<LongWork*> works = seams().LongWorks;
    for (auto work = works.rbegin(); work != works.rend(); ++work) {
        if ((*work)->m_putBack)
            (*work)->m_putBack();
    }
    for (const LongWork* work : works)
        tellNotDone(work->m_cut);
}

bool endingRequested()
{
    // The display may have gone while the work let no event run, so that
    // the program has not heard of it: the work stops all the same.
    return platform::shell::endingRequested() || platform::shell::displayConnectionBroken();
}

void whenWorkStops(std::function<void()> then)
{
    seams().WhenWorkStops = std::move(then);
    if (seams().LongWorks.empty())
        runWhenStopped();
}

void keepMemoryFromBeingSaved() { seams().MemoryOutdated = true; }

void tellNotDone(const QString& what)
{
    if (!what.isEmpty())
        seams().NotDone << what;
}

const QStringList& notDone() { return seams().NotDone; }

} // namespace vd
