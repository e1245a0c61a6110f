// Batching and change notification of one chart. Every put on the chart
// model reports here; while the chart is batched the changes are only
// remembered, and the chart asks for one repaint when batching goes off.
// Each change also raises a revision number, which the cached layout of the
// chart compares against.
#pragma once

#include <cstdint>
#include <functional>

namespace platform::chart {

class ChartChangeTracker {
public:
    using RepaintHandler = std::function<void()>;

    // Called once for every repaint the chart asks for.
    void setRepaintHandler(RepaintHandler handler) { m_handler = std::move(handler); }

    bool isBatched() const { return m_batched; }
    // Batching is a switch, not a counter: on twice and off once ends it.
    void setBatched(bool batched);

    // A put changed what the chart shows. `deferred` holds the repaint back
    // as batching does (a chart label that is batched on its own).
    void changed(bool deferred = false);
    // A deferred change may now be shown.
    void release();

    std::uint64_t revision() const { return m_revision; }

private:
    void requestRepaint();

    RepaintHandler m_handler;
    std::uint64_t m_revision = 0;
    bool m_batched = false;
    bool m_pending = false;
};

} // namespace platform::chart
