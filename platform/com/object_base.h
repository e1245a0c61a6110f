// The base of every object that our code implements: reference counting,
// QueryInterface answered from the list of implemented interfaces (with
// their base interfaces), and the count of live objects of the library or
// program that the object's code lives in.
//
//   class Archive : public ObjectBase<IArchive, ISupportErrorInfo> { ... };
//   ComPtr<IArchive> archive = makeObject<Archive>();
//
// The first interface listed answers for IUnknown (and for IDispatch when
// several of them derive from it).
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/interfaces.h"
#include "platform/com/module_count.h"

#include <atomic>
#include <new>
#include <type_traits>

namespace platform::com {

namespace detail {

// Finds `iid` among Interface and its bases.
template <class Interface, class Object>
void* castIfMatches(Object* object, REFIID iid)
{
    if (iid == Interface::iid)
        return static_cast<Interface*>(object);
    if constexpr (!std::is_void_v<typename Interface::Base>) {
        if (void* base = castIfMatches<typename Interface::Base>(static_cast<Interface*>(object), iid))
            return base;
    }
    return nullptr;
}

} // namespace detail

template <class... Interfaces>
class ObjectBase : public Interfaces... {
public:
    ObjectBase() { moduleCountIncrement(); }
    virtual ~ObjectBase() { moduleCountDecrement(); }
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        void* found = nullptr;
        // The first interface that matches, in the order listed.
        ((found = found ? found : detail::castIfMatches<Interfaces>(this, iid)), ...);
        if (!found)
            found = queryOtherInterface(iid);
        if (!found)
            return E_NOINTERFACE;
        *object = found;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    // An object may answer further identifiers (an event interface of a
    // sink, say) by returning one of its interface pointers; it is not
    // given an extra reference here.
    virtual void* queryOtherInterface(REFIID) { return nullptr; }

private:
    std::atomic<ULONG> m_references{0};
};

// Creates an object and hands out its first interface with one reference.
template <class Object, class... Arguments>
ComPtr<Object> makeObject(Arguments&&... arguments)
{
    return ComPtr<Object>(new (std::nothrow) Object(std::forward<Arguments>(arguments)...));
}

} // namespace platform::com
