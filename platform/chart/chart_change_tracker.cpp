/*
 * Counts each change at once, even while batched, but folds the repaints held back into a single
 * pending flag.
 */
#include "platform/chart/chart_change_tracker.h"

namespace platform::chart {

void ChartChangeTracker::setBatched(bool batched)
{
    m_batched = batched;
    if (!m_batched && m_pending)
        requestRepaint();
}

void ChartChangeTracker::changed(bool deferred)
{
    ++m_revision;
    if (m_batched || deferred)
        m_pending = true;
    else
        requestRepaint();
}

void ChartChangeTracker::release()
{
    // While the chart itself is batched the change stays pending until setBatched(false).
    if (!m_batched && m_pending)
        requestRepaint();
}

void ChartChangeTracker::requestRepaint()
{
    // Cleared before the handler runs, so a deferred change made inside it is kept.
    m_pending = false;
    if (m_handler)
        m_handler();
}

} // namespace platform::chart
