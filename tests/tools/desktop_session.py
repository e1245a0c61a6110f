"""A fresh copy of the demo installation running on a private X server
(Xvfb) under a chosen window manager: started, driven by real clicks and
keys (xdotool), and photographed window by window (from the server's frame
buffer).

Used by window_pictures_test.py; run alone to leave a session open for a
look around:  python3 desktop_session.py <build folder> <window manager>
"""
import fcntl
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time

# How long a step may take on a busy machine: the program's answer to a
# click, a window manager's restacking, a window drawn. Far above what any of
# them takes; a wait ends as soon as its event is seen.
STEP_SECONDS = 30
# How long the desktop may take to start: the X server, the window manager,
# its panel and session bus. Under a load many times the number of cores
# (the desktop tests side by side beside builds), a window manager has taken
# longer than a step to read its settings and announce itself.
DESKTOP_START_SECONDS = 120
# How often a window manager that ended as the desktop came up is started again.
WINDOW_MANAGER_RESTARTS = 3
# A window counts as drawn once its area of the screen stays unchanged this
# long (the program paints in one go, then stays still until the next input).
STILL_SECONDS = 0.3

# How each window manager starts: fluxbox with its panel (the toolbar),
# icewm with its task bar, openbox alone or with tint2, xfwm4 with
# xfce4-panel (a top panel and a dock at the bottom), jwm with its tray.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "openbox+tint2": ["openbox", "--sm-disable"],
    "fluxbox": ["fluxbox"],
    "icewm": ["icewm"],
    "xfwm4": ["xfwm4", "--compositor=off"],
    "jwm": ["jwm"],
}
# The panels that come as programs of their own.
PANEL_PROGRAMS = {
    "openbox+tint2": ["tint2"],
    "xfwm4": ["xfce4-panel"],
}
WINDOW_MANAGERS_WITH_PANEL = {"fluxbox", "icewm", "openbox+tint2", "xfwm4", "jwm"}
# xfwm4 and xfce4-panel keep their settings in a settings service reached
# over a session bus; the panel starts with the layout of a first start.
NEEDS_SESSION_BUS = {"xfwm4"}
# The events of the screen's top-level windows that a failed step's report
# tells (xev's names).
WINDOW_EVENTS = {"CreateNotify", "MapNotify", "UnmapNotify", "ReparentNotify", "ConfigureNotify", "DestroyNotify"}
XFCE_PANEL_LAYOUT = "/etc/xdg/xfce4/panel/default.xml"
# The X servers of tests that run side by side start one at a time, each
# holding this lock until it has told its display number: servers that look
# for a free display together can both take the same one (each finds a
# killed server's lock stale, removes it and links its own), and a session's
# programs would then talk to another session's server. The window tests in
# C++ and the screenshot script take the same lock.
SERVER_START_LOCK = "/tmp/vd-x-server-start.lock"
# The window driver, in the build's tests folder, and the logs of the pages
# it tells the program's web views loaded and of the program's focus window,
# in the session's folder.
WINDOW_DRIVER = "libvd_test_window_driver.so"
PAGE_LOG = "page_loads.log"
FOCUS_LOG = "focus.log"


def tools_missing(window_manager, *extra):
    """The tools a session under `window_manager` needs that are not
    installed: the X server and the tools that read and drive it, another
    X program (xlogo), the window manager, its panel and session bus, and
    `extra`."""
    needed = ["Xvfb", "xprop", "xwininfo", "xdotool", "wmctrl", "xlogo", WINDOW_MANAGERS[window_manager][0]]
    needed += PANEL_PROGRAMS.get(window_manager, []) + list(extra)
    if window_manager in NEEDS_SESSION_BUS:
        needed.append("dbus-daemon")
    return [tool for tool in needed if not shutil.which(tool)]


