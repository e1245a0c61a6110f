#include "vd/core/long_work.h"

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
        if (works.LongWorksRunning > 0 || !works.WhenWorkStops)
            return;
        const std::function<void()> then = std::move(works.WhenWorkStops);
        works.WhenWorkStops = nullptr;
        then();
    });
}

} // namespace

LongWork::LongWork(QString cut, Memory memory) : m_cut(std::move(cut)), m_memory(memory)
{
    ++seams().LongWorksRunning;
    seams().LongWorksCut << m_cut;
    if (m_memory == Memory::NotToBeSaved)
        ++seams().LongWorksNotToBeSaved;
}

LongWork::~LongWork()
{
    SeamsContext& works = seams();
    --works.LongWorksRunning;
    works.LongWorksCut.removeOne(m_cut);
    // The end was asked for while the work ran: it stopped at a safe point.
    if (endingRequested())
        tellNotDone(m_cut);
    if (m_memory == Memory::NotToBeSaved)
        --works.LongWorksNotToBeSaved;
    if (works.LongWorksRunning == 0 && works.WhenWorkStops)
        runWhenStopped();
}

bool LongWork::running() { return seams().LongWorksRunning > 0; }

bool LongWork::memorySaveable() { return seams().LongWorksNotToBeSaved == 0 && !seams().MemoryOutdated; }

QStringList LongWork::cutByAnEnd() { return seams().LongWorksCut; }

bool endingRequested() { return platform::shell::endingRequested(); }

void whenWorkStops(std::function<void()> then)
{
    seams().WhenWorkStops = std::move(then);
    if (seams().LongWorksRunning == 0)
        runWhenStopped();
}

void keepMemoryFromBeingSaved() { seams().MemoryOutdated = true; }

void tellNotDone(const QString& what) { seams().NotDone << what; }

const QStringList& notDone() { return seams().NotDone; }

} // namespace vd
