// The order in which the patches of a run are stored: the order in which
// their downloads were started. Downloads end in any order; a patch that
// ends before an earlier one waits, its downloaded file left where the
// transfer library put it, until every earlier one has been dealt with. A
// run cut short therefore never leaves a later patch of a series stored
// without an earlier one. The files still waiting when the run ends are
// removed.
#pragma once

#include <QString>

#include <deque>
#include <optional>

namespace pullwick {

class PatchOrder {
public:
    // One finished patch download: its key, the patch name it is stored
    // under ("<name>.pmu") and the file the transfer library wrote, empty
    // when the download failed; a download that failed on this computer (its
    // file could not be written) says why, one that failed on the way does
    // not.
    struct Arrival {
        QString key;
        QString name;
        QString downloaded;
        QString localFailure;
    };

    PatchOrder() = default;
    ~PatchOrder();
    PatchOrder(const PatchOrder&) = delete;
    PatchOrder& operator=(const PatchOrder&) = delete;
    PatchOrder(PatchOrder&& other) noexcept;
    PatchOrder& operator=(PatchOrder&& other) noexcept;

    // A download of `key` was started; its patch comes after every one
    // expected before.
    void expect(const QString& key);
    // The download of `key` has ended (the first expected one of that key
    // that had not).
    void arrive(Arrival arrival);
    // The earliest expected patch once it has arrived, taken out of the
    // order; nothing while it has not.
    std::optional<Arrival> takeNext();
    // Removes the downloaded files that still wait and forgets the order.
    void discardWaiting();

private:
    struct Slot {
        QString key;
        std::optional<Arrival> arrival;
    };
    std::deque<Slot> m_slots;
};

} // namespace pullwick