class DesktopSession:
    def __init__(self, build, window_manager, size=(1280, 800), scale=None, program_env=None):
        self.build = os.path.abspath(build)
        self.window_manager = window_manager
        self.size = size
        self.scale = scale
        self.work = tempfile.mkdtemp(prefix="vd-desktop-")
        self.processes = []
        self.window_manager_process = None
        self.env = dict(os.environ)
        self.program_env = dict(program_env or {})

    # --- starting and stopping -------------------------------------------
    def __enter__(self):
        try:
            self._start_desktop()
            self._record_window_events()
            self._start_program()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        """Ends the program, then the X server; the window manager, its panel
        and the tools watching the screen end with their connection to it.
        Their handlers of TERM, like the server's, may do no more than set a
        flag that their loop reads before it goes to sleep (openbox's does):
        a TERM that comes between the two waits for their next event, which
        in an idle session may never come."""
        program = getattr(self, "program", None)
        if program is not None and program.poll() is None:
            program.terminate()
            try:
                program.wait(10)
            except subprocess.TimeoutExpired:
                # Only after a failed test: it has its verdict, and the
                # session still has to end.
                program.kill()
                program.wait()
        server = getattr(self, "server", None)
        if server is not None and server.poll() is None:
            self.end_server("terminate")
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                process.wait()
        self.processes = []
        shutil.rmtree(self.work, ignore_errors=True)

    def end_server(self, how):
        """Ends the X server under the session: "terminate" as a log-out
        does, or "kill" as a crash does."""
        getattr(self.server, how)()
        self._wake_server()
        self.server.wait()

    def _wake_server(self):
        # The server's handler of TERM only sets a flag that its loop reads
        # before it sleeps, and an idle server's next event may be minutes
        # away. A connection to its sockets is an event; by the time the
        # server learns of it, the TERM sent before has been taken.
        path = "/tmp/.X11-unix/X" + self.env["DISPLAY"].lstrip(":")
        for address in ("\0" + path, path):
            with socket.socket(socket.AF_UNIX) as knock:
                try:
                    knock.connect(address)
                except OSError:
                    pass

    def _spawn(self, argv, log, extra_env=None, **kwargs):
        with open(os.path.join(self.work, log), "wb") as out:
            process = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT,
                                       env=dict(self.env, **(extra_env or {})), **kwargs)
        self.processes.append(process)
        return process

    def _start_desktop(self):
        """The X server, its keyboard's first key, and the window manager
        with its panel."""
        self._start_server()
        self._press_the_first_key()
        self._start_window_manager()

    def _press_the_first_key(self):
        # The server takes its keyboard's map from the device that sent the
        # last key, and the steps' keys come through the test extension's
        # device: the first of them changes the map. A window manager told
        # of a new map takes back its grabs of keys and makes them again,
        # and a key of that same step that arrives in between reaches the
        # focused window as a plain key (the F4 of an Alt+F4, which then
        # closes nothing). Pressed before the window manager starts, the
        # first key changes the map while no one holds a grab.
        self.tool("xdotool", "key", "shift")

    def _start_server(self):
        # Read only, so that a lock file another user made serves as well.
        try:
            lock = os.open(SERVER_START_LOCK, os.O_RDONLY | os.O_CREAT, 0o644)
        except OSError:
            self._start_server_alone()
            return
        try:
            fcntl.flock(lock, fcntl.LOCK_EX)
            self._start_server_alone()
        finally:
            os.close(lock)

    def _start_server_alone(self):
        read_end, write_end = os.pipe()
        screen = "%dx%dx24" % self.size
        # The server keeps its screen's frame buffer in a file of this folder
        # (an XWD picture): what a monitor on it would show.
        self.frame_buffer_folder = os.path.join(self.work, "frame_buffer")
        os.makedirs(self.frame_buffer_folder)
        # -noreset: a server left by its last client resets, and drops a
        # client whose connection it has not yet set up in that moment (the
        # window manager connecting while a probe leaves), which then cannot
        # open the display.
        self.server = self._spawn(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", screen,
                                   "-nolisten", "tcp", "-fbdir", self.frame_buffer_folder], "xvfb.log",
                                  pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        deadline = time.time() + DESKTOP_START_SECONDS
        while time.time() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
            if b"\n" in number:
                break
        os.close(read_end)
        if not number.strip():
            raise RuntimeError("the X server (Xvfb) did not start")
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def _start_window_manager(self):
        home = os.path.join(self.work, "home")
        os.makedirs(home)
        self.env["HOME"] = home
        if self.window_manager in NEEDS_SESSION_BUS:
            self._start_session_bus()
        if self.window_manager == "fluxbox":
            self._leave_fluxbox_background_alone(home)
        self._run_window_manager()
        if self.window_manager in PANEL_PROGRAMS:
            self._spawn(PANEL_PROGRAMS[self.window_manager], "panel.log")
        # The panel, where the window manager has one, is up before the program starts.
        if self.window_manager in WINDOW_MANAGERS_WITH_PANEL:
            self.wait_for(lambda: self.panels(), DESKTOP_START_SECONDS,
                          lambda: "the window manager's panel did not come up:\n" + self.log("panel.log"))
        # xfwm4 at times dies of an X error of its own (BadGC) in its first
        # moments on a busy machine, and the program's windows would then
        # stand unmanaged: started again, as a desktop session does, it
        # manages what is on the screen.
        for _ in range(WINDOW_MANAGER_RESTARTS):
            if self.window_manager_process.poll() is None:
                return
            self._run_window_manager()
        raise AssertionError("the window manager ended at each start:\n" + self.window_manager_state())

    def _run_window_manager(self):
        """Starts the window manager and waits until it manages windows."""
        self.window_manager_process = self._spawn(WINDOW_MANAGERS[self.window_manager], "window_manager.log")
        self.wait_for(lambda: "window id" in self.tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
                      DESKTOP_START_SECONDS,
                      lambda: "the window manager did not start:\n%s\n%s" % (
                          self.log("window_manager.log"), self.server_state()))
        self._wait_until_windows_are_managed()

    @staticmethod
    def _leave_fluxbox_background_alone(home):
        # fluxbox sets its style's wallpaper through fbsetbg, which finds no
        # wallpaper setter here and says so in a box (xmessage) that comes up
        # whenever it gets to it: on a busy machine over the program, in the
        # middle of a test's steps, taking the focus. "unset" runs nothing.
        folder = os.path.join(home, ".fluxbox")
        os.makedirs(folder)
        with open(os.path.join(folder, "overlay"), "w") as overlay:
            overlay.write("background: unset\n")

    def _start_session_bus(self):
        address = "unix:path=" + os.path.join(self.work, "session_bus")
        self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address],
                    "session_bus.log")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.wait_for(lambda: os.path.exists(os.path.join(self.work, "session_bus")), DESKTOP_START_SECONDS,
                      "the session bus did not start")
        settings = os.path.join(self.env["HOME"], ".config", "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(settings)
        if os.path.exists(XFCE_PANEL_LAYOUT):
            shutil.copy(XFCE_PANEL_LAYOUT, os.path.join(settings, "xfce4-panel.xml"))

    def _wait_until_windows_are_managed(self):
        # A window manager announces itself before its start-up is over, and
        # a window mapped in that moment can stay unmapped for good: a probe
        # window is mapped until one is managed.
        deadline = time.time() + DESKTOP_START_SECONDS
        patience = 2
        while time.time() < deadline:
            probe = subprocess.Popen(["xlogo", "-geometry", "40x40+0+0"], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            windows = []

            def probe_managed():
                windows[:] = [int(w) for w in self.tool("xdotool", "search", "--class", "xlogo").split()]
                return any(w in self.client_list() for w in windows)

            try:
                managed = self.holds_within(probe_managed, patience)
            finally:
                probe.terminate()
                probe.wait()
            if managed:
                # Until the manager has let the probe go, it is still busy
                # with it, and one that dies of that is not yet seen dead.
                self.wait_for(lambda: self.window_manager_process.poll() is not None
                              or not any(w in self.client_list() for w in windows),
                              DESKTOP_START_SECONDS, "the window manager kept the closed probe window")
                return
            # A busy machine may simply be slow: each next probe is given longer.
            patience *= 2
        raise AssertionError("the window manager manages no window:\n%s\n%s" % (
            self.log("window_manager.log"), self.server_state()))

    def _record_window_events(self):
        """Writes what happens to the windows on the screen, as it happens,
        to a log: each top-level window's creation, mapping, moves and
        reparenting into its frame (xev), and each change of the active
        window (xprop), stamped with the seconds since the desktop came up.
        A failed step's report ends with it, so that a window that came up
        unfocused, or moved after it was clicked, can be told apart on
        another machine."""
        self.events_started = time.time()
        self.events_log = os.path.join(self.work, "window_events.log")
        lock = threading.Lock()
        for argv in (["xev", "-root", "-event", "substructure"], ["xprop", "-root", "-spy", "_NET_ACTIVE_WINDOW"]):
            # Line by line, so that each event is stamped when it comes.
            process = subprocess.Popen(["stdbuf", "-oL"] + argv, env=self.env, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL)
            self.processes.append(process)
            threading.Thread(target=self._stamp_lines, args=(process.stdout, lock), daemon=True).start()

    def _stamp_lines(self, stream, lock):
        # xev writes an event as a head line and indented lines of details:
        # the details of the window events are kept, a line each, named by
        # their event; the rest (client messages, say) is left out. xprop's
        # lines, one per change, are kept as they are.
        event = None
        for line in stream:
            text = line.decode(errors="replace").rstrip()
            if not text.strip():
                continue
            if not text[0].isspace():
                event = text.split()[0]
                if event.endswith("Notify") or event.endswith("Message"):
                    continue
            elif event in WINDOW_EVENTS:
                text = "%s %s" % (event, text.strip())
            else:
                continue
            try:
                with lock, open(self.events_log, "a") as log:
                    log.write("%8.2f %s\n" % (time.time() - self.events_started, text))
            except OSError:  # the session's folder is gone: it has ended
                return

    def window_events(self, lines=300):
        """The last `lines` lines of the window events' log."""
        return "\n".join(self.log("window_events.log").splitlines()[-lines:])

    def _start_program(self):
        demo = os.path.join(self.work, "demo")
        shutil.copytree(os.path.join(self.build, "stage"), demo, symlinks=True)
        shutil.copytree(os.path.join(self.build, "demo_data", "Data"), os.path.join(demo, "Data"),
                        symlinks=True, dirs_exist_ok=True)
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = {"XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "xcb",
               "VENDREL_REGISTRY": os.path.join(demo, "registry.reg")}
        if self.scale:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        env.update(self.program_env)
        self.env.update(env)
        # The window driver, preloaded into the program alone with no steps
        # to press, logs each page a web view of it has loaded (page_loads),
        # and its focus window, state and grabs of the pointer (program_told).
        driver = os.path.join(self.build, "tests", WINDOW_DRIVER)
        if not os.path.exists(driver):
            raise RuntimeError("the window driver is not built: " + driver)
        self.program = self._spawn(["./vd"], "vd.log", cwd=demo, extra_env={
            "LD_PRELOAD": driver, "VD_TEST_PAGE_LOG": os.path.join(self.work, PAGE_LOG),
            "VD_TEST_FOCUS_LOG": os.path.join(self.work, FOCUS_LOG)})

    def server_state(self):
        """Whether the X server still runs, and its log: a client that cannot
        open the display tells nothing of why."""
        status = self.server.poll()
        return "the X server on %s %s; its log:\n%s" % (
            self.env["DISPLAY"], "runs" if status is None else "has ended with status %s" % status,
            self.log("xvfb.log")[-4000:])

    def window_manager_state(self):
        """Whether the window manager still runs, with the end of its log: a
        screen with no managed window may be one whose manager has gone."""
        if self.window_manager_process is None:
            return "no window manager was started"
        status = self.window_manager_process.poll()
        return "the window manager %s; its log ends:\n%s" % (
            "runs" if status is None else "has ended with status %s" % status,
            self.log("window_manager.log")[-2000:])

    def log(self, name):
        path = os.path.join(self.work, name)
        if not os.path.exists(path):
            return ""
        with open(path, errors="replace") as log:
            return log.read()

    def program_log(self):
        return self.log("vd.log")

    def page_loads(self, view):
        """How many pages the program's web view named `view` has finished
        loading, in this session (the program started again too)."""
        return self.log(PAGE_LOG).splitlines().count("loaded\t" + view)

    def program_focus(self):
        """The program's focus window as the program itself last told it: a
        window's number, 0 when none of its windows has the focus, None
        before it told any."""
        told = self.program_told("focus")
        return int(told) if told is not None else None

    def program_told(self, what):
        """What the program last told of `what` in the focus log, or None."""
        told = [line.split("\t")[1] for line in self.log(FOCUS_LOG).splitlines() if line.startswith(what + "\t")]
        return told[-1] if told else None

    def program_settled(self):
        """Whether the program has done what it does at the last change of
        the active window: it tells itself active when one of its windows is
        active, inactive otherwise; and it holds the pointer no more (while it
        does, a click reaches no other window)."""
        ours = self.active_window() in self.program_windows()
        return (self.program_told("state") == ("active" if ours else "inactive")
                and self.program_told("pointer") in (None, "free"))

    # --- the X server -----------------------------------------------------
    def tool(self, *argv):
        result = subprocess.run(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
        return result.stdout.decode(errors="replace")

    @staticmethod
    def holds_within(condition, seconds):
        """Whether `condition` comes to hold within `seconds`."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            if condition():
                return True
            time.sleep(0.1)
        return False

    def wait_for(self, condition, seconds, failure):
        """Waits until `condition` holds; else fails with `failure`, a text or
        a function that tells the state of things when the wait ran out."""
        if not self.holds_within(condition, seconds):
            raise AssertionError(failure() if callable(failure) else failure)

    def managed_windows(self):
        """Every window the window manager manages, bottom of the stack first."""
        line = self.tool("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
        if "#" not in line:
            return []
        return [int(part, 16) for part in line.split("#", 1)[1].replace(",", " ").split()]

    def desktop_windows(self):
        """The managed windows on the screen that are neither the program's
        nor a panel: what the desktop itself put up (a box of the window
        manager's, say)."""
        panels = set(self.panels())
        return [w for w in self.managed_windows() if self.pid_of(w) != self.program.pid and w not in panels
                and self.shows_on(w, (0, 0) + self.size)]

    def program_windows(self):
        """The program's managed windows, bottom of the stack first."""
        return [i for i in self.managed_windows() if self.pid_of(i) == self.program.pid]

    def pid_of(self, window):
        line = self.tool("xprop", "-id", hex(window), "_NET_WM_PID")
        return int(line.split("=")[1]) if "=" in line else None

    def mapped(self, window):
        return "IsViewable" in self.tool("xwininfo", "-id", hex(window))

    def geometry(self, window):
        """(x, y, width, height) of the window on the screen."""
        info = self.tool("xwininfo", "-id", hex(window))
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def wait_for_new_window(self, before, seconds=STEP_SECONDS, accept=lambda window: True):
        """The first mapped program window that was not in `before` and that
        `accept` takes (a caller passes over a notice shown on the way)."""
        found = []

        def appeared():
            found[:] = [w for w in self.program_windows() if w not in before and self.mapped(w) and accept(w)]
            return bool(found)

        self.wait_for(appeared, seconds, "no new window came up")
        return found[-1]

    def photograph(self, window, path):
        """The window's area of the screen as the user sees it once it is
        drawn (still), saved as PNG; returns the pixels as a list of (r, g, b).

        Read from the server's frame buffer, not with `xwd -root`: when the
        program's windows use more than one visual or colour map (Qt's GLX
        windows do), xwd assembles the root picture window by window and
        leaves some windows black that are drawn on the screen. The frame
        buffer holds the mouse pointer too: it is moved off the window first."""
        x, y, width, height = self.geometry(window)
        self.tool("xdotool", "mousemove", *map(str, self.point_away_from((x, y, width, height))))
        xwd = self.still_frame_buffer((x, y, width, height))
        ppm = xwd
        for step in (["xwdtopnm"], ["pnmcut", str(x), str(y), str(width), str(height)], ["pnmdepth", "255"]):
            ppm = subprocess.run(step, input=ppm, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 check=True).stdout
        with open(path, "wb") as png:
            subprocess.run(["pnmtopng"], input=ppm, stdout=png, stderr=subprocess.DEVNULL, check=True)
        return pixels_of_ppm(ppm)

    def frame_buffer(self):
        """The server's screen as an XWD picture."""
        with open(os.path.join(self.frame_buffer_folder, "Xvfb_screen0"), "rb") as frame_buffer:
            return frame_buffer.read()

    def still_frame_buffer(self, area, unlike=None):
        """The frame buffer once `area` (x, y, width, height) of it has stayed
        unchanged for STILL_SECONDS, and, given `unlike` (that area's bytes
        from an earlier moment), once it differs from those: drawn anew and
        done drawing."""
        deadline = time.time() + STEP_SECONDS
        seen, since = None, None
        while time.time() < deadline:
            xwd = self.frame_buffer()
            now, pixels = time.time(), area_of_xwd(xwd, area)
            if pixels != seen or pixels == unlike:
                seen, since = pixels, now
            elif now - since >= STILL_SECONDS:
                return xwd
            time.sleep(0.05)
        raise AssertionError("the screen's area %r did not come to rest%s within %d s" % (
            area, "" if unlike is None else " in a new picture", STEP_SECONDS))

    def point_away_from(self, area):
        """The corner of the screen farthest from `area` (x, y, width,
        height): the pointer and any tip it brings up lie far from it."""
        x, y, width, height = area
        screen_width, screen_height = self.size
        corners = [(2, 2), (screen_width - 3, 2), (2, screen_height - 3), (screen_width - 3, screen_height - 3)]
        middle = (x + width / 2, y + height / 2)
        return max(corners, key=lambda c: (c[0] - middle[0]) ** 2 + (c[1] - middle[1]) ** 2)

    # --- what lies over what ----------------------------------------------
    def program_ids(self):
        """Every window of the program, managed or not (by its process id)."""
        return {int(w) for w in self.tool("xdotool", "search", "--pid", str(self.program.pid)).split()}

    def shown_program_windows(self):
        """The program's windows of their own on the screen, managed or not
        (not its tray icon, which lies inside a panel's tray)."""
        own = set(self.client_list()) | {window for window, _ in self.top_level_windows()}
        return [w for w in sorted(self.program_ids() & own) if self.shows_on(w, (0, 0) + self.size)]

    def client_list(self):
        """The windows the window manager lists (_NET_CLIENT_LIST)."""
        line = self.tool("xprop", "-root", "_NET_CLIENT_LIST")
        return [int(part, 16) for part in line.split("#", 1)[1].replace(",", " ").split()] if "#" in line else []

    def top_level_windows(self):
        """The root's children, the top of the stack first (as xwininfo lists
        them), each with the set of ids of itself and the windows inside it
        (a window manager's frame holds its client)."""
        lines = []
        for line in self.tool("xwininfo", "-root", "-tree").splitlines():
            stripped = line.lstrip()
            if stripped.startswith("0x"):
                lines.append((len(line) - len(stripped), int(stripped.split()[0], 16)))
        if not lines:
            return []
        top_depth = min(depth for depth, _ in lines)
        tops = []
        for depth, window in lines:
            if depth == top_depth:
                tops.append((window, {window}))
            elif tops:
                tops[-1][1].add(window)
        return tops

    def panels(self):
        """Windows on the root, of no client, that span most of the screen's
        width in a strip, and the window manager's clients of the dock type:
        a panel's."""
        clients = set(self.client_list())
        found = [w for w in clients if "_NET_WM_WINDOW_TYPE_DOCK" in self.tool(
            "xprop", "-id", hex(w), "_NET_WM_WINDOW_TYPE") and self.shows_on(w, (0, 0) + self.size)]
        for window, inside in self.top_level_windows():
            if inside & clients or not self.shows_on(window, (0, 0) + self.size):
                continue
            _, _, width, height = self.geometry(window)
            if width >= self.size[0] // 2 and height < 100:
                found.append(window)
        return found

    def shows_on(self, window, area):
        """The window is mapped, draws (not input-only) and covers part of `area`."""
        info = self.tool("xwininfo", "-id", hex(window))
        if "IsViewable" not in info or "InputOnly" in info:
            return False
        x, y, width, height = self.geometry(window)
        ax, ay, aw, ah = area
        return min(x + width, ax + aw) > max(x, ax) and min(y + height, ay + ah) > max(y, ay)

    def foreign_windows_above(self, main, server_only=False):
        """What lies over the program's main window that is not the
        program's: from the X server's stacking order (the root's children,
        which holds panels and unmanaged windows) and, unless `server_only`,
        from the window manager's (_NET_CLIENT_LIST_STACKING). Descriptions,
        empty when none."""
        tops = self.top_level_windows()
        # The program's windows of their own: managed ones and unmanaged ones
        # on the root; not its tray icon, which lies inside a panel's tray.
        ours = self.program_ids() & (set(self.client_list()) | {window for window, _ in tops})
        area = self.geometry(main)
        found = []
        for window, inside in tops:
            if main in inside:
                break
            if not inside & ours and self.shows_on(window, area):
                found.append("%s %r over the main window (X stacking)" % (hex(window), self.name_of(inside)))
        managed = [] if server_only else self.managed_windows()
        if main in managed:
            for window in managed[managed.index(main) + 1:]:
                if window not in ours:
                    found.append("%s %r over the main window (window manager's stacking)"
                                 % (hex(window), self.name_of({window})))
        return found

    def program_windows_over(self, other):
        """The program's windows that lie over `other` in the X server's
        stacking and overlap it, described."""
        ours = self.program_ids()
        area = self.geometry(other)
        over = []
        for window, inside in self.top_level_windows():
            if other in inside:
                break
            if inside & ours and self.shows_on(window, area):
                over.append("%s %r" % (hex(window), self.name_of(inside)))
        return over

    def name_of(self, windows):
        for window in sorted(windows):
            line = self.tool("xprop", "-id", hex(window), "WM_NAME")
            if "=" in line:
                return line.split("=", 1)[1].strip().strip('"')
        return ""

    def describe_screen(self):
        """What the window manager shows, for a failed step's report: the
        active window and every managed window, bottom of the stack first,
        with its owner, name, place and whether it is mapped; and the end of
        the program's log once the program has ended."""
        status = self.program.poll()
        if status is not None:
            return "the program has ended with status %s; its log ends:\n%s\n%s" % (
                status, self.program_log()[-4000:], self.server_state())
        desktop = self.tool("xprop", "-root", "_NET_CURRENT_DESKTOP", "_NET_SHOWING_DESKTOP").split("\n")
        lines = ["active window: %s; %s" % (hex(self.active_window() or 0),
                                             "; ".join(line.strip() for line in desktop if "=" in line)),
                 self.pointer_place(), self.window_manager_state()]
        for window in self.managed_windows():
            try:
                x, y, width, height = self.geometry(window)
            except (KeyError, ValueError):
                x = y = width = height = -1
            owner = "program" if self.pid_of(window) == self.program.pid else "other"
            lines.append("%s %s %r %dx%d at %d,%d%s" % (
                hex(window), owner, self.name_of({window}), width, height, x, y,
                "" if self.mapped(window) else " (not mapped: %s)" % self.states_of(window)))
        lines.append("the windows' last events:\n" + self.window_events())
        return "\n".join(lines)

    def pointer_place(self):
        """Where the pointer is and the window it rests on, as a report
        line: a click that brought nothing about went there."""
        place = dict(line.split("=", 1) for line in self.tool("xdotool", "getmouselocation", "--shell").split()
                     if "=" in line)
        window = int(place.get("WINDOW", "0"))
        # The window manager's frame around a client is named by the client.
        inside = next((inside for top, inside in self.top_level_windows() if top == window), {window})
        return "pointer at %s,%s over %s %r" % (place.get("X"), place.get("Y"), hex(window), self.name_of(inside))

    def states_of(self, window):
        """A window's map state and its ICCCM and EWMH states, as xwininfo
        and xprop name them."""
        map_state = [line.strip() for line in self.tool("xwininfo", "-id", hex(window)).splitlines()
                     if "Map State" in line]
        return "; ".join(map_state) + "".join("; " + line.strip() for line in
                       self.tool("xprop", "-id", hex(window), "WM_STATE", "_NET_WM_STATE",
                                 "_NET_WM_DESKTOP").splitlines()
                       if "=" in line or "state:" in line)

    def active_window(self):
        line = self.tool("xprop", "-root", "_NET_ACTIVE_WINDOW")
        return int(line.split("#", 1)[1].split(",")[0], 16) if "#" in line else None

    def click(self, x, y):
        """Clicks at x, y; the caller waits for what the click brings about."""
        self.tool("xdotool", "mousemove", str(x), str(y), "click", "1")

    def key(self, *keys):
        """Presses keys; the caller waits for what they bring about."""
        self.tool("xdotool", "key", *keys)

    def redrawn_after(self, action, area):
        """Runs `action` once `area` (x, y, width, height) of the screen is at
        rest, then waits until the area shows a new picture and is done
        drawing it."""
        before = area_of_xwd(self.still_frame_buffer(area), area)
        action()
        self.still_frame_buffer(area, unlike=before)

    def click_and_wait_for_redraw(self, x, y, area):
        """Clicks at x, y and waits until `area` is drawn anew. The pointer is
        brought there first, so that a button's look under the pointer is not
        taken for the click's work."""
        self.tool("xdotool", "mousemove", str(x), str(y))
        self.redrawn_after(lambda: self.tool("xdotool", "click", "1"), area)

    def key_and_wait_for_redraw(self, key, area):
        self.redrawn_after(lambda: self.key(key), area)


def area_of_xwd(xwd, area):
    """The bytes of `area` (x, y, width, height) of an XWD picture, row by
    row; the area is clipped to the picture."""
    (header_size, _, _, _, width, height, _, _, _, _, _, bits_per_pixel, bytes_per_line,
     _, _, _, _, _, _, colours) = struct.unpack(">20I", xwd[:80])
    pixels_at = header_size + 12 * colours
    x, y, area_width, area_height = area
    left, right = max(x, 0) * bits_per_pixel // 8, min(x + area_width, width) * bits_per_pixel // 8
    rows = range(max(y, 0), min(y + area_height, height))
    return b"".join(xwd[pixels_at + row * bytes_per_line + left:pixels_at + row * bytes_per_line + right]
                    for row in rows)


def pixels_of_ppm(ppm):
    """The pixels of a binary PPM (P6, 8 bits) as a list of (r, g, b)."""
    fields = []
    at = 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        if ppm[at:at + 1] == b"#":
            at = ppm.index(b"\n", at) + 1
            continue
        end = at
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[at:end])
        at = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    data = ppm[at + 1:at + 1 + 3 * width * height]
    if len(data) != 3 * width * height:
        raise ValueError("the picture is short")
    return [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]


if __name__ == "__main__":
    import signal
    import sys
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    with DesktopSession(sys.argv[1], sys.argv[2]) as session:
        print("DISPLAY=" + session.env["DISPLAY"], "work:", session.work, flush=True)
        session.program.wait()
