"""The demo installation on a private X server, as a new user first meets
it, under one desktop (openbox with tint2, fluxbox, icewm, xfwm4 with
xfce4-panel, jwm with its tray; openbox alone) or at a screen scale factor. Each run is a
fresh copy of the demo.

Under a window manager: the main window has the whole screen (both toolbars
on it, none under a panel); the sample module's notice, the tip of the day
beside it, the notice after it, the buy dialog, its date picker and the
message box over the picker, the sell dialog and its date picker, a
restore's file dialog, wizard, confirmation and restart notice, and the
notice and tip that come back after the restart are photographed and must
be drawn (mostly neither black nor one flat colour). At every step, with
whichever window has the focus (the main window alone, the tip with the
notice, an open menu, buy, its date picker, the options, the backup wizard
and its file dialog), nothing but the program's own windows lies over the
main window, in the X server's stacking order and in the window manager's,
and the whole screen is photographed; a pop-up menu is no managed window
(in no task bar or window list), and once a menu's choice is done no window
of the program but the main one is left on the screen. A menu is driven by
the keyboard (Down and Return open Buy); a close box clicked while a menu is
open closes its window at once, and the menu; another program activated
from the task bar while the options are open comes over the program and
stays there, and once the options are activated again no panel lies over
the program; the options' help button shows the help with a return button
on the top toolbar, and a click at its centre brings the options back. At a
scale factor: every window of the first screen has a sane
size, and at 1.5 the transactions menu and Buy are reached with the mouse.

  window_pictures_test.py <build folder> --window-manager openbox+tint2|fluxbox|icewm|xfwm4|jwm|openbox
  window_pictures_test.py <build folder> --window-manager xfwm4 --size 1024x768
  window_pictures_test.py <build folder> --scale 1.5

The pictures stay in $VD_WINDOW_PICTURES (default: <build>/window_pictures).
"""
import argparse
import collections
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import STEP_SECONDS, tools_missing  # noqa: E402
from program_walk import WalkSession  # noqa: E402

SCREEN = (1280, 800)
# The places below are those of the 1280x800 screen; on the smaller screen
# (--size 1024x768) the steps whose places lie in a view's own content (the
# sale, the backup wizard's link) are left out, and the bottom toolbar's
# places are taken from the screen's bottom edge.
# Places on the 1280x800 screen: the portfolio view button and the
# transactions menu of the top toolbar, its Buy entry.
PORTFOLIO_VIEW = (97, 13)
TRANSACTIONS_MENU = (576, 13)
BUY_ENTRY = (600, 38)
# Within the buy dialog: its date field; within the tip: its Close button.
BUY_DATE_FIELD = (211, 82)
TIP_CLOSE = (28, 260)
# The picker's last day (bottom right, of the next month): after today, so a
# message box comes up over the picker.
PICKER_DAY_AFTER_TODAY = (193, 136)
# The picker's previous-month arrow and the Wednesday of its third row: two
# months back, a weekday before today that every caller accepts.
PICKER_PREVIOUS_MONTH = (11, 10)
PICKER_EARLIER_WEEKDAY = (74, 85)
# The portfolio view's first holding and the Sell button that selecting it
# shows; the Exit button of the buy and sell dialogs, from their bottom right.
FIRST_HOLDING = (60, 134)
SELL_BUTTON = (526, 95)
DIALOG_EXIT_FROM_BOTTOM_RIGHT = (125, 23)
# The desktop button and the desktop's Backup Wizard link; within the wizard:
# the Portfolios box, the Backup and Restore buttons.
DESKTOP_VIEW = (35, 13)
# The desktop view's web view, by its name.
DESKTOP_PAGE = "Desktop"
BACKUP_WIZARD_LINK = (826, 254)
WIZARD_PORTFOLIOS = (31, 70)
WIZARD_BACKUP = (59, 209)
WIZARD_RESTORE = (59, 272)
# Within the restoration wizard: its first entry and its OK button; within
# the restore's boxes: Yes of the confirmation, OK of the restart notice.
RESTORE_FIRST_ENTRY = (98, 51)
# While the archive is read the program shows its "Working, please wait..."
# notice (209x32), then takes it down and shows the wizard: a window no
# higher than this is the notice, not the wizard.
WORKING_NOTICE_HEIGHT = 32
RESTORE_OK = (270, 304)
CONFIRMATION_YES = (180, 112)
RESTART_OK = (251, 112)
# The modules menu of the desktop view's strip; the options button of the
# bottom toolbar.
MODULES_MENU = (495, 13)
OPTIONS_BUTTON_FROM_BOTTOM = (195, 14)
# At scale factor 1.5 (853 logical pixels wide): the row of the portfolio
# view's strip searched for the transactions menu, and the height of a menu
# of five rows, (5 x 20 + 8) x 1.5 pixels.
PORTFOLIO_VIEW_AT_SCALE = (145, 20)
STRIP_ROW_AT_SCALE = range(560, 1000, 16)
FIVE_ROW_MENU_HEIGHT = 162
# Within the options: the help button; the colour of the top toolbar's
# return button, which the help shows, and the toolbar's height.
OPTIONS_HELP = (400, 340)
RETURN_BUTTON_RED = (0xb0, 0x3a, 0x2e)
TOOLBAR_HEIGHT = 27
# The accepting button (Save, Open) of a file dialog.
FILE_DIALOG_ACCEPT_FROM_BOTTOM_RIGHT = (52, 53)


