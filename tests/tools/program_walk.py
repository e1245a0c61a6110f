"""Steps of a user's walk through the staged program on a private desktop
(a DesktopSession), shared by the walks of the exit, focus, tray and
picture tests: the places of the toolbars' buttons, the first start's
windows, another X program, the active window followed until the desktop
is at rest, the program started afresh, and the settings changed behind
the program's back and judged at its end."""
import os
import shutil
import subprocess
import time

from desktop_session import DesktopSession, STEP_SECONDS

# The first start builds the demo's data and the desktop: a generous bound.
START_SECONDS = 120
END_SECONDS = 60
# The desktop counts as at rest once neither the active window nor the
# stacking of the windows has changed for this long: longer than the
# longest chain of the program's answers to a change of focus (three
# readings of the stacking, each once it has been still for 0.3 s).
REST_SECONDS = 2.5
NOTICE_TITLE = "Sample Module"
# The bottom toolbar's about, options, minimise and quit buttons, from the screen's bottom left.
ABOUT_FROM_BOTTOM = (34, 14)
OPTIONS_FROM_BOTTOM = (196, 14)
MINIMISE_FROM_BOTTOM = (259, 14)
QUIT_FROM_BOTTOM = (318, 14)
# The top toolbar's portfolio view button and transactions menu, and the menu's Buy entry.
PORTFOLIO_VIEW = (97, 13)
TRANSACTIONS_MENU = (576, 13)
BUY_ENTRY = (600, 38)
# Qt's warning that an object was deleted twice over.
DELETED_TWICE = "shared QObject was deleted directly"
# The setting changed behind the program's back, and what the program holds.
PERIOD_IN_STORE = b'"DefaultChartingPeriod"="300"'
PERIOD_CHANGED = b'"DefaultChartingPeriod"="299"'


