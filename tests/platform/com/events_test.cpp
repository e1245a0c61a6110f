/*
 * Fires events from a small source object and checks what a connected callback receives. Ticker
 * offers one connection point, for TickEvents; connectEvents looks the point up by its interface
 * identifier and attaches the callback, and the returned EventConnection stands for that link
 * until it is disconnected. From then on tick reaches the callback with the DISPID and the
 * arguments. Asking for an interface the source does not fire, or giving up a link that was never
 * made, is refused.
 */
#include "platform/com/connection_point.h"
#include "platform/com/object_base.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace events_test {
using namespace platform::com;

namespace {

constexpr IID TickEvents{0x5D1C0A13, 0x2B7E, 0x4C3A, {0x9A, 0x10, 0x3E, 0x55, 0x61, 0x0B, 0xC4, 0x01}};
constexpr DISPID TickDispid = 2;

// An object that fires one event interface.
class Ticker final : public ObjectBase<IConnectionPointContainer> {
public:
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override { return m_ticks.find(iid, point); }
    void tick(const QString& key, LONG count) { m_ticks.fire(TickDispid, {Variant(key), Variant(count)}); }
    bool hasSinks() const { return m_ticks.hasSinks(); }

private:
    // Takes the ticker itself as the container it belongs to, and serves this one event interface
    // only.
    EventSource m_ticks{*this, TickEvents};
};

// One event as the callback saw it, copied so that it can be checked after the callback has
// returned.
struct Received {
    DISPID id;
    QString key;
    LONG count;
};

} // namespace

TEST(Events, an_advised_sink_receives_events_by_dispid_until_disconnected)
{
    ComPtr<Ticker> ticker = makeObject<Ticker>();
    // Declared before the connection and therefore destroyed after it, because the callback writes
    // here through a reference.
    std::vector<Received> received;
    // Starts as a failure, so S_OK below must have been written by connectEvents.
    HRESULT hr = E_FAIL;
    EventConnection connection = connectEvents(
        ticker.get(), TickEvents,
        [&](DISPID id, const std::vector<Variant>& args) {
            // Inside the callback a failed ASSERT leaves only the lambda. The event is then not
            // recorded, and the size check after the tick stops the test.
            ASSERT_EQ(args.size(), 2u);
            received.push_back({id, args[0].toString(), args[1].toInt()});
        },
        &hr);
    ASSERT_EQ(hr, S_OK);
    ASSERT_TRUE(connection.isConnected());

    ticker->tick(QStringLiteral("UpdateList"), 3);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, TickDispid);
    EXPECT_EQ(received[0].key, QStringLiteral("UpdateList"));  // arguments in their natural order
    EXPECT_EQ(received[0].count, 3);

    connection.disconnect();
    EXPECT_FALSE(ticker->hasSinks());
    ticker->tick(QStringLiteral("Later"), 4);
    // The second tick went out after the disconnect and must not have been added.
    EXPECT_EQ(received.size(), 1u);
}

TEST(Events, an_unknown_event_interface_cannot_be_connected)
{
    ComPtr<Ticker> ticker = makeObject<Ticker>();
    HRESULT hr = S_OK;
    // IDispatch is not the event interface this object fires, so no point is found and the empty
    // callback is never called.
    EventConnection connection = connectEvents(ticker.get(), IDispatch::iid, nullptr, &hr);
    EXPECT_EQ(hr, CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(connection.isConnected());

    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(ticker->FindConnectionPoint(TickEvents, point.out()), S_OK);
    // 12345 was never handed out by an Advise, so there is no link to end.
    EXPECT_EQ(point->Unadvise(12345), CONNECT_E_NOCONNECTION);
}
} // namespace events_test
