#include "platform/shell/x11_window_stack.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace platform::shell::x11 {
namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> own(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool overlaps(const Area& other) const
    {
        return std::min(left + width, other.left + other.width) > std::max(left, other.left) &&
               std::min(top + height, other.top + other.height) > std::max(top, other.top);
    }
};

// The root's children, bottom of the stack first.
std::vector<xcb_window_t> stackBottomUp(xcb_connection_t* connection)
{
    const auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, rootOf(connection)), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

// The root's child that holds `window`: its window manager's frame, or itself.
xcb_window_t topLevelOf(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_window_t root = rootOf(connection);
    for (;;) {
        const auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

// The top-level windows of `ours`: each one on the root itself, or the frame
// of each one the window manager manages; not one embedded in another
// program's window (the tray icon in a panel's tray).
std::set<xcb_window_t> topLevelsOf(xcb_connection_t* connection, const std::vector<xcb_window_t>& ours,
                                   const std::vector<std::uint32_t>& managed)
{
    std::set<xcb_window_t> tops;
    for (const xcb_window_t window : ours) {
        const xcb_window_t top = topLevelOf(connection, window);
        if (top == window || std::find(managed.begin(), managed.end(), window) != managed.end())
            tops.insert(top);
    }
    return tops;
}

Area areaOf(xcb_connection_t* connection, xcb_window_t window)
{
    const auto geometry = own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return {};
    return {geometry->x, geometry->y, geometry->width, geometry->height};
}

struct Shown {
    bool drawn = false;           // mapped and drawn (not input-only)
    bool overrideRedirect = false; // placed by its program, not by the window manager
};

Shown shownState(xcb_connection_t* connection, xcb_window_t window)
{
    const auto attributes = own(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!attributes)
        return {};
    return {attributes->map_state == XCB_MAP_STATE_VIEWABLE && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT,
            attributes->override_redirect != 0};
}

// A property that lists 32-bit values (windows, atoms).
std::vector<std::uint32_t> listProperty(xcb_connection_t* connection, xcb_window_t window, const char* name)
{
    const xcb_atom_t property = internAtom(connection, name);
    if (property == XCB_ATOM_NONE)
        return {};
    const auto reply = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

bool isDock(xcb_connection_t* connection, xcb_window_t client)
{
    const std::vector<std::uint32_t> types = listProperty(connection, client, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dock = internAtom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    return std::find(types.begin(), types.end(), dock) != types.end();
}

// Visits the shown top-level windows above the one that holds `window` that
// overlap it, bottom first, those in `skipped` left out, until `visit`
// returns true. A window its program places itself (not the window
// manager) counts only where it spans half the width of `window` or more:
// a panel (jwm's tray) does, a menu or a tool tip, which lies over
// everything for a moment, does not.
template <typename Visit>
void forEachOver(xcb_connection_t* connection, xcb_window_t window, const std::set<xcb_window_t>& skipped,
                 Visit visit)
{
    const std::vector<xcb_window_t> stack = stackBottomUp(connection);
    const xcb_window_t top = topLevelOf(connection, window);
    const auto at = std::find(stack.begin(), stack.end(), top);
    if (at == stack.end())
        return;
    const Area area = areaOf(connection, top);
    for (auto above = at + 1; above != stack.end(); ++above) {
        if (skipped.count(*above))
            continue;
        const Shown shown = shownState(connection, *above);
        const Area aboveArea = areaOf(connection, *above);
        if (shown.drawn && aboveArea.overlaps(area) && (!shown.overrideRedirect || 2 * aboveArea.width >= area.width) &&
            visit(*above))
            return;
    }
}

} // namespace

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const auto reply = own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void sendToRoot(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                std::initializer_list<std::uint32_t> data)
{
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::size_t i = 0;
    for (const std::uint32_t value : data)
        message.data.data32[i++] = value;
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

xcb_window_t activeWindow(xcb_connection_t* connection)
{
    const std::vector<std::uint32_t> active = listProperty(connection, rootOf(connection), "_NET_ACTIVE_WINDOW");
    return active.empty() ? xcb_window_t{XCB_WINDOW_NONE} : active.front();
}

bool panelOver(xcb_connection_t* connection, xcb_window_t window, const std::vector<xcb_window_t>& ours)
{
    const std::vector<std::uint32_t> managed = listProperty(connection, rootOf(connection), "_NET_CLIENT_LIST");
    std::map<xcb_window_t, xcb_window_t> clientOfFrame;
    for (const std::uint32_t client : managed)
        clientOfFrame[topLevelOf(connection, client)] = client;
    bool found = false;
    forEachOver(connection, window, topLevelsOf(connection, ours, managed), [&](xcb_window_t above) {
        const auto client = clientOfFrame.find(above);
        found = client == clientOfFrame.end() || isDock(connection, client->second);
        return found;
    });
    return found;
}

bool anyOver(xcb_connection_t* connection, xcb_window_t window, const std::vector<xcb_window_t>& ours)
{
    const std::set<xcb_window_t> oursOnTop =
        topLevelsOf(connection, ours, listProperty(connection, rootOf(connection), "_NET_CLIENT_LIST"));
    bool found = false;
    forEachOver(connection, window, {}, [&](xcb_window_t above) {
        found = oursOnTop.count(above) > 0;
        return found;
    });
    return found;
}

} // namespace platform::shell::x11
