#include "platform/shell/display_loss.h"

#include "platform/shell/x11_broken_connection_lock.h"
#include "platform/shell/x11_window_stack.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>

// The library's handle of an answer about a RandR controller.
struct ControllerCookie {
    unsigned int sequence;
};

namespace platform::shell {
namespace {

struct DisplayWatch {
    bool installed = false;
    // The message handler in place before the watch's own; read on every
    // thread that logs.
    std::atomic<QtMessageHandler> previous = nullptr;
    // The program's end without a display, in its two parts.
    std::function<void()> save;
    std::function<void()> release;
    // Read by every thread that logs.
    std::atomic<bool> lost = false;
    // Whether the main thread has begun the end, and whether the end has
    // saved what must outlive the process; threads waiting for the end
    // wait for these.
    std::mutex endLock;
    std::condition_variable endChanged;
    bool begun = false;
    bool saved = false;
};

DisplayWatch& watch()
{
    static DisplayWatch state;
    return state;
}

bool onMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

bool connectionBroken()
{
    xcb_connection_t* connection = x11::connection();
    return connection && xcb_connection_has_error(connection) != 0;
}

// Ends the process without the exit handlers: they would destroy what is
// left of the program after the toolkit, whose connection is gone.
extern "C" [[noreturn]] void endAsDisplayLost()
{
    std::fflush(nullptr);
    ::_exit(kDisplayLostStatus);
}

// Tells the threads waiting for the end that it has come this far.
void noteEnd(bool DisplayWatch::*stage)
{
    auto& state = watch();
    {
        const std::lock_guard lock(state.endLock);
        state.*stage = true;
    }
    state.endChanged.notify_all();
}

void endWithoutDisplay()
{
    auto& state = watch();
    state.lost = true;
    noteEnd(&DisplayWatch::begun);
    // Should the toolkit end the process while the program is still ending
    // (its X layer calls exit() whenever it next handles its events), this
    // newest exit handler runs first and ends it as the program would.
    std::atexit(endAsDisplayLost);
    if (state.save)
        state.save();
    // A thread waiting for the end may end the process from here on: what
    // follows may need a lock that thread holds.
    noteEnd(&DisplayWatch::saved);
    if (state.release)
        state.release();
    endAsDisplayLost();
}

// How long a thread that met the broken connection waits for the main
// thread to begin the end: the main thread may be waiting on that thread,
// and then never does.
constexpr auto kMainThreadStartGrace = std::chrono::seconds(3);
// How long it then waits for the main thread's end to save.
constexpr auto kMainThreadSaveGrace = std::chrono::seconds(20);

// The toolkit's X layer ends the process with exit() on whichever thread
// meets the broken connection, and X calls are made on other threads too
// (the web views' drawing). exit() there would run the exit handlers under
// the main thread, which would run on among destroyed objects with nothing
// saved; nor can that thread go back to its X calls, which would use the
// broken connection's emptied state and crash. It hands the end to the main
// thread instead and never returns: once the end has saved, the process
// ends (the rest of the end may wait on this very thread). A main thread
// that does not begin the end soon is waiting on this thread, or on one
// like it, and cannot run again: the process ends without it.
[[noreturn]] void awaitEndOnMainThread()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (!watch().lost)
                endWithoutDisplay();
        },
        Qt::QueuedConnection);
    auto& state = watch();
    std::unique_lock lock(state.endLock);
    if (state.endChanged.wait_for(lock, kMainThreadStartGrace, [&] { return state.begun; }))
        state.endChanged.wait_for(lock, kMainThreadSaveGrace, [&] { return state.saved; });
    endAsDisplayLost();
}

// The toolkit's X layer warns before it ends the process on a broken
// connection: every message is the moment to check.
void noteMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    auto& state = watch();
    if (const QtMessageHandler previous = state.previous)
        previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (!QCoreApplication::instance() || !connectionBroken())
        return;
    if (!onMainThread())
        awaitEndOnMainThread();
    if (!state.lost)
        endWithoutDisplay();
}

