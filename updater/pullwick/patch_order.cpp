/*
 * Keeps finished downloads in a queue of slots, one per expect() call. arrive() may fill them in
 * any order, but takeNext() looks only at the front, so a filled slot behind an empty one waits.
 * Until takeNext() hands a file to the caller, this class has to delete it.
 */
#include "updater/pullwick/patch_order.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace pullwick {

PatchOrder::~PatchOrder()
{
    discardWaiting();
}

// The source is left without slots, so its destructor cannot delete files that now belong here.
PatchOrder::PatchOrder(PatchOrder&& other) noexcept
    : m_slots(std::exchange(other.m_slots, {}))
{
}

PatchOrder& PatchOrder::operator=(PatchOrder&& other) noexcept
{
    if (this != &other) {
        discardWaiting();
        m_slots = std::exchange(other.m_slots, {});
    }
    return *this;
}

void PatchOrder::expect(const QString& key)
{
    m_slots.push_back({key, std::nullopt});
}

void PatchOrder::arrive(Arrival arrival)
{
    // Filled slots are passed over: with one key expected twice, its second arrival takes the
    // second slot.
    const auto slot = std::find_if(m_slots.begin(), m_slots.end(), [&](const Slot& candidate) {
        return !candidate.arrival && candidate.key == arrival.key;
    });
    if (slot != m_slots.end())
        slot->arrival = std::move(arrival);
    else if (!arrival.downloaded.isEmpty())
        QFile::remove(arrival.downloaded);
}

std::optional<PatchOrder::Arrival> PatchOrder::takeNext()
{
    if (m_slots.empty() || !m_slots.front().arrival)
        return std::nullopt;
    std::optional<Arrival> next = std::move(m_slots.front().arrival);
    m_slots.pop_front();
    return next;
}

void PatchOrder::discardWaiting()
{
    for (const Slot& slot : m_slots)
        if (slot.arrival && !slot.arrival->downloaded.isEmpty())
            QFile::remove(slot.arrival->downloaded);
    m_slots.clear();
}

} // namespace pullwick
