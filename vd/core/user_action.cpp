#include "vd/core/user_action.h"

#include "vd/core/seams_context.h"
#include "vd/core/unusable_place.h"

#include <algorithm>

namespace vd {

UserAction::UserAction() : m_outer(seams().CurrentAction)
{
    seams().CurrentAction = this;
    // What an earlier refused action could not put back goes back first,
    // now that its place may allow it: no action builds on a half-done one.
    if (!m_outer && !seams().FilesToPutBack.empty())
        seams().FilesToPutBack.putBack();
}

UserAction::~UserAction()
{
    seams().CurrentAction = m_outer;
    // What this action changed stands (stored, or not to be stored); the
    // enclosing action's copies of those stores are older than that.
    if (m_outer)
        for (const auto& kept : m_kept)
            m_outer->forget(kept->store());
}

UserAction* UserAction::current() { return seams().CurrentAction; }

void UserAction::keep(std::unique_ptr<Kept> kept)
{
    if (!keeps(kept->store()))
        m_kept.push_back(std::move(kept));
}

bool UserAction::keeps(const void* store) const
{
    return std::any_of(m_kept.begin(), m_kept.end(), [store](const auto& kept) { return kept->store() == store; });
}

void UserAction::stored(const void* store)
{
    for (UserAction* action = this; action; action = action->m_outer)
        action->forget(store);
}

void UserAction::forget(const void* store)
{
    std::erase_if(m_kept, [store](const auto& kept) { return kept->store() == store; });
}

UnusablePlace UserAction::takeBack(const UnusablePlace& place)
{
    // The files first: what is shown again after the stores come back may
    // read them.
    const QStringList notPutBack = m_files.putBack();
    seams().FilesToPutBack.append(std::move(m_files));
    // Latest first, so that a store kept inside another comes back before it.
    std::vector<std::unique_ptr<Kept>> kept = std::move(m_kept);
    m_kept.clear();
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        (*it)->putBack();
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        (*it)->afterPutBack();
    if (notPutBack.isEmpty())
        return place;
    const QString notDone = place.notDone().isEmpty() ? QString() : place.notDone() + u' ';
    return place.saying(notDone + QStringLiteral("These files it had changed could not be put back yet: %1. They are "
                                                 "put back before the next action, once their place allows it.")
                                      .arg(notPutBack.join(QStringLiteral(", "))));
}

} // namespace vd