class WalkSession(DesktopSession):
    """A desktop session whose program can be started afresh and whose
    walk can bring up another X program."""

    def start_again(self):
        """The program, and any other program the walk started, ended; the
        program started on a fresh copy of the demo."""
        self._end([self.program])
        self.end_other_programs()
        for folder in ("demo", "runtime"):
            shutil.rmtree(os.path.join(self.work, folder))
        os.remove(os.path.join(self.work, "vd.log"))
        self._start_program()

    def end_other_programs(self):
        """Ends the other X programs the walk started."""
        self._end(getattr(self, "others", []))
        self.others = []

    def _end(self, processes):
        for process in processes:
            if process.poll() is None:
                process.kill()
                process.wait()
            if process in self.processes:
                self.processes.remove(process)

    def registry(self):
        return os.path.join(self.work, "demo", "registry.reg")

    def window_named(self, name):
        return next((w for w in self.program_windows() if self.mapped(w) and self.name_of({w}) == name), None)

    def shown_windows(self):
        """The program's mapped windows, the splash window aside."""
        return [w for w in self.program_windows() if self.mapped(w) and
                "SPLASH" not in self.tool("xprop", "-id", hex(w), "_NET_WM_WINDOW_TYPE")]

    def first_start_with_notice(self):
        """Waits for the first start's windows: the main window, the sample
        module's notice and the tip of the day; returns the main window (the
        largest) and the notice. On a busy machine the tip can come well
        after the notice: a walk that went on without it would find it come
        up later over its steps, taking their clicks and keys."""

        def first_screen_up():
            return len(self.shown_windows()) >= 3 and self.window_named(NOTICE_TITLE)

        self.wait_for(lambda: self.program.poll() is not None or first_screen_up(), START_SECONDS,
                      lambda: "the first start's windows did not come up:\n%s\n%s" % (
                          self.describe_screen(), self.program_log()[-4000:]))
        if self.program.poll() is not None:
            raise AssertionError("the program ended at its start:\n" + self.program_log())
        main = max(self.shown_windows(), key=lambda w: self.geometry(w)[2] * self.geometry(w)[3])
        return main, self.window_named(NOTICE_TITLE)

    def close_window(self, window):
        """Asks the window manager once to close the window, as its close box
        does (_NET_CLOSE_WINDOW), and waits until it is gone. The request
        names the window: a key such as Alt+F4 goes to whichever window has
        the focus when it arrives, and a window of the start that closes, or
        comes up, between a check of the focus and the key passes the key to
        another window (the main window, whose close ends the program). A
        busy program answers the request late; a window manager asked again
        in the meantime takes the window for a hung one and offers to kill
        it (jwm's "Kill this window?")."""
        self.tool("wmctrl", "-i", "-c", hex(window))
        self.wait_for(lambda: window not in self.program_windows() or not self.mapped(window), STEP_SECONDS,
                      lambda: "window %s did not close:\n%s" % (hex(window), self.describe_screen()))

    def close_all_but(self, *kept):
        for window in self.program_windows():
            if window not in kept and self.mapped(window):
                self.close_window(window)

    def another_program(self, geometry="300x200+40+80"):
        """Starts another X program (xlogo) and returns its managed window;
        the process ends with the session."""
        before = set(self.client_list())
        self.others = getattr(self, "others", []) + [self._spawn(["xlogo", "-geometry", geometry], "other_program.log")]
        found = []

        def up():
            # xlogo names no process id on its window: the new window that is not ours.
            found[:] = [w for w in self.client_list() if w not in before and self.pid_of(w) != self.program.pid]
            return bool(found) and self.mapped(found[0])

        self.wait_for(up, STEP_SECONDS, "the other program's window did not come up")
        return found[0]

    def activate_as_a_task_bar_does(self, window):
        """Asks the window manager to activate `window` (_NET_ACTIVE_WINDOW,
        as a task bar's button does) and waits until it is active."""
        self.tool("xdotool", "windowactivate", hex(window))
        self.wait_for(lambda: self.active_window() == window, STEP_SECONDS,
                      lambda: "the window manager did not activate %s:\n%s" % (hex(window), self.describe_screen()))

    def tray_icon_and_panel(self):
        """The program's icon window inside the panel's tray, and the
        panel's window; None while there is none."""
        panels = self.panels()
        ours = self.program_ids()
        for top, inside in self.top_level_windows():
            if top in panels or inside & set(panels):
                icons = [w for w in inside & ours if self.mapped(w)]
                if icons:
                    return icons[0], top
        return None

    def desktop_state(self):
        return self.active_window(), tuple(window for window, _ in self.top_level_windows())

    def active_windows_until_at_rest(self):
        """Follows the active window until the desktop is at rest (see
        REST_SECONDS); returns every active window seen, in order, once
        each time it changed."""
        seen = []
        state, since = None, time.time()
        deadline = time.time() + STEP_SECONDS
        while time.time() < deadline:
            now_state = self.desktop_state()
            if not seen or seen[-1] != now_state[0]:
                seen.append(now_state[0])
            if now_state != state:
                state, since = now_state, time.time()
            elif time.time() - since >= REST_SECONDS:
                return seen
            time.sleep(0.1)
        raise AssertionError("the desktop did not come to rest within %d s; active windows: %s" % (
            STEP_SECONDS, " ".join(hex(w or 0) for w in seen)))

    def wait_for_end(self):
        """The program's exit status once it has ended."""
        try:
            return self.program.wait(END_SECONDS)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end:\n" + self.program_log())


class StoredSettingsChecks:
    """For a test case whose `session` is a WalkSession: a setting changed
    in the store behind the program's back, and the end judged by the
    program's save, which writes it back."""

    def change_the_stored_settings(self):
        """Changes a setting in the store the way another writer would (a
        new file renamed over it): only the program's save puts it back."""
        path = self.session.registry()
        with open(path, "rb") as store:
            stored = store.read()
        self.assertIn(PERIOD_IN_STORE, stored)
        with open(path + ".new", "wb") as store:
            store.write(stored.replace(PERIOD_IN_STORE, PERIOD_CHANGED))
        os.replace(path + ".new", path)

    def assert_ended_cleanly(self, expected_status=0):
        """The program ended with `expected_status`, no object deleted
        twice, and the settings saved."""
        s = self.session
        status = s.wait_for_end()
        log = s.program_log()
        self.assertEqual(status, expected_status, log)
        self.assertNotIn(DELETED_TWICE, log)
        with open(s.registry(), "rb") as store:
            self.assertIn(PERIOD_IN_STORE, store.read(), "the settings were not saved")


class SessionForTheClass:
    """For a test case with the class attributes BUILD, WINDOW_MANAGER and
    SCREEN: one desktop session for all its tests, the program started
    afresh in it for every test but the first (`start_afresh`)."""

    @classmethod
    def setUpClass(cls):
        cls.session = WalkSession(cls.BUILD, cls.WINDOW_MANAGER, cls.SCREEN)
        cls.session.__enter__()
        cls.fresh_start = True

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def start_afresh(self):
        if not type(self).fresh_start:
            self.session.start_again()
        type(self).fresh_start = False