// A write to the connection after the server has closed it raises SIGPIPE,
// whose default ends the process there and then, by the signal, with nothing
// saved (the launcher ended so while its box flushed its requests). Caught
// and let be, the write fails with EPIPE instead: the connection counts as
// broken, and the end without a display follows. A handler, not SIG_IGN,
// which the programs started from here would inherit.
void letWritesToAClosedConnectionFail()
{
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &action, nullptr);
}

} // namespace

// A change of the screens makes the toolkit ask the server for the new
// layout, and it uses some answers unchecked (about a controller, about the
// screen's colour profile): a server that ended between two of its
// questions crashed the process. A missing answer on a broken connection is
// given as an empty one instead, as the server answers of what it does not
// have (no such property, a controller that shows nothing): the toolkit
// goes on, meets the broken connection as it next reads its events, and the
// end without a display begins there. Not from here: whatever asked may
// stand half done lower on the stack (a dialog being shown, which lives on
// that stack, a child of a form the end destroys). The definitions below
// are exported from the program and so stand before the libraries', which
// they call.
namespace {

// An X reply's fixed part, which holds the whole of both empty answers.
constexpr std::size_t kReplySize = 32;

void* emptyIfMissingOnABrokenConnection(void* reply, xcb_connection_t* connection)
{
    if (reply || xcb_connection_has_error(connection) == 0)
        return reply;
    return std::calloc(1, kReplySize);
}

// The definition of `name` in `library`, when it is loaded; the toolkit
// loads some libraries for itself alone.
void* libraryFunction(const char* library, const char* name)
{
    void* const loaded = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!loaded)
        return nullptr;
    void* const function = ::dlsym(loaded, name);
    ::dlclose(loaded);
    return function;
}

} // namespace

extern "C" void* xcb_randr_get_crtc_info_reply(xcb_connection_t* connection, ControllerCookie cookie,
                                                xcb_generic_error_t** error)
{
    using Reply = void* (*)(xcb_connection_t*, ControllerCookie, xcb_generic_error_t**);
    // Looked up at each call: the toolkit loads the library when it first
    // asks about the screens, and asks only when they change.
    const auto library =
        reinterpret_cast<Reply>(libraryFunction("libxcb-randr.so.0", "xcb_randr_get_crtc_info_reply"));
    return emptyIfMissingOnABrokenConnection(library ? library(connection, cookie, error) : nullptr, connection);
}

extern "C" xcb_get_property_reply_t* xcb_get_property_reply(xcb_connection_t* connection,
                                                            xcb_get_property_cookie_t cookie,
                                                            xcb_generic_error_t** error)
{
    using Reply = xcb_get_property_reply_t* (*)(xcb_connection_t*, xcb_get_property_cookie_t, xcb_generic_error_t**);
    static_assert(sizeof(xcb_get_property_reply_t) <= kReplySize);
    const auto library = reinterpret_cast<Reply>(libraryFunction("libxcb.so.1", "xcb_get_property_reply"));
    return static_cast<xcb_get_property_reply_t*>(
        emptyIfMissingOnABrokenConnection(library ? library(connection, cookie, error) : nullptr, connection));
}

void onDisplayLost(std::function<void()> save, std::function<void()> release)
{
    auto& state = watch();
    state.save = std::move(save);
    state.release = std::move(release);
    if (!state.installed) {
        state.previous = qInstallMessageHandler(noteMessage);
        releaseDisplayLockOnBrokenConnection();
    }
    state.installed = true;
}

void prepareDisplayConnection()
{
    qputenv("QT_XCB_NO_MITSHM", "1");
    letWritesToAClosedConnectionFail();
}

bool displayLost() { return watch().lost; }

bool displayConnectionBroken() { return connectionBroken(); }

bool displayConnected()
{
    if (!qGuiApp)
        return false;
    if (x11::connection())
        return !connectionBroken();
    return !QGuiApplication::screens().isEmpty();
}

} // namespace platform::shell
