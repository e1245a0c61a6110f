/*
 * Carries events from a server object to its clients over the connection-point protocol. On the
 * server side an EventSource keeps the advised sinks, each under a cookie, and fire() calls
 * IDispatch::Invoke on them with the arguments reversed. On the client side connectEvents() finds
 * the source's connection point, advises an EventSink on it and returns an EventConnection holding
 * point and cookie; the sink turns the arguments round again and hands them to the client's
 * handler. The connection unadvises when it is destroyed, replaced or disconnected, so the client
 * must keep it for as long as it wants events.
 */
#include "platform/com/connection_point.h"

#include "platform/com/object_base.h"

#include <algorithm>

namespace platform::com {

// ---- server side ----------------------------------------------------------

EventSource::EventSource(IConnectionPointContainer& owner, REFIID eventInterface)
    : m_owner(owner), m_eventInterface(eventInterface)
{
}

EventSource::~EventSource() = default;

HRESULT EventSource::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IUnknown::iid && iid != IConnectionPoint::iid)
        return E_NOINTERFACE;
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

// The point has no count of its own: a reference to it is a reference to the owner, so a client
// that holds only the point keeps the whole object alive.
ULONG EventSource::AddRef() { return m_owner.AddRef(); }
ULONG EventSource::Release() { return m_owner.Release(); }

HRESULT EventSource::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_eventInterface;
    return S_OK;
}

HRESULT EventSource::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    m_owner.AddRef();
    *container = &m_owner;
    return S_OK;
}

HRESULT EventSource::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    ComPtr<IDispatch> dispatch;
    // A sink that answers only IDispatch will do, since fire() needs nothing but Invoke. The
    // pointer obtained for the event interface is kept as an IDispatch pointer, so that interface
    // must derive from IDispatch.
    if (FAILED(sink->QueryInterface(m_eventInterface, dispatch.outVoid()))
        && FAILED(sink->QueryInterface(IDispatch::iid, dispatch.outVoid())))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = m_nextCookie++;
    // Cookies count up from 1, and a removed sink's number is not handed to the next one: with 1
    // and 2 advised and 1 removed, the next sink gets 3.
    m_sinks.push_back({*cookie, dispatch});
    return S_OK;
}

HRESULT EventSource::Unadvise(DWORD cookie)
{
    const auto found = std::find_if(m_sinks.begin(), m_sinks.end(), [&](const Sink& s) { return s.cookie == cookie; });
    if (found == m_sinks.end())
        return CONNECT_E_NOCONNECTION;
    m_sinks.erase(found);
    return S_OK;
}

HRESULT EventSource::find(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (iid != m_eventInterface)
        return CONNECT_E_NOCONNECTION;
    AddRef();
    *point = this;
    return S_OK;
}

void EventSource::fire(DISPID event, const std::vector<Variant>& arguments)
{
    // DISPPARAMS wants the arguments last first; the VARIANTs are borrowed.
    std::vector<VARIANT> reversed;
    reversed.reserve(arguments.size());
    // Arguments (a, b, c) go out as rgvarg[0] = c, rgvarg[1] = b, rgvarg[2] = a.
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
        reversed.push_back(*it->get());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // The copy keeps every sink alive through its call, whatever it advises
    // or unadvises meanwhile.
    const std::vector<Sink> sinks = m_sinks;
    for (const Sink& sink : sinks) {
        Variant result;
        EXCEPINFO exception{};
        UINT argumentError = 0;
        sink.dispatch->Invoke(event, GUID_NULL, 0, DISPATCH_METHOD, &params, result.out(), &exception, &argumentError);
        // Strings that a failing sink puts into the EXCEPINFO belong to the caller and would leak
        // if not freed here. Those it left alone are still null from the initialisation, which
        // SysFreeString accepts.
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
    }
}

// ---- client side ----------------------------------------------------------

namespace {

class EventSink final : public ObjectBase<IDispatch> {
public:
    EventSink(REFIID eventInterface, EventHandler handler)
        : m_eventInterface(eventInterface), m_handler(std::move(handler))
    {
    }

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        std::vector<Variant> arguments;
        const UINT count = params ? params->cArgs : 0;
        // Undoes the reversal: with three arguments, i = 0 reads rgvarg[2], the first one in
        // natural order.
        for (UINT i = 0; i < count; ++i) {
            Variant argument;
            VariantCopy(argument.get(), &params->rgvarg[count - 1 - i]);
            arguments.push_back(std::move(argument));
        }
        if (m_handler)
            m_handler(member, arguments);
        return S_OK;
    }

protected:
    void* queryOtherInterface(REFIID iid) override
    {
        // EventSource::Advise asks for the event interface first. The sink answers with its
        // IDispatch, because events reach it through Invoke alone.
        return iid == m_eventInterface ? static_cast<IDispatch*>(this) : nullptr;
    }

private:
    IID m_eventInterface;
    EventHandler m_handler;
};

} // namespace

EventConnection::EventConnection(ComPtr<IConnectionPoint> point, DWORD cookie)
    : m_point(std::move(point)), m_cookie(cookie)
{
}

EventConnection::~EventConnection() { disconnect(); }

EventConnection::EventConnection(EventConnection&& other) noexcept
    : m_point(std::move(other.m_point)), m_cookie(other.m_cookie)
{
}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept
{
    if (this != &other) {
        // The old connection has to end before its point and cookie are overwritten, or its sink
        // would stay advised with nothing left to unadvise it.
        disconnect();
        m_point = std::move(other.m_point);
        m_cookie = other.m_cookie;
    }
    return *this;
}

void EventConnection::disconnect()
{
    if (m_point)
        m_point->Unadvise(m_cookie);
    // With the point gone a second call does nothing, so the destructor may follow an explicit
    // disconnect().
    m_point.reset();
}

EventConnection connectEvents(IUnknown* source, REFIID eventInterface, EventHandler handler, HRESULT* result)
{
    auto report = [&](HRESULT hr) {
        if (result)
            *result = hr;
        return EventConnection();
    };
    if (!source)
        return report(E_POINTER);
    ComPtr<IConnectionPointContainer> container;
    if (HRESULT hr = source->QueryInterface(IConnectionPointContainer::iid, container.outVoid()); FAILED(hr))
        return report(hr);
    ComPtr<IConnectionPoint> point;
    if (HRESULT hr = container->FindConnectionPoint(eventInterface, point.out()); FAILED(hr))
        return report(hr);
    // This reference ends with the function; afterwards the sink lives on the one the point took
    // in Advise.
    ComPtr<EventSink> sink = makeObject<EventSink>(eventInterface, std::move(handler));
    if (!sink)
        return report(E_OUTOFMEMORY);
    DWORD cookie = 0;
    if (HRESULT hr = point->Advise(static_cast<IDispatch*>(sink.get()), &cookie); FAILED(hr))
        return report(hr);
    if (result)
        *result = S_OK;
    return EventConnection(std::move(point), cookie);
}

} // namespace platform::com
