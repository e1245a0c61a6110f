// Events. A server object keeps one EventSource per event interface and
// fires events by DISPID; each advised sink receives them as
// IDispatch::Invoke calls (arguments given here in their natural order).
// A client receives events through connectEvents(), which advises a sink
// that hands every event to a function of the client's.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/interfaces.h"
#include "platform/com/variant.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::com {

// The connection point of one event interface. It lives inside the object
// that fires the events (`owner`), whose references it shares.
class VD_COM_API EventSource final : public IConnectionPoint {
public:
    EventSource(IConnectionPointContainer& owner, REFIID eventInterface);
    ~EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    // The sink must answer the event interface or IDispatch, else
    // CONNECT_E_CANNOTCONNECT.
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    // CONNECT_E_NOCONNECTION for a cookie that is not advised.
    HRESULT Unadvise(DWORD cookie) override;

    // For the owner's FindConnectionPoint: this point when `iid` is its
    // event interface, else CONNECT_E_NOCONNECTION.
    HRESULT find(REFIID iid, IConnectionPoint** point);
    // Calls every sink advised when the event starts; a sink may unadvise
    // meanwhile. Failures of sinks are not reported back.
    void fire(DISPID event, const std::vector<Variant>& arguments = {});
    bool hasSinks() const { return !m_sinks.empty(); }

private:
    struct Sink {
        DWORD cookie;
        ComPtr<IDispatch> dispatch;
    };
    IConnectionPointContainer& m_owner;
    IID m_eventInterface;
    std::vector<Sink> m_sinks;
    DWORD m_nextCookie = 1;
};

// A client's handler of one object's events: DISPID and the arguments in
// their natural order (references, VT_BYREF, are passed as they came).
using EventHandler = std::function<void(DISPID event, const std::vector<Variant>& arguments)>;

// Keeps a sink advised on an object until it is destroyed or disconnected.
class VD_COM_API EventConnection {
public:
    EventConnection() = default;
    EventConnection(ComPtr<IConnectionPoint> point, DWORD cookie);
    ~EventConnection();
    EventConnection(EventConnection&& other) noexcept;
    EventConnection& operator=(EventConnection&& other) noexcept;
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;

    bool isConnected() const { return static_cast<bool>(m_point); }
    void disconnect();

private:
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

// Advises a sink on `source` for `eventInterface`. On failure the
// connection is not connected and `*result` (when given) says why.
VD_COM_API EventConnection connectEvents(IUnknown* source, REFIID eventInterface, EventHandler handler,
                                         HRESULT* result = nullptr);

} // namespace platform::com
