// A user's action that stores is one unit, in memory and on disk: what it
// changes stands only once every file it writes is in place.
//
// The outermost handler of an action (vd::guarded, runTellingPlaces) runs it
// inside a UserAction. Whatever holds data the action may change (the
// portfolios, the favourites, a grid that shows them) is kept in the action
// by keepForAction() before its first change: a copy of it as it stood when
// the action began. When a place error ends the action, every store kept is
// put back from its copy, and then the error is told: the next press of the
// same button, and the exit's save, start from what was stored before. An
// action that ends otherwise lets its copies go.
//
// An action run inside another (an event handled by a dialog that the outer
// action opened) is a unit of its own. Once it has stored, what it changed
// is on disk: the outer action no longer puts back the stores the inner one
// kept, since their copies would be older than the disk.
#pragma once

#include "vd/core/file_undo_log.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace vd {

class UnusablePlace;

class UserAction {
public:
    UserAction();
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

    // Puts every file kept back as it was before the action changed it, and
    // every store kept as it was when the action began, then runs what the
    // stores asked to run after (a grid shown again), each once. Gives the
    // place error to tell for `place`, which ended the action: the same,
    // naming the files that could not be put back.
    UnusablePlace takeBack(const UnusablePlace& place);

    // The action under way on the main thread; none outside every action
    // (the start's stages, timers, tests that call a procedure directly).
    static UserAction* current();

    // One store kept: puts its copy back.
    class Kept {
    public:
        virtual ~Kept() = default;
        virtual const void* store() const = 0;
        virtual void putBack() = 0;
        virtual void afterPutBack() = 0;
    };
    // Keeps `kept` unless its store is kept already.
    void keep(std::unique_ptr<Kept> kept);
    bool keeps(const void* store) const;
    // The store is written as it stands: this action and those around it
    // let its copy go, so that a place error later in them leaves it as
    // the disk has it.
    void stored(const void* store);
    // Keeps the file `path` as it stands, once (file_undo_log.h).
    void keepFile(const QString& path, const QString& notDone) { m_files.keep(path, notDone); }

private:
    void forget(const void* store);

    UserAction* m_outer;
    std::vector<std::unique_ptr<Kept>> m_kept;
    FileUndoLog m_files;
};

namespace user_action_detail {
template <typename Store, typename After> class KeptCopy final : public UserAction::Kept {
public:
    KeptCopy(Store& store, After after) : m_store(store), m_copy(store), m_after(std::move(after)) {}
    const void* store() const override { return &m_store; }
    void putBack() override { m_store = std::move(m_copy); }
    void afterPutBack() override { m_after(); }

private:
    Store& m_store;
    Store m_copy;
    After m_after;
};

template <typename PutBack> class KeptBy final : public UserAction::Kept {
public:
    KeptBy(const void* store, PutBack putBack) : m_store(store), m_putBack(std::move(putBack)) {}
    const void* store() const override { return m_store; }
    void putBack() override { m_putBack(); }
    void afterPutBack() override {}

private:
    const void* m_store;
    PutBack m_putBack;
};
} // namespace user_action_detail

// Keeps `store` (copied as it stands) in the action under way, once: call
// it before the store's first change in an action. `after` runs once the
// store is put back (a view that shows it drawn again). Outside an action
// nothing is kept.
template <typename Store, typename After> void keepForAction(Store& store, After after)
{
    UserAction* action = UserAction::current();
    if (!action || action->keeps(&store))
        return;
    action->keep(std::make_unique<user_action_detail::KeptCopy<Store, After>>(store, std::move(after)));
}

template <typename Store> void keepForAction(Store& store)
{
    keepForAction(store, [] {});
}

// Tells the action under way that `store` is on disk as it now stands: a
// place error later in the action no longer puts it back (its copy would
// be older than the disk). Outside an action nothing happens.
inline void storedForAction(const void* store)
{
    if (UserAction* action = UserAction::current())
        action->stored(store);
}

// Keeps the file `path` in the action under way, as it stands, before the
// action's first change of it: a place error that ends the action puts it
// back. A file that cannot be read raises its place error saying `notDone`.
// Outside an action nothing is kept.
inline void keepFileForAction(const QString& path, const QString& notDone)
{
    if (UserAction* action = UserAction::current())
        action->keepFile(path, notDone);
}

// The same for a store that is not copied as a whole (the rows of a grid):
// `putBack` holds what it needs, taken as the store stands now, and puts the
// store back from it. Made only when the store is not kept yet.
template <typename MakePutBack> void keepForActionBy(const void* store, MakePutBack makePutBack)
{
    UserAction* action = UserAction::current();
    if (!action || action->keeps(store))
        return;
    auto putBack = makePutBack();
    action->keep(std::make_unique<user_action_detail::KeptBy<decltype(putBack)>>(store, std::move(putBack)));
}

} // namespace vd