# A picture counts as drawn when at least this share of it is not near-black
# (a mouse pointer over a black window is a few hundred pixels of it) and at
# least this share differs from its most common colour (a window's flat
# background with nothing on it).
LIT_SHARE = 0.5
VARIED_SHARE = 0.005
NEAR_BLACK = 32


def drawn(pixels):
    """Mostly not near-black, and not one flat colour."""
    if not pixels:
        return False
    lit = sum(1 for pixel in pixels if max(pixel) >= NEAR_BLACK)
    most_common = collections.Counter(pixels).most_common(1)[0][1]
    return lit >= LIT_SHARE * len(pixels) and len(pixels) - most_common >= VARIED_SHARE * len(pixels)


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--window-manager", default="openbox")
    parser.add_argument("--scale", type=float)
    parser.add_argument("--size", default="1280x800")
    known, rest = parser.parse_known_args()
    return known, [sys.argv[0]] + rest


ARGS, UNITTEST_ARGV = arguments()
SCREEN = tuple(int(n) for n in ARGS.size.split("x"))
FULL_SCENARIO = SCREEN == (1280, 800)


def picture_folder():
    name = ARGS.window_manager if not ARGS.scale else "scale-%s" % ARGS.scale
    if not FULL_SCENARIO:
        name += "-" + ARGS.size
    folder = os.path.join(os.environ.get("VD_WINDOW_PICTURES", os.path.join(ARGS.build, "window_pictures")), name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


MISSING_TOOLS = tools_missing(ARGS.window_manager, "xwdtopnm", "pnmtopng")


@unittest.skipIf(MISSING_TOOLS, "missing (scripts/setup installs them): %s" % MISSING_TOOLS)
class FirstScreen(unittest.TestCase):
    """The windows of the first start, photographed as they come up."""

    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.folder = picture_folder()
        cls.pictures = {}
        cls.first_screen = {}
        cls.foreign_above = {}
        cls.managed_menus = []
        cls.left_over = {}
        cls.keyboard_menu = None
        cls.desktop_own = {}
        cls.close_box = None
        cls.over_the_other_program = None
        cls.transactions_at_scale = None
        cls.return_button = None
        cls.session = WalkSession(ARGS.build, ARGS.window_manager, SCREEN, ARGS.scale)
        cls.session.__enter__()
        try:
            cls.run_scenario()
        except BaseException:
            cls.report_failed_step()
            cls.session.close()
            raise

    @classmethod
    def report_failed_step(cls):
        """The screen as the failed step left it, in the picture folder and
        on the error stream, so that a failure on another machine can be read."""
        try:
            print("The screen when the step failed:\n" + cls.session.describe_screen(), file=sys.stderr)
            print("The program's log:\n" + cls.session.program_log()[-4000:], file=sys.stderr)
            main = getattr(cls, "main", None)
            if main:
                cls.session.photograph(main, os.path.join(cls.folder, "failed-step-screen.png"))
        except Exception as reason:  # the report must not hide the failure itself
            print("The screen could not be read: %s" % reason, file=sys.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    @classmethod
    def photograph(cls, name, window):
        """The window's picture once it is drawn: on a busy machine a window
        just mapped can be at rest before its first paint, so a picture that
        is black or one flat colour is taken again until it is drawn or the
        step's time is up (the drawn check then reports it)."""
        path = os.path.join(cls.folder, name + ".png")
        s = cls.session
        taken = []

        def drawn_picture():
            taken[:] = [s.photograph(window, path)]
            return drawn(taken[0])

        s.holds_within(drawn_picture, STEP_SECONDS)
        cls.pictures[name] = (s.geometry(window), taken[0])

    @classmethod
    def run_scenario(cls):
        tip = cls.first_screen_with_notice_and_tip()
        if ARGS.scale:
            if ARGS.scale == 1.5:
                cls.close_tip(tip)
                cls.wait_until_gone(tip)
                cls.wait_for_the_program_in_front()
                options = cls.open_with_click(cls.options_button())
                cls.back_from_the_options_help(options)
                cls.close_options(options)
                cls.transactions_menu_at_scale()
            return
        notice = cls.window_named("Sample Module")
        cls.check_nothing_foreign_above("tip with the notice", tip, notice)
        cls.close_tip(tip)
        cls.wait_until_gone(tip)
        cls.photograph("03-notice-after-tip", notice)
        cls.close_box_while_a_menu_is_open(notice)
        cls.check_nothing_foreign_above("main window alone", cls.main)
        cls.buy_dialog_with_picker_and_message_box()
        if FULL_SCENARIO:
            cls.sell_dialog_with_picker()
        cls.another_program_over_the_options()
        if FULL_SCENARIO:
            cls.restore_with_confirmation()

    @classmethod
    def close_box_of(cls, window):
        """Where the close box of the window manager's frame around `window`
        lies: at the right end of the title bar, a square as high as the bar."""
        s = cls.session
        x, y, width, _ = s.geometry(window)
        frame = next((top for top, inside in s.top_level_windows() if window in inside), window)
        fx, fy, fwidth, _ = s.geometry(frame)
        bar = max(y - fy, 8)
        return fx + fwidth - bar // 2 - 2, fy + bar // 2

    @classmethod
    def close_box_while_a_menu_is_open(cls, notice):
        """Opens a menu, then clicks the notice's close box once: the notice
        closes and so does the menu."""
        s = cls.session
        menu = cls.open_menu(MODULES_MENU)
        cls.photograph("04-menu-over-the-desktop-view", menu)
        s.click(*cls.close_box_of(notice))
        notice_closed = s.holds_within(lambda: notice not in s.program_windows(), STEP_SECONDS)
        menu_closed = s.holds_within(lambda: menu not in s.shown_program_windows(), STEP_SECONDS)
        cls.close_box = {"notice closed": notice_closed, "menu closed": menu_closed}
        if not notice_closed:
            s.tool("xdotool", "windowactivate", "--sync", hex(notice))
            s.key("alt+F4")
        cls.check_only_the_main_window_is_left("after the notice's close box")

    @classmethod
    def another_program_over_the_options(cls):
        """Another program runs, under the program; with the options window
        open it is activated the way a task-bar button does it: it comes
        over the program and stays there; activating the options again puts
        the program over the panels again."""
        s = cls.session
        other = s.another_program("400x300+300+200")
        try:
            # The window manager may give the other program the focus as it
            # comes up: the program is activated once the desktop is at rest
            # after that, and is then in use again, over the panels, before
            # its options button is clicked.
            s.active_windows_until_at_rest()
            s.activate_as_a_task_bar_does(cls.main)
            s.wait_for(lambda: not s.foreign_windows_above(cls.main, True), STEP_SECONDS,
                       lambda: "the program in use again is not over the panels and the other program: %s\n%s"
                       % (s.foreign_windows_above(cls.main, True), s.describe_screen()))
            options = cls.open_with_click(cls.options_button())
            # By what the screen shows, as below.
            cls.check_nothing_foreign_above("options", options, server_only=True)
            s.activate_as_a_task_bar_does(other)
            # It stays over the program, not only for a moment: judged once
            # the program has made every answer to losing the focus.
            s.active_windows_until_at_rest()
            cls.photograph("13-another-program-over-the-options", cls.main)
            cls.over_the_other_program = s.program_windows_over(other)
            s.tool("xdotool", "windowactivate", hex(options))
            # By what the screen shows: fluxbox's own stacking list keeps
            # the other program last when the program's layer changes.
            cls.check_nothing_foreign_above("options again", options, server_only=True)
        finally:
            s.end_other_programs()
        cls.back_from_the_options_help(options)
        cls.close_options(options)

    @classmethod
    def options_button(cls):
        scale = ARGS.scale or 1
        return round(OPTIONS_BUTTON_FROM_BOTTOM[0] * scale), SCREEN[1] - round(OPTIONS_BUTTON_FROM_BOTTOM[1] * scale)

    @classmethod
    def close_options(cls, options):
        s = cls.session
        s.tool("xdotool", "windowactivate", "--sync", hex(options))
        s.key("Escape")
        cls.wait_until_gone(options)

    @classmethod
    def back_from_the_options_help(cls, options):
        """The options' help button hides the options and shows their help
        with the red return button on the top toolbar, found by its colour:
        a click at its centre brings the options back."""
        s = cls.session
        scale = ARGS.scale or 1
        s.tool("xdotool", "windowactivate", "--sync", hex(options))
        cls.click_in(options, (round(OPTIONS_HELP[0] * scale), round(OPTIONS_HELP[1] * scale)))
        if not s.holds_within(lambda: not s.mapped(options), STEP_SECONDS):
            cls.return_button = "the options' help button left the options on the screen"
            return
        red = []

        def return_button_drawn():
            cls.photograph("14-return-button-on-the-toolbar", cls.main)
            pixels = cls.pictures["14-return-button-on-the-toolbar"][1]
            toolbar = pixels[:SCREEN[0] * round(TOOLBAR_HEIGHT * scale)]
            red[:] = [(i % SCREEN[0], i // SCREEN[0]) for i, pixel in enumerate(toolbar) if pixel == RETURN_BUTTON_RED]
            return bool(red)

        if not s.holds_within(return_button_drawn, STEP_SECONDS):
            cls.return_button = "no return button drawn on the top toolbar"
            return
        xs, ys = [x for x, _ in red], [y for _, y in red]
        s.click((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
        if s.holds_within(lambda: s.mapped(options), STEP_SECONDS):
            cls.return_button = "the options came back"
        else:
            cls.return_button = "a click at the return button's centre (%d,%d) left the options hidden" % (
                (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
            s.key("Escape")

    @classmethod
    def transactions_menu_at_scale(cls):
        """At scale factor 1.5 the portfolio strip's buttons are searched with
        clicks along their row: one of them opens the five rows of the
        transactions menu, whose first row, chosen with the keyboard, opens
        the buy dialog."""
        s = cls.session
        cls.switch_view(PORTFOLIO_VIEW_AT_SCALE)
        main = max(cls.shown_windows(), key=lambda w: s.geometry(w)[2] * s.geometry(w)[3])
        cls.photograph("02-portfolio-view-at-scale", main)
        cls.transactions_at_scale = "no click on the portfolio strip opens a menu of five rows"
        for x in STRIP_ROW_AT_SCALE:
            before = s.shown_program_windows()
            s.click(x, PORTFOLIO_VIEW_AT_SCALE[1])
            menus = []

            def menu_up():
                menus[:] = [w for w in s.shown_program_windows() if w not in before]
                return bool(menus)

            # Every button along the row opens a menu, so a click is given
            # the time a busy machine may need, not a moment.
            if not s.holds_within(menu_up, STEP_SECONDS):
                continue
            if abs(s.geometry(menus[0])[3] - FIVE_ROW_MENU_HEIGHT) > 3:
                s.key("Escape")
                s.wait_for(lambda: menus[0] not in s.shown_program_windows(), STEP_SECONDS,
                           "Escape left the menu open")
                continue
            cls.photograph("02-transactions-menu-at-scale", menus[0])
            managed = s.program_windows()
            # The menu takes its keys in order: Return chooses what Down highlighted.
            s.key("Down")
            s.key("Return")
            if s.holds_within(lambda: [w for w in s.program_windows() if w not in managed and s.mapped(w)],
                              STEP_SECONDS):
                cls.transactions_at_scale = "buy came up"
            else:
                cls.transactions_at_scale = "the transactions menu at x=%d chose nothing with Down and Return" % x
            return

    @classmethod
    def shown_windows(cls):
        """The program's mapped windows, the splash window aside."""
        s = cls.session
        return [w for w in s.program_windows()
                if s.mapped(w) and "SPLASH" not in s.tool("xprop", "-id", hex(w), "_NET_WM_WINDOW_TYPE")]

    @classmethod
    def window_named(cls, title):
        """The shown program window whose title holds `title`, or None."""
        s = cls.session
        return next((w for w in cls.shown_windows() if title in s.tool("xprop", "-id", hex(w), "_NET_WM_NAME")),
                    None)

    @classmethod
    def first_screen_with_notice_and_tip(cls, prefix=""):
        """Waits for the main window, the sample module's notice and the tip
        of the day, photographs the notice and the tip; returns the tip."""
        s = cls.session

        def first_screen_up():
            shown = cls.shown_windows()
            # On a screen of 800x600 or less (scale factor 2 of 1280x800) the
            # program first warns in a box of its own, before the interface
            # comes up; the box is answered as a user would.
            if len(shown) == 1 and s.geometry(shown[0])[2:] != SCREEN and "first box" not in cls.first_screen:
                cls.first_screen["first box"] = s.geometry(shown[0])
                cls.photograph("00-first-box", shown[0])
                s.tool("xdotool", "windowactivate", "--sync", hex(shown[0]))
                s.key("Return")
                return False
            return len(shown) >= 3 and cls.window_named("Sample Module") is not None

        s.wait_for(first_screen_up, 120, lambda: "the first screen did not come up:\n" + s.program_log())
        shown = cls.shown_windows()
        main = max(shown, key=lambda w: s.geometry(w)[2] * s.geometry(w)[3])
        cls.main = main
        notice = cls.window_named("Sample Module")
        tip = next(w for w in shown if w not in (main, notice))
        if not prefix:
            cls.desktop_own = {hex(w): s.name_of({w}) for w in s.desktop_windows()}
            cls.first_screen.update({name: s.geometry(window) for name, window in
                                     (("main window", main), ("notice", notice), ("tip of the day", tip))})
        cls.photograph(prefix + "01-tip-with-notice-open", tip)
        cls.photograph(prefix + "02-notice", notice)
        return tip

    @classmethod
    def close_tip(cls, tip):
        x, y, _, _ = cls.session.geometry(tip)
        scale = ARGS.scale or 1
        cls.session.click(x + round(TIP_CLOSE[0] * scale), y + round(TIP_CLOSE[1] * scale))

    @classmethod
    def wait_for_the_program_in_front(cls):
        """Waits until the program has the focus and nothing of another lies
        over its main window: until then a panel may lie over the main
        window's edge, and a click there would reach the panel (fluxbox's
        toolbar border covers the options button's row at scale 1.5)."""
        s = cls.session
        s.wait_for(lambda: s.active_window() in s.program_windows() and not s.foreign_windows_above(cls.main),
                   STEP_SECONDS, lambda: "the program did not come to the front:\n" + s.describe_screen())

    @classmethod
    def open_with_click(cls, point, title=None):
        """Clicks at `point` and returns the program window that came up; with
        `title`, the one whose title holds it (a window shown on the way, such
        as a progress window, is passed over)."""
        s = cls.session
        before = s.program_windows()
        s.click(*point)
        if title is None:
            return s.wait_for_new_window(before)
        return s.wait_for_new_window(before, accept=lambda w: title in s.name_of([w]))

    @classmethod
    def click_in(cls, window, offset):
        """Clicks at `offset` within `window`. The program takes its input in
        order: a later click or key acts on what this one brought about."""
        x, y, _, _ = cls.session.geometry(window)
        cls.session.click(x + offset[0], y + offset[1])

    @classmethod
    def click_from_bottom_right(cls, window, offset):
        _, _, width, height = cls.session.geometry(window)
        cls.click_in(window, (width - offset[0], height - offset[1]))

    @classmethod
    def view_area(cls):
        """The main window's area between its top and bottom toolbars: what a
        view shows (the bottom toolbar's clock left out)."""
        x, y, width, height = cls.session.geometry(cls.main)
        toolbar = round(TOOLBAR_HEIGHT * (ARGS.scale or 1))
        return x, y + toolbar, width, height - 2 * toolbar

    @classmethod
    def switch_view(cls, button, page=None):
        """Clicks a view's button and waits until the view is drawn; given
        `page`, the name of the view's web view, until that has loaded its
        page again too. The desktop view writes its page anew at each switch
        and loads it, showing the old one, alike, meanwhile: a click on the
        old page while the new one loads is lost."""
        s = cls.session
        loads = s.page_loads(page) if page else 0
        s.click_and_wait_for_redraw(*button, cls.view_area())
        if page:
            s.wait_for(lambda: s.page_loads(page) > loads, STEP_SECONDS,
                       lambda: "the view's page %s did not load:\n%s" % (page, s.describe_screen()))

    @classmethod
    def open_picker_of(cls, dialog, name):
        x, y, _, _ = cls.session.geometry(dialog)
        picker = cls.open_with_click((x + BUY_DATE_FIELD[0], y + BUY_DATE_FIELD[1]))
        cls.photograph(name, picker)
        return picker

    @classmethod
    def check_nothing_foreign_above(cls, step, *focused, server_only=False):
        """Once one of `focused` has the focus, records what else than the
        program's own windows lies over the main window (if anything still
        does after the window manager had time to restack); with
        `server_only` by the X server's stacking alone."""
        s = cls.session
        if not s.holds_within(lambda: s.active_window() in focused, STEP_SECONDS):
            cls.foreign_above[step] = ["the focus is on %s, not on %s" % (
                hex(s.active_window() or 0), " or ".join(map(hex, focused)))]
            return
        found = []

        def nothing_above():
            found[:] = s.foreign_windows_above(cls.main, server_only)
            return not found

        s.holds_within(nothing_above, STEP_SECONDS)
        cls.foreign_above[step] = list(found)
        # The whole screen at this moment, panels and all.
        cls.photograph("screen-%02d-%s" % (len(cls.foreign_above), step.replace(" ", "-").replace("'", "")),
                       cls.main)

    @classmethod
    def open_menu(cls, point):
        """Clicks a menu button; returns the menu that came up (the new
        program window on the screen) and records it when it is managed."""
        s = cls.session
        before = s.shown_program_windows()
        s.click(*point)
        found = []

        def menu_up():
            found[:] = [w for w in s.shown_program_windows() if w not in before]
            return bool(found)

        s.wait_for(menu_up, STEP_SECONDS, "no menu came up")
        menu = found[0]
        if menu in s.client_list():
            cls.managed_menus.append(s.name_of({menu}) or hex(menu))
        return menu

    @classmethod
    def check_only_the_main_window_is_left(cls, step):
        s = cls.session
        left = []

        def only_main():
            left[:] = [w for w in s.shown_program_windows() if w != cls.main]
            return not left

        if not s.holds_within(only_main, STEP_SECONDS):
            cls.left_over[step] = ["%s %r %dx%d" % ((hex(w), s.name_of({w})) + s.geometry(w)[2:]) for w in left]

    @classmethod
    def buy_dialog_with_picker_and_message_box(cls):
        s = cls.session
        cls.switch_view(PORTFOLIO_VIEW)
        menu = cls.open_menu(TRANSACTIONS_MENU)
        # The menu, no managed window, has the focus: the window manager
        # names no window of its own as the active one, or still the main one.
        cls.check_nothing_foreign_above("open menu", cls.main, 0)
        cls.photograph("05-transactions-menu", menu)
        # Down highlights Buy, Return chooses it.
        before = s.program_windows()
        s.key_and_wait_for_redraw("Down", s.geometry(menu))
        cls.photograph("06-buy-highlighted", menu)
        s.key("Return")
        found = []

        def buy_up():
            found[:] = [w for w in s.program_windows() if w not in before and s.mapped(w)]
            return bool(found)

        if s.holds_within(buy_up, STEP_SECONDS):
            cls.keyboard_menu = "buy came up"
            buy = found[-1]
        else:
            cls.keyboard_menu = "Down and Return in the menu chose nothing"
            buy = cls.open_with_click(BUY_ENTRY)
        cls.check_nothing_foreign_above("buy", buy)
        cls.photograph("04-buy-dialog", buy)
        picker = cls.open_picker_of(buy, "05-date-picker-over-buy")
        cls.check_nothing_foreign_above("buy's date picker", picker)
        x, y, _, _ = s.geometry(picker)
        message = cls.open_with_click((x + PICKER_DAY_AFTER_TODAY[0], y + PICKER_DAY_AFTER_TODAY[1]))
        cls.photograph("06-message-box-over-picker", message)
        s.tool("xdotool", "windowactivate", "--sync", hex(message))
        s.key("Return")
        cls.wait_until_gone(message)
        cls.pick_an_earlier_weekday(picker)
        cls.leave(buy)
        cls.check_only_the_main_window_is_left("after the transactions menu and buy")

    @classmethod
    def pick_an_earlier_weekday(cls, picker):
        """Closes the picker the only way it closes: with a day it accepts."""
        s = cls.session
        x, y, width, height = s.geometry(picker)
        for _ in range(2):
            s.click_and_wait_for_redraw(x + PICKER_PREVIOUS_MONTH[0], y + PICKER_PREVIOUS_MONTH[1],
                                        (x, y, width, height))
        cls.click_in(picker, PICKER_EARLIER_WEEKDAY)
        cls.wait_until_gone(picker)

    @classmethod
    def leave(cls, dialog):
        """Exits a buy or sell dialog."""
        cls.click_from_bottom_right(dialog, DIALOG_EXIT_FROM_BOTTOM_RIGHT)
        cls.wait_until_gone(dialog)

    @classmethod
    def wait_until_gone(cls, window):
        s = cls.session
        s.wait_for(lambda: window not in s.program_windows(), STEP_SECONDS,
                   lambda: "window %s did not close:\n%s" % (hex(window), s.describe_screen()))

    @classmethod
    def sell_dialog_with_picker(cls):
        s = cls.session
        # Choosing a holding shows the Sell button.
        s.click_and_wait_for_redraw(*FIRST_HOLDING, cls.view_area())
        sell = cls.open_with_click(SELL_BUTTON)
        cls.photograph("07-sell-dialog", sell)
        cls.pick_an_earlier_weekday(cls.open_picker_of(sell, "08-date-picker-over-sell"))
        cls.leave(sell)

    @classmethod
    def accept_file_dialog(cls, dialog):
        cls.click_from_bottom_right(dialog, FILE_DIALOG_ACCEPT_FROM_BOTTOM_RIGHT)
        cls.wait_until_gone(dialog)

    @classmethod
    def restore_with_confirmation(cls):
        """Backs the portfolios up, restores them: the restore's confirmation
        and its restart notice, then the first screen again after the restart."""
        s = cls.session
        cls.switch_view(DESKTOP_VIEW, page=DESKTOP_PAGE)
        wizard = cls.open_with_click(BACKUP_WIZARD_LINK)
        cls.check_nothing_foreign_above("backup wizard", wizard)
        cls.click_in(wizard, WIZARD_PORTFOLIOS)
        x, y, _, _ = s.geometry(wizard)
        # The backup shows its progress window before the file dialog.
        save_backup = cls.open_with_click((x + WIZARD_BACKUP[0], y + WIZARD_BACKUP[1]),
                                          "Choose archive location:")
        cls.check_nothing_foreign_above("backup's file dialog", save_backup)
        cls.accept_file_dialog(save_backup)
        before = s.program_windows()
        choose_archive = cls.open_with_click((x + WIZARD_RESTORE[0], y + WIZARD_RESTORE[1]), "Select archive:")
        cls.photograph("09-select-archive", choose_archive)
        cls.accept_file_dialog(choose_archive)
        restoration = s.wait_for_new_window(before + [choose_archive],
                                            accept=lambda w: s.geometry(w)[3] > WORKING_NOTICE_HEIGHT)
        cls.photograph("10-restoration-wizard", restoration)
        cls.click_in(restoration, RESTORE_FIRST_ENTRY)
        x, y, _, _ = s.geometry(restoration)
        confirmation = cls.open_with_click((x + RESTORE_OK[0], y + RESTORE_OK[1]))
        cls.photograph("11-restore-confirmation", confirmation)
        x, y, _, _ = s.geometry(confirmation)
        restart = cls.open_with_click((x + CONFIRMATION_YES[0], y + CONFIRMATION_YES[1]))
        cls.photograph("12-restart-notice", restart)
        cls.click_in(restart, RESTART_OK)
        cls.wait_until_gone(restart)
        tip = cls.first_screen_with_notice_and_tip("13-after-restore-")
        cls.check_nothing_foreign_above("tip with the notice after the restore", tip,
                                        cls.window_named("Sample Module"))

    def test_the_main_window_has_the_whole_screen_so_both_toolbars_are_on_it(self):
        width, height = SCREEN
        self.assertEqual(self.first_screen["main window"], (0, 0, width, height))

    def test_the_desktop_puts_up_no_window_of_its_own_beside_the_program(self):
        # Such a window takes the focus whenever it comes, and a click meant
        # for the program then lands on the panel it uncovers.
        self.assertEqual(self.desktop_own, {})

    def test_every_window_of_the_first_screen_has_a_sane_size(self):
        width, height = SCREEN
        for name, (x, y, w, h) in self.first_screen.items():
            self.assertTrue(0 < w <= width and 0 < h <= height, "%s is %dx%d" % (name, w, h))
            self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
                            "%s lies off the screen at %d,%d" % (name, x, y))

    def test_nothing_but_the_programs_own_windows_lies_over_the_main_window(self):
        if ARGS.scale:
            self.skipTest("the steps run under a window manager without a scale factor")
        steps = ["tip with the notice", "main window alone", "open menu", "buy", "buy's date picker",
                 "options", "options again"] + (["backup wizard", "backup's file dialog",
                                                   "tip with the notice after the restore"] if FULL_SCENARIO else [])
        self.assertEqual(sorted(self.foreign_above), sorted(steps))
        over = {step: found for step, found in self.foreign_above.items() if found}
        self.assertEqual(over, {})

    def test_a_menu_is_no_managed_window_and_leaves_no_window_behind(self):
        if ARGS.scale:
            self.skipTest("the steps run under a window manager without a scale factor")
        self.assertEqual(self.managed_menus, [], "menus in the window manager's list (_NET_CLIENT_LIST)")
        self.assertEqual(self.left_over, {})

    def test_another_program_activated_stays_over_the_program_and_its_dialog(self):
        if ARGS.scale:
            self.skipTest("the steps run under a window manager without a scale factor")
        self.assertEqual(self.over_the_other_program, [], "the program's windows over the activated program")

    def test_the_return_button_of_the_options_help_brings_the_options_back(self):
        if ARGS.scale and ARGS.scale != 1.5:
            self.skipTest("checked under a window manager and at scale factor 1.5")
        self.assertEqual(self.return_button, "the options came back")

    def test_a_menu_is_driven_by_the_keyboard(self):
        if ARGS.scale:
            self.skipTest("the steps run under a window manager without a scale factor")
        self.assertEqual(self.keyboard_menu, "buy came up")

    def test_a_close_box_clicked_while_a_menu_is_open_closes_its_window_and_the_menu(self):
        if ARGS.scale:
            self.skipTest("the steps run under a window manager without a scale factor")
        self.assertEqual(self.close_box, {"notice closed": True, "menu closed": True})

    def test_the_transactions_menu_and_buy_are_reachable_at_scale_one_and_a_half(self):
        if ARGS.scale != 1.5:
            self.skipTest("checked at scale factor 1.5")
        self.assertEqual(self.transactions_at_scale, "buy came up")

    def test_every_window_photographed_is_drawn(self):
        blank = [name for name, (_, pixels) in sorted(self.pictures.items()) if not drawn(pixels)]
        self.assertEqual(blank, [], "black or one flat colour (pictures in %s)" % self.folder)


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV, verbosity=2)
